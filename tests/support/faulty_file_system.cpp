// The fault-injecting file system.
#include "tests/support/faulty_file_system.h"

#include "core/errors.h"

namespace slotwright::testing {
namespace {

class FaultyWritableFile : public WritableFile {
 public:
  FaultyWritableFile(std::unique_ptr<WritableFile> real, FaultStep fault)
      : real_(std::move(real)), fault_(fault) {}
  const FilePath& Path() const override { return real_->Path(); }
  std::size_t Write(const std::uint8_t* data, std::size_t size) override {
    ++writes_;
    if (fault_ == FaultStep::kWrite) Fail();
    if (fault_ == FaultStep::kShortWrite) {
      if (writes_ > 1) throw FileWriteError(Path(), "No space left on device.");
      return real_->Write(data, size / 2);
    }
    return real_->Write(data, size);
  }
  void Flush() override {
    if (fault_ == FaultStep::kFlush) Fail();
    real_->Flush();
  }
  void Close() override {
    real_->Close();
    if (fault_ == FaultStep::kClose) Fail();
  }

 private:
  [[noreturn]] void Fail() { throw FileWriteError(Path(), FaultyFileSystem::kReason); }
  std::unique_ptr<WritableFile> real_;
  FaultStep fault_;
  int writes_ = 0;
};

}  // namespace

Bytes FaultyFileSystem::ReadWholeFile(const FilePath& path) {
  if (fault_ == FaultStep::kReadWholeFile) throw FileWriteError(path, kReason);
  return real_.ReadWholeFile(path);
}

bool FaultyFileSystem::IsRegularFile(const FilePath& path) { return real_.IsRegularFile(path); }

void FaultyFileSystem::ProbeWritable(const FilePath& path) {
  if (fault_ == FaultStep::kProbeWritable) throw FileOpenError(path, kReason);
  real_.ProbeWritable(path);
}

std::unique_ptr<WritableFile> FaultyFileSystem::CreateTemporaryBeside(const FilePath& target) {
  if (fault_ == FaultStep::kCreateTemporary) throw FileCreateError(target, kReason);
  return std::make_unique<FaultyWritableFile>(real_.CreateTemporaryBeside(target), fault_);
}

void FaultyFileSystem::ReplaceWith(const FilePath& temporary, const FilePath& target) {
  if (fault_ == FaultStep::kReplace) throw FileWriteError(target, kReason);
  real_.ReplaceWith(temporary, target);
}

void FaultyFileSystem::RemoveQuietly(const FilePath& path) noexcept { real_.RemoveQuietly(path); }

}  // namespace slotwright::testing
