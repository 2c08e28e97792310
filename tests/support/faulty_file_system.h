// A file system that passes everything to the real one but fails at one chosen step.
#pragma once

#include <string>

#include "core/file_system.h"

namespace slotwright::testing {

enum class FaultStep {
  kNone,
  kReadWholeFile,
  kProbeWritable,
  kCreateTemporary,
  kWrite,       // the first write fails
  kShortWrite,  // the first write stores half, the next fails as a full disk would
  kFlush,
  kClose,
  kReplace,
};

class FaultyFileSystem : public FileSystem {
 public:
  explicit FaultyFileSystem(FaultStep fault, FileSystem& real = SystemFileSystem())
      : fault_(fault), real_(real) {}

  Bytes ReadWholeFile(const FilePath& path) override;
  bool IsRegularFile(const FilePath& path) override;
  void ProbeWritable(const FilePath& path) override;
  std::unique_ptr<WritableFile> CreateTemporaryBeside(const FilePath& target) override;
  void ReplaceWith(const FilePath& temporary, const FilePath& target) override;
  void RemoveQuietly(const FilePath& path) noexcept override;

  // The reason every injected failure carries.
  static constexpr const char* kReason = "Injected failure.";

 private:
  FaultStep fault_;
  FileSystem& real_;
};

}  // namespace slotwright::testing
