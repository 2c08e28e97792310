// The file system on POSIX systems: whole-file reads, temporary files, rename to replace, the
// folder synced after.
#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <string>
#include <system_error>
#include <utility>

#include "core/errors.h"
#include "core/file_system.h"
#include "core/read_limits.h"

namespace slotwright {
namespace {

std::string Reason(int error_number) { return std::string(std::strerror(error_number)) + "."; }

class ScopedDescriptor {
 public:
  explicit ScopedDescriptor(int fd) : fd_(fd) {}
  ~ScopedDescriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  ScopedDescriptor(const ScopedDescriptor&) = delete;
  ScopedDescriptor& operator=(const ScopedDescriptor&) = delete;
  int get() const { return fd_; }
  int release() { return std::exchange(fd_, -1); }

 private:
  int fd_;
};

FileKind KindOfMode(mode_t mode) {
  if (S_ISREG(mode)) return FileKind::kRegular;
  if (S_ISDIR(mode)) return FileKind::kFolder;
  if (S_ISLNK(mode)) return FileKind::kLink;
  if (S_ISFIFO(mode)) return FileKind::kPipe;
  if (S_ISCHR(mode) || S_ISBLK(mode)) return FileKind::kDevice;
  if (S_ISSOCK(mode)) return FileKind::kSocket;
  return FileKind::kOther;
}

// A folder keeps the system's own reason, as every program gives it.
std::string NotRegularReason(FileKind kind) {
  return kind == FileKind::kFolder ? Reason(EISDIR) : NotAFileReason(kind);
}

// Opens `path` as a regular file, following a link unless `flags` holds O_NOFOLLOW. What is no
// regular file is refused by its kind before the open, so that a FIFO or a device is never waited
// on, and again on what did open (the name may have changed in between, and O_NONBLOCK keeps that
// open from waiting). `info` receives the file's status.
int OpenRegularFile(const FilePath& path, int flags, struct stat& info) {
  const bool follow = (flags & O_NOFOLLOW) == 0;
  struct stat named {};
  if ((follow ? ::stat(path.c_str(), &named) : ::lstat(path.c_str(), &named)) == 0) {
    const FileKind kind = KindOfMode(named.st_mode);
    if (kind != FileKind::kRegular) throw FileOpenError(path, NotRegularReason(kind));
  }
  const int fd = ::open(path.c_str(), flags | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) {
    const int error = errno;
    throw FileOpenError(
        path, error == ELOOP && !follow ? NotAFileReason(FileKind::kLink) : Reason(error));
  }
  if (::fstat(fd, &info) != 0) {
    const int error = errno;
    ::close(fd);
    throw FileOpenError(path, Reason(error));
  }
  const FileKind kind = KindOfMode(info.st_mode);
  if (kind != FileKind::kRegular) {
    ::close(fd);
    throw FileOpenError(path, NotRegularReason(kind));
  }
  return fd;
}

// Reads an open regular file to its end; one read for the size it has, and a file that grows
// meanwhile is read on, up to the largest size the program reads.
Bytes ReadOpenFile(const FilePath& path, int fd, const struct stat& info) {
  if (static_cast<std::uint64_t>(info.st_size) > kLargestFileRead)
    throw FileReadError(path, TooLargeReason());
  Bytes bytes(static_cast<std::size_t>(info.st_size) + 1);
  std::size_t filled = 0;
  for (;;) {
    if (filled == bytes.size()) {
      if (filled > kLargestFileRead) throw FileReadError(path, TooLargeReason());
      bytes.resize(bytes.size() * 2);
    }
    const ssize_t got = ::read(fd, bytes.data() + filled, bytes.size() - filled);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) throw FileReadError(path, Reason(errno));
    if (got == 0) break;
    filled += static_cast<std::size_t>(got);
  }
  bytes.resize(filled);
  return bytes;
}

// The mode a new file gets: read and write for all, less the process's mask.
mode_t NewFileMode() {
  const mode_t mask = ::umask(0);
  ::umask(mask);
  return 0666 & ~mask;
}

// Whether a failure to make a file is the folder's: it cannot be written to.
bool FolderRefuses(int error_number) {
  return error_number == EACCES || error_number == EPERM || error_number == EROFS;
}

// A name for a temporary file beside `target` that no file is likely to have:
// ".<name>.<six letters or digits>".
FilePath TemporaryName(const FilePath& folder, const FilePath& target) {
  static std::atomic<std::uint64_t> counter{0};
  struct timespec now {};
  ::clock_gettime(CLOCK_REALTIME, &now);
  std::uint64_t number =
      static_cast<std::uint64_t>(now.tv_nsec) ^ (static_cast<std::uint64_t>(now.tv_sec) << 30) ^
      (static_cast<std::uint64_t>(::getpid()) << 40) ^ (counter++ * 0x9E3779B97F4A7C15u);
  static constexpr char kLetters[] =
      "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
  std::string suffix(6, '0');
  for (char& letter : suffix) {
    letter = kLetters[number % (sizeof kLetters - 1)];
    number /= sizeof kLetters - 1;
  }
  return folder / ("." + target.FileName().native() + "." + suffix);
}

// Gives a file just made, before any byte is in it, the owner and group (where the process may)
// and the whole mode of `model`, or `mode` when there is no model. The mask of the process took
// bits away from the mode the file was made with; they are put back only when it did.
int MakeLike(int fd, const struct stat* model, mode_t mode) {
  struct stat made {};
  if (::fstat(fd, &made) != 0) return errno;
  // Keeping the owner is for root; anyone else is refused and changes nothing, but may still
  // give the file the group, when a member of it (the group that may write the library).
  if (model && (made.st_uid != model->st_uid || made.st_gid != model->st_gid) &&
      (::fchown(fd, model->st_uid, model->st_gid) == 0 ||
       (made.st_gid != model->st_gid &&
        ::fchown(fd, static_cast<uid_t>(-1), model->st_gid) == 0)) &&
      ::fstat(fd, &made) != 0)
    return errno;
  if ((made.st_mode & 07777) != mode && ::fchmod(fd, mode) != 0) return errno;
  return 0;
}

// Syncs the folder that holds `path`, so that a rename in it survives a power cut. A file system
// that cannot sync a folder (EINVAL), or a folder that cannot be opened for reading, is no
// failure: the rename is as safe as that file system makes it.
int SyncFolder(const FilePath& path) {
  const FilePath folder = path.Folder().empty() ? FilePath(".") : path.Folder();
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return 0;
  const int error = ::fsync(fd) == 0 || errno == EINVAL || errno == EBADF ? 0 : errno;
  ::close(fd);
  return error;
}

// Renames `from` to `to` unless something has that name. A file system that cannot refuse in the
// same step (RENAME_NOREPLACE is Linux's, and not every file system takes it) is asked first.
int RenameNoReplace(const FilePath& from, const FilePath& to) {
#if defined(RENAME_NOREPLACE)
  if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return 0;
  if (errno != EINVAL && errno != ENOSYS && errno != ENOTSUP) return errno;
#endif
  struct stat info {};
  if (::lstat(to.c_str(), &info) == 0) return EEXIST;
  return ::rename(from.c_str(), to.c_str()) == 0 ? 0 : errno;
}

// A link is followed, so the file it names is the one replaced, not the link.
FilePath FollowLinks(const FilePath& target) {
  std::error_code error;
  const std::filesystem::path path = target;
  if (!std::filesystem::is_symlink(path, error)) return target;
  const std::filesystem::path resolved = std::filesystem::weakly_canonical(path, error);
  return error ? target : FilePath(resolved);
}

class PosixWritableFile : public WritableFile {
 public:
  PosixWritableFile(FilePath path, int fd) : path_(std::move(path)), fd_(fd) {}
  ~PosixWritableFile() override {
    if (fd_ >= 0) ::close(fd_);
  }
  const FilePath& Path() const override { return path_; }
  std::size_t Write(const std::uint8_t* data, std::size_t size) override {
    ssize_t written;
    do {
      written = ::write(fd_, data, size);
    } while (written < 0 && errno == EINTR);
    if (written < 0) throw FileWriteError(path_, Reason(errno));
    return static_cast<std::size_t>(written);
  }
  void Flush() override {
    if (::fsync(fd_) != 0) throw FileWriteError(path_, Reason(errno));
  }
  void Close() override {
    const int fd = std::exchange(fd_, -1);
    if (::close(fd) != 0) throw FileWriteError(path_, Reason(errno));
  }

 private:
  FilePath path_;
  int fd_;
};

class PosixFileSystem : public FileSystem {
 public:
  Bytes ReadWholeFile(const FilePath& path) override {
    struct stat info {};
    ScopedDescriptor fd(OpenRegularFile(path, O_RDONLY, info));
    return ReadOpenFile(path, fd.get(), info);
  }

  Bytes ReadWholeFileNotLinked(const FilePath& path) override {
    struct stat info {};
    ScopedDescriptor fd(OpenRegularFile(path, O_RDONLY | O_NOFOLLOW, info));
    return ReadOpenFile(path, fd.get(), info);
  }

  Bytes ReadIdentifiedFile(const FilePath& path, FileIdentity& identity) override {
    struct stat info {};
    ScopedDescriptor fd(OpenRegularFile(path, O_RDONLY, info));
    identity = {static_cast<std::uint64_t>(info.st_dev), static_cast<std::uint64_t>(info.st_ino)};
    return ReadOpenFile(path, fd.get(), info);
  }

  FileKind KindOf(const FilePath& path) override {
    struct stat info {};
    if (::lstat(path.c_str(), &info) == 0) return KindOfMode(info.st_mode);
    return errno == ENOENT || errno == ENOTDIR ? FileKind::kMissing : FileKind::kOther;
  }

  bool IsRegularFile(const FilePath& path) override {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
  }

  void ProbeWritable(const FilePath& path) override {
    struct stat info {};
    ScopedDescriptor fd(OpenRegularFile(path, O_WRONLY, info));
  }

  std::unique_ptr<WritableFile> CreateTemporaryBeside(const FilePath& link_or_target,
                                                      const FilePath& permissions_of) override {
    const FilePath target = FollowLinks(link_or_target);
    const FilePath folder = target.Folder().empty() ? FilePath(".") : target.Folder();
    struct stat model {};
    const bool has_model = ::stat(permissions_of.c_str(), &model) == 0 && S_ISREG(model.st_mode);
    const mode_t mode = has_model ? model.st_mode & 07777 : NewFileMode();
    for (int attempt = 0;; ++attempt) {
      FilePath name = TemporaryName(folder, target);
      // Made with the mode it keeps, so that no one else may open it meanwhile who could not
      // open the file it is made like.
      const int fd =
          ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode & 0777);
      if (fd >= 0) {
        if (const int error = MakeLike(fd, has_model ? &model : nullptr, mode)) {
          ::close(fd);
          ::unlink(name.c_str());
          throw FileCreateError(target, Reason(error));
        }
        return std::make_unique<PosixWritableFile>(std::move(name), fd);
      }
      const int error = errno;
      if (error == EEXIST && attempt < 100) continue;
      throw FileCreateError(target, FolderRefuses(error)
                                        ? FolderNotWritableReason(Reason(error), folder)
                                        : Reason(error));
    }
  }

  void ReplaceWith(const FilePath& temporary, const FilePath& link_or_target) override {
    const FilePath target = FollowLinks(link_or_target);
    // The save looked already; what took the name since is not replaced either.
    struct stat named {};
    const bool named_exists = ::lstat(target.c_str(), &named) == 0;
    if (named_exists && !S_ISREG(named.st_mode))
      throw FileWriteError(link_or_target, NotRegularReason(KindOfMode(named.st_mode)));
    if (!named_exists && target != link_or_target)
      throw FileWriteError(link_or_target, LinkToNoFileReason());
    if (::rename(temporary.c_str(), target.c_str()) != 0)
      throw FileWriteError(target, Reason(errno));
  }

  void PlaceAsNewFile(const FilePath& temporary, const FilePath& target) override {
    if (const int error = RenameNoReplace(temporary, target))
      throw FileCreateError(target, Reason(error));
  }

  void SyncFolderOf(const FilePath& link_or_file) override {
    const FilePath file = FollowLinks(link_or_file);
    if (const int error = SyncFolder(file)) throw FileNotDurableError(file, Reason(error));
  }

  void RemoveQuietly(const FilePath& path) noexcept override { ::unlink(path.c_str()); }
};

}  // namespace

FileSystem& SystemFileSystem() {
  static PosixFileSystem files;
  return files;
}

}  // namespace slotwright
