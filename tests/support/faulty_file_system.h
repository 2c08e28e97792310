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

  Bytes ReadWholeFile(const std::filesystem::path& path) override;
  bool IsRegularFile(const std::filesystem::path& path) override;
  void ProbeWritable(const std::filesystem::path& path) override;
  std::unique_ptr<WritableFile> CreateTemporaryBeside(const std::filesystem::path& target) override;
  void ReplaceWith(const std::filesystem::path& temporary,
                   const std::filesystem::path& target) override;
  void RemoveQuietly(const std::filesystem::path& path) noexcept override;

  // The reason every injected failure carries.
  static constexpr const char* kReason = "Injected failure.";

 private:
  FaultStep fault_;
  FileSystem& real_;
};

}  // namespace slotwright::testing
