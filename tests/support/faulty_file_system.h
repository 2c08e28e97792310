// A file system that passes everything to the real one but fails at chosen steps, and counts the
// calls of each step.
#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <utility>
#include <vector>

#include "core/file_system.h"

namespace slotwright::testing {

enum class FaultStep {
  kNone,
  kReadWholeFile,
  kProbeWritable,
  kCreateTemporary,
  kWrite,       // the write fails with an error
  kShortWrite,  // the write stores half, every later write fails as a full disk would
  kDiskFull,    // the write fails as a full disk does
  kFlush,
  kClose,  // the file is closed, then the close reports a failure
  kReplace,
  kPlaceAsNew,
  kReplaceNotSynced,  // the replacement is made, then the sync of its folder fails
  kCleanUp,           // removing a file does nothing, as when the removal is refused
};

// One injected failure: the step, and which of its calls fails, counted from 1. For the three kinds
// of write failure, the calls counted are all writes.
struct Fault {
  FaultStep step = FaultStep::kNone;
  int call = 1;
};

class FaultyFileSystem : public FileSystem {
 public:
  // Fails the first call of `fault`.
  explicit FaultyFileSystem(FaultStep fault, FileSystem& real = SystemFileSystem())
      : FaultyFileSystem(std::vector<Fault>{{fault, 1}}, real) {}
  explicit FaultyFileSystem(std::vector<Fault> faults, FileSystem& real = SystemFileSystem())
      : faults_(std::move(faults)), real_(real) {}

  Bytes ReadWholeFile(const FilePath& path) override;
  Bytes ReadWholeFileNotLinked(const FilePath& path) override;
  FileKind KindOf(const FilePath& path) override;
  bool IsRegularFile(const FilePath& path) override;
  void ProbeWritable(const FilePath& path) override;
  std::unique_ptr<WritableFile> CreateTemporaryBeside(const FilePath& target,
                                                      const FilePath& permissions_of) override;
  void ReplaceWith(const FilePath& temporary, const FilePath& target) override;
  void PlaceAsNewFile(const FilePath& temporary, const FilePath& target) override;
  void RemoveQuietly(const FilePath& path) noexcept override;

  // Passes at most `bytes` bytes to each real write, so that saving takes several writes.
  void LimitWriteSize(std::size_t bytes) { write_limit_ = bytes; }
  // Before read number `call` (both kinds of whole-file read count), another program gives
  // `path` the content `content`: what a commit must notice when it reads the file again.
  void ChangeBeforeRead(int call, const FilePath& path, Bytes content);
  // How often a step was called so far; every write counts as kWrite.
  int Calls(FaultStep step) const { return calls_[static_cast<std::size_t>(step)]; }

  // The reasons the injected failures carry.
  static constexpr const char* kReason = "Injected failure.";
  static constexpr const char* kDiskFullReason = "No space left on device.";

 private:
  friend class FaultyWritableFile;
  // Counts a call of `step` and tells which fault, if any, hits it.
  FaultStep Count(FaultStep step);
  // Counts a whole-file read, makes the change due before it and throws the fault due on it.
  void CountRead(const FilePath& path);

  std::vector<Fault> faults_;
  FileSystem& real_;
  std::size_t write_limit_ = 0;  // none
  struct Change {
    int call = 0;  // none
    FilePath path;
    Bytes content;
  } change_;
  std::array<int, static_cast<std::size_t>(FaultStep::kCleanUp) + 1> calls_{};
};

}  // namespace slotwright::testing
