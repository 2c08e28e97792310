// The fault-injecting file system.
#include "tests/support/faulty_file_system.h"

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "core/errors.h"

namespace slotwright::testing {

// Wraps a real file system and the temporary files it creates, and injects failures into their
// calls. A call that belongs to a step first goes through Count, which numbers it, runs a change
// due at that number and returns the fault due, if there is one. The wrapper then throws, before
// or after the real call as the step demands, or passes the call on. Temporary files report to the
// counters of the file system that made them, so write numbers run on across files, and that file
// system must outlive them.
class FaultyWritableFile : public WritableFile {
 public:
  FaultyWritableFile(std::unique_ptr<WritableFile> real, FaultyFileSystem& files)
      : real_(std::move(real)), files_(files) {}
  const FilePath& Path() const override { return real_->Path(); }
  std::size_t Write(const std::uint8_t* data, std::size_t size) override {
    const FaultStep fault = files_.Count(FaultStep::kWrite);
    // Counting comes before this test, so writes refused after a short write still show up in
    // Calls(kWrite).
    if (disk_full_ || fault == FaultStep::kDiskFull)
      throw FileWriteError(Path(), FaultyFileSystem::kDiskFullReason);
    if (fault == FaultStep::kWrite) throw FileWriteError(Path(), FaultyFileSystem::kReason);
    // The limit applies before the halving: with a limit of 8, a short write of 100 bytes stores
    // 4.
    if (files_.write_limit_ != 0) size = std::min(size, files_.write_limit_);
    if (fault == FaultStep::kShortWrite) {
      disk_full_ = true;
      size /= 2;
      // A one-byte write halves to nothing, so it reports 0 bytes without reaching the real file.
      if (size == 0) return 0;
    }
    return real_->Write(data, size);
  }
  void Flush() override {
    if (files_.Count(FaultStep::kFlush) == FaultStep::kFlush)
      throw FileWriteError(Path(), FaultyFileSystem::kReason);
    real_->Flush();
  }
  void Close() override {
    // The real file is closed before the failure is thrown, so a caller that cleans up afterwards
    // does not meet a file still open.
    real_->Close();
    if (files_.Count(FaultStep::kClose) == FaultStep::kClose)
      throw FileWriteError(Path(), FaultyFileSystem::kReason);
  }

 private:
  std::unique_ptr<WritableFile> real_;
  FaultyFileSystem& files_;
  bool disk_full_ = false;  // after a short write
};

FaultStep FaultyFileSystem::Count(FaultStep step) {
  // Incremented before use, so the first call is number 1, as in Fault and BeforeCall.
  const int call = ++calls_[static_cast<std::size_t>(step)];
  // Runs before the faults are looked up and before the caller touches the real file system, so
  // the change is in place when the call goes on.
  if (change_.change && change_.step == step && change_.call == call) change_.change();
  for (const Fault& fault : faults_) {
    const bool is_write_fault = fault.step == FaultStep::kWrite ||
                                fault.step == FaultStep::kShortWrite ||
                                fault.step == FaultStep::kDiskFull;
    // Writes are counted under kWrite only, so all three write faults are matched there.
    // {kDiskFull, 3} hits the third write, and the fault's own step is returned so that Write can
    // tell the three apart. If several faults match, the first in the list wins.
    const bool matches = step == FaultStep::kWrite ? is_write_fault : fault.step == step;
    if (matches && fault.call == call) return fault.step;
  }
  return FaultStep::kNone;
}

void FaultyFileSystem::ChangeBeforeRead(int call, const FilePath& path, Bytes content) {
  // Path and content are captured by value because the change runs long after this call has
  // returned. It writes with a plain stream, so it adds nothing to the counters.
  BeforeRead(call, [path, content] {
    std::ofstream file(std::filesystem::path(path), std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(content.data()),
               static_cast<std::streamsize>(content.size()));
  });
}

void FaultyFileSystem::BeforeCall(FaultStep step, int call, std::function<void()> change) {
  change_ = {step, call, std::move(change)};
}

int FaultyFileSystem::ReadsOf(const FilePath& path) const {
  const auto found = reads_of_.find(path.native());
  return found == reads_of_.end() ? 0 : found->second;
}

void FaultyFileSystem::CountRead(const FilePath& path) {
  const FaultStep fault = Count(FaultStep::kReadWholeFile);
  // Counted before the throw, so a read that fails by injection is included in ReadsOf.
  ++reads_of_[path.native()];
  if (fault != FaultStep::kNone) throw FileReadError(path, kReason);
}

Bytes FaultyFileSystem::ReadWholeFile(const FilePath& path) {
  CountRead(path);
  return real_.ReadWholeFile(path);
}

Bytes FaultyFileSystem::ReadWholeFileNotLinked(const FilePath& path) {
  ++not_linked_reads_;
  CountRead(path);
  return real_.ReadWholeFileNotLinked(path);
}

Bytes FaultyFileSystem::ReadIdentifiedFile(const FilePath& path, FileIdentity& identity) {
  CountRead(path);
  return real_.ReadIdentifiedFile(path, identity);
}

FileKind FaultyFileSystem::KindOf(const FilePath& path) { return real_.KindOf(path); }

bool FaultyFileSystem::IsRegularFile(const FilePath& path) { return real_.IsRegularFile(path); }

void FaultyFileSystem::ProbeWritable(const FilePath& path) {
  if (Count(FaultStep::kProbeWritable) != FaultStep::kNone) throw FileOpenError(path, kReason);
  real_.ProbeWritable(path);
}

std::unique_ptr<WritableFile> FaultyFileSystem::CreateTemporaryBeside(
    const FilePath& target, const FilePath& permissions_of) {
  if (Count(FaultStep::kCreateTemporary) != FaultStep::kNone)
    throw FileCreateError(target, kReason);
  // The wrapper takes ownership of the real file but keeps only a reference to this object.
  return std::make_unique<FaultyWritableFile>(real_.CreateTemporaryBeside(target, permissions_of),
                                              *this);
}

void FaultyFileSystem::ReplaceWith(const FilePath& temporary, const FilePath& target) {
  if (Count(FaultStep::kReplace) != FaultStep::kNone) throw FileWriteError(target, kReason);
  real_.ReplaceWith(temporary, target);
  // Reached only when the real replacement succeeded: the target already has its new content when
  // this error is thrown, while under kReplace it is untouched.
  if (Count(FaultStep::kReplaceNotSynced) != FaultStep::kNone)
    throw FileNotDurableError(target, kReason);
}

void FaultyFileSystem::PlaceAsNewFile(const FilePath& temporary, const FilePath& target) {
  if (Count(FaultStep::kPlaceAsNew) != FaultStep::kNone) throw FileCreateError(target, kReason);
  real_.PlaceAsNewFile(temporary, target);
}

void FaultyFileSystem::SyncFolderOf(const FilePath& file) {
  if (Count(FaultStep::kSyncFolder) != FaultStep::kNone) throw FileNotDurableError(file, kReason);
  real_.SyncFolderOf(file);
}

void FaultyFileSystem::RemoveQuietly(const FilePath& path) noexcept {
  // The function is noexcept, so the fault shows only as a file left behind.
  if (Count(FaultStep::kCleanUp) != FaultStep::kNone) return;
  real_.RemoveQuietly(path);
}

}  // namespace slotwright::testing
