// A file system that passes everything to the real one but fails at chosen steps, and counts the
// calls of each step.
#pragma once

#include <array>
#include <cstddef>
#include <functional>
#include <map>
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
  kSyncFolder,        // the sync of a folder after a file was put in place fails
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
  Bytes ReadIdentifiedFile(const FilePath& path, FileIdentity& identity) override;
  FileKind KindOf(const FilePath& path) override;
  bool IsRegularFile(const FilePath& path) override;
  void ProbeWritable(const FilePath& path) override;
  std::unique_ptr<WritableFile> CreateTemporaryBeside(const FilePath& target,
                                                      const FilePath& permissions_of) override;
  void ReplaceWith(const FilePath& temporary, const FilePath& target) override;
  void PlaceAsNewFile(const FilePath& temporary, const FilePath& target) override;
  void SyncFolderOf(const FilePath& file) override;
  void RemoveQuietly(const FilePath& path) noexcept override;

  // Passes at most `bytes` bytes to each real write, so that saving takes several writes.
  void LimitWriteSize(std::size_t bytes) { write_limit_ = bytes; }
  // Before read number `call` (every kind of whole-file read counts), another program gives
  // `path` the content `content`: what a commit must notice when it reads the file again.
  void ChangeBeforeRead(int call, const FilePath& path, Bytes content);
  // Before call number `call` of `step`, another program does `change` (puts a file or a link
  // somewhere, say): a change at a chosen step, without a race. One change at a time.
  void BeforeCall(FaultStep step, int call, std::function<void()> change);
  // As BeforeCall, before read number `call` (every kind of whole-file read counts).
  void BeforeRead(int call, std::function<void()> change) {
    BeforeCall(FaultStep::kReadWholeFile, call, std::move(change));
  }
  // How often a step was called so far; every write counts as kWrite.
  int Calls(FaultStep step) const { return calls_[static_cast<std::size_t>(step)]; }
  // How often `path` was read whole, by any kind of read.
  int ReadsOf(const FilePath& path) const;
  // How many of the reads refused to follow a link (ReadWholeFileNotLinked).
  int NotLinkedReads() const { return not_linked_reads_; }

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
    FaultStep step = FaultStep::kNone;
    int call = 0;
    std::function<void()> change;
  } change_;
  std::map<FilePath::StringType, int> reads_of_;
  int not_linked_reads_ = 0;
  std::array<int, static_cast<std::size_t>(FaultStep::kSyncFolder) + 1> calls_{};
};

}  // namespace slotwright::testing
