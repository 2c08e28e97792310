// The file system on Windows: whole-file reads, hidden temporary files, ReplaceFileW to replace.
#include <windows.h>

#include <atomic>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

#include "core/errors.h"
#include "core/file_system.h"
#include "core/read_limits.h"
#include "platform/windows_error_text.h"

namespace slotwright {
namespace {

// ERROR_DIRECTORY_NOT_SUPPORTED ("An operation is not supported on a directory."), which MinGW's
// headers lack.
constexpr DWORD kErrorDirectoryNotSupported = 336;

// Opening a folder as a file fails with "Access is denied", which would send the user looking
// for a permission problem; this says what is wrong.
std::string FolderReason() {
  return WindowsErrorText(kErrorDirectoryNotSupported, "The path names a folder, not a file.");
}

std::string Reason(DWORD error) { return WindowsErrorText(error); }

bool IsFolder(const FilePath& path) {
  const DWORD attributes = GetFileAttributesW(path.c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

bool Exists(const FilePath& path) {
  return GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

class ScopedHandle {
 public:
  explicit ScopedHandle(HANDLE handle) : handle_(handle) {}
  ~ScopedHandle() {
    if (handle_ != INVALID_HANDLE_VALUE) CloseHandle(handle_);
  }
  ScopedHandle(const ScopedHandle&) = delete;
  ScopedHandle& operator=(const ScopedHandle&) = delete;
  HANDLE get() const { return handle_; }

 private:
  HANDLE handle_;
};

// Opens an existing file; a folder is refused with a reason that says so, and so is what is no
// file on a disk (a pipe, a device), before anything is read from it.
HANDLE OpenExistingFile(const FilePath& path, DWORD access, DWORD share, DWORD flags = 0) {
  const HANDLE handle = CreateFileW(path.c_str(), access, share, nullptr, OPEN_EXISTING,
                                    FILE_ATTRIBUTE_NORMAL | flags, nullptr);
  if (handle == INVALID_HANDLE_VALUE) {
    const DWORD error = GetLastError();
    throw FileOpenError(
        path, error == ERROR_ACCESS_DENIED && IsFolder(path) ? FolderReason() : Reason(error));
  }
  const DWORD type = GetFileType(handle);
  if (type != FILE_TYPE_DISK) {
    CloseHandle(handle);
    throw FileOpenError(
        path, NotAFileReason(type == FILE_TYPE_PIPE ? FileKind::kPipe : FileKind::kDevice));
  }
  return handle;
}

// A handle for asking where a file or folder is, opened without any access; it follows links.
HANDLE OpenToQuery(const FilePath& path) {
  return CreateFileW(path.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                     nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
}

// Where an open file or folder really is, as "C:\..." or "\\server\share\..." (long paths keep
// their "\\?\" prefix); empty when the system cannot say.
FilePath FinalPath(HANDLE handle) {
  std::wstring path(MAX_PATH, L'\0');
  for (;;) {
    const DWORD length =
        GetFinalPathNameByHandleW(handle, path.data(), static_cast<DWORD>(path.size()), 0);
    if (length == 0) return {};
    const bool fits = length < path.size();
    path.resize(length);
    if (fits) break;
  }
  constexpr std::wstring_view kLocal = L"\\\\?\\";
  constexpr std::wstring_view kNetwork = L"\\\\?\\UNC\\";
  if (path.compare(0, kNetwork.size(), kNetwork) == 0 && path.size() - 6 < MAX_PATH)
    return path.replace(0, kNetwork.size(), L"\\\\");
  if (path.compare(0, kLocal.size(), kLocal) == 0 && path.size() - 4 < MAX_PATH)
    return path.substr(kLocal.size());
  return path;
}

// Whether the open `file` lies elsewhere than in the folder `path` names, under its name: a link
// that Wine shows without the reparse-point attribute.
bool LiesElsewhere(const FilePath& path, HANDLE file) {
  const FilePath folder = path.Folder().empty() ? FilePath(L".") : path.Folder();
  ScopedHandle folder_handle(OpenToQuery(folder));
  if (folder_handle.get() == INVALID_HANDLE_VALUE) return false;
  const FilePath real = FinalPath(file);
  const FilePath real_folder = FinalPath(folder_handle.get());
  if (real.empty() || real_folder.empty()) return false;
  const FilePath named = real_folder / path.FileName();
  return CompareStringOrdinal(named.c_str(), -1, real.c_str(), -1, TRUE) != CSTR_EQUAL;
}

// A link is followed, so the file it names is the one replaced, not the link. Wine shows a Unix
// link as the file it names, without the reparse-point attribute, so a link is known by where the
// file turns out to be: elsewhere than in the folder the path names, under its name. A path that
// cannot be opened (no file yet, a broken link) is used as it is.
FilePath FollowLinks(const FilePath& target) {
  ScopedHandle file(OpenToQuery(target));
  if (file.get() == INVALID_HANDLE_VALUE || !LiesElsewhere(target, file.get())) return target;
  const FilePath real = FinalPath(file.get());
  return real.empty() ? target : real;
}

// One call moves at most this much; ReadFile and WriteFile count in 32 bits.
constexpr std::size_t kLargestTransfer = 1u << 30;

// Sharing and lock violations on a file just written are often brief (a virus scanner or the
// search indexer looking at it), so replacing tries a few times before it gives up.
constexpr int kReplaceAttempts = 5;
constexpr DWORD kFirstRetryDelayMs = 20;

bool IsTransient(DWORD error) {
  return error == ERROR_SHARING_VIOLATION || error == ERROR_LOCK_VIOLATION ||
         error == ERROR_UNABLE_TO_REMOVE_REPLACED || error == ERROR_UNABLE_TO_MOVE_REPLACEMENT;
}

void WaitBeforeAttempt(int attempt) { Sleep(kFirstRetryDelayMs << attempt); }

// A name beside `target` that no file is likely to have: ".<name>.<number>.<suffix>".
FilePath SiblingName(const FilePath& target, const wchar_t* suffix) {
  static std::atomic<std::uint32_t> counter{0};
  LARGE_INTEGER clock{};
  QueryPerformanceCounter(&clock);
  std::uint32_t number = static_cast<std::uint32_t>(clock.QuadPart) ^
                         (GetCurrentProcessId() << 16) ^ (counter++ * 0x9E3779B9u);
  std::wstring digits(8, L'0');
  for (int i = 7; i >= 0; --i, number >>= 4) digits[i] = L"0123456789abcdef"[number & 0xF];
  const FilePath folder = target.Folder().empty() ? FilePath(L".") : target.Folder();
  return folder / (L"." + target.FileName().native() + L"." + digits + L"." + suffix);
}

// Moves `from` to `to`, replacing a file there; waits out brief sharing violations.
bool MoveReplacing(const FilePath& from, const FilePath& to, DWORD& error) {
  for (int attempt = 0;; ++attempt) {
    if (MoveFileExW(from.c_str(), to.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
      return true;
    error = GetLastError();
    if (!IsTransient(error) || attempt + 1 == kReplaceAttempts) return false;
    WaitBeforeAttempt(attempt);
  }
}

void DeleteEvenIfReadOnly(const FilePath& path) {
  if (DeleteFileW(path.c_str())) return;
  SetFileAttributesW(path.c_str(), FILE_ATTRIBUTE_NORMAL);
  DeleteFileW(path.c_str());
}

// The attributes a replacement takes over from the file it replaces. Read-only stays off: a
// read-only replacement could neither take the place of the target nor be cleaned up.
constexpr DWORD kKeptAttributes =
    FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_NOT_CONTENT_INDEXED;

// Reads an open file to its end: one read for the size it has (asking one byte more shows the end
// was reached), and a file that grows meanwhile is read on, up to the largest size the program
// reads.
Bytes ReadOpenFile(const FilePath& path, HANDLE file) {
  LARGE_INTEGER size{};
  if (!GetFileSizeEx(file, &size)) throw FileReadError(path, Reason(GetLastError()));
  if (static_cast<std::uint64_t>(size.QuadPart) > kLargestFileRead)
    throw FileReadError(path, TooLargeReason());
  Bytes bytes(static_cast<std::size_t>(size.QuadPart) + 1);
  std::size_t filled = 0;
  for (;;) {
    if (filled == bytes.size()) {
      if (filled > kLargestFileRead) throw FileReadError(path, TooLargeReason());
      bytes.resize(bytes.size() * 2);
    }
    const std::size_t room = bytes.size() - filled;
    const DWORD wanted = static_cast<DWORD>(room < kLargestTransfer ? room : kLargestTransfer);
    DWORD got = 0;
    if (!ReadFile(file, bytes.data() + filled, wanted, &got, nullptr))
      throw FileReadError(path, Reason(GetLastError()));
    filled += got;
    if (got < wanted) break;
  }
  bytes.resize(filled);
  return bytes;
}

class Win32WritableFile : public WritableFile {
 public:
  Win32WritableFile(FilePath path, HANDLE handle) : path_(std::move(path)), handle_(handle) {}
  ~Win32WritableFile() override {
    if (handle_ != INVALID_HANDLE_VALUE) CloseHandle(handle_);
  }
  const FilePath& Path() const override { return path_; }
  std::size_t Write(const std::uint8_t* data, std::size_t size) override {
    DWORD written = 0;
    const DWORD wanted = static_cast<DWORD>(size < kLargestTransfer ? size : kLargestTransfer);
    if (!WriteFile(handle_, data, wanted, &written, nullptr))
      throw FileWriteError(path_, Reason(GetLastError()));
    return written;
  }
  void Flush() override {
    if (!FlushFileBuffers(handle_)) throw FileWriteError(path_, Reason(GetLastError()));
  }
  void Close() override {
    const HANDLE handle = std::exchange(handle_, INVALID_HANDLE_VALUE);
    if (!CloseHandle(handle)) throw FileWriteError(path_, Reason(GetLastError()));
  }

 private:
  FilePath path_;
  HANDLE handle_;
};

class Win32FileSystem : public FileSystem {
 public:
  Bytes ReadWholeFile(const FilePath& path) override {
    ScopedHandle file(OpenExistingFile(path, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE));
    return ReadOpenFile(path, file.get());
  }

  Bytes ReadWholeFileNotLinked(const FilePath& path) override {
    // Opened as the link itself, when it is one, so that its attributes show it.
    ScopedHandle file(OpenExistingFile(path, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                       FILE_FLAG_OPEN_REPARSE_POINT));
    BY_HANDLE_FILE_INFORMATION info{};
    if (!GetFileInformationByHandle(file.get(), &info))
      throw FileOpenError(path, Reason(GetLastError()));
    if ((info.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0 ||
        LiesElsewhere(path, file.get()))
      throw FileOpenError(path, NotAFileReason(FileKind::kLink));
    return ReadOpenFile(path, file.get());
  }

  Bytes ReadIdentifiedFile(const FilePath& path, FileIdentity& identity) override {
    ScopedHandle file(OpenExistingFile(path, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE));
    BY_HANDLE_FILE_INFORMATION info{};
    if (!GetFileInformationByHandle(file.get(), &info))
      throw FileOpenError(path, Reason(GetLastError()));
    identity = {info.dwVolumeSerialNumber,
                (std::uint64_t{info.nFileIndexHigh} << 32) | info.nFileIndexLow};
    return ReadOpenFile(path, file.get());
  }

  FileKind KindOf(const FilePath& path) override {
    const DWORD attributes = GetFileAttributesW(path.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES) {
      const DWORD error = GetLastError();
      return error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND ? FileKind::kMissing
                                                                            : FileKind::kOther;
    }
    if ((attributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0) return FileKind::kLink;
    if ((attributes & FILE_ATTRIBUTE_DIRECTORY) != 0) return FileKind::kFolder;
    ScopedHandle file(OpenToQuery(path));
    if (file.get() == INVALID_HANDLE_VALUE) return FileKind::kOther;
    if (LiesElsewhere(path, file.get())) return FileKind::kLink;
    return GetFileType(file.get()) == FILE_TYPE_DISK ? FileKind::kRegular : FileKind::kDevice;
  }

  bool IsRegularFile(const FilePath& path) override {
    // Opening (with no access) follows links, which the file's attributes alone would not.
    ScopedHandle file(CreateFileW(path.c_str(), 0,
                                  FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                  OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr));
    if (file.get() == INVALID_HANDLE_VALUE) return false;
    BY_HANDLE_FILE_INFORMATION info{};
    return GetFileInformationByHandle(file.get(), &info) &&
           (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) == 0 &&
           GetFileType(file.get()) == FILE_TYPE_DISK;
  }

  void ProbeWritable(const FilePath& path) override {
    // DELETE too: replacing the file needs it, and a program that holds the file open without
    // sharing deletion would make the replacement fail after all the work.
    ScopedHandle file(OpenExistingFile(path, GENERIC_WRITE | DELETE,
                                       FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE));
  }

  // The new file takes the permissions its folder gives (ReplaceFileW keeps those of the file it
  // replaces), so `permissions_of` has nothing to add.
  std::unique_ptr<WritableFile> CreateTemporaryBeside(const FilePath& link_or_target,
                                                      const FilePath&) override {
    const FilePath target = FollowLinks(link_or_target);
    for (int attempt = 0;; ++attempt) {
      FilePath name = SiblingName(target, L"tmp");
      const HANDLE handle = CreateFileW(name.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                        FILE_ATTRIBUTE_HIDDEN, nullptr);
      if (handle != INVALID_HANDLE_VALUE)
        return std::make_unique<Win32WritableFile>(std::move(name), handle);
      const DWORD error = GetLastError();
      if ((error == ERROR_FILE_EXISTS || error == ERROR_ALREADY_EXISTS) && attempt < 100) continue;
      const bool folder_refuses = error == ERROR_ACCESS_DENIED || error == ERROR_WRITE_PROTECT;
      const FilePath folder = target.Folder().empty() ? FilePath(L".") : target.Folder();
      throw FileCreateError(
          target, folder_refuses ? FolderNotWritableReason(Reason(error), folder) : Reason(error));
    }
  }

  void ReplaceWith(const FilePath& temporary, const FilePath& link_or_target) override {
    const FilePath target = FollowLinks(link_or_target);
    const DWORD target_attributes = GetFileAttributesW(target.c_str());
    DWORD error = ERROR_SUCCESS;
    if (target_attributes == INVALID_FILE_ATTRIBUTES) {
      // A new file: shown like any other, and marked for backup as Windows marks new files.
      SetFileAttributesW(temporary.c_str(), FILE_ATTRIBUTE_ARCHIVE);
      if (!MoveReplacing(temporary, target, error)) throw FileWriteError(target, Reason(error));
      return;
    }
    // Wine's ReplaceFileW would move a folder aside like a file.
    if ((target_attributes & FILE_ATTRIBUTE_DIRECTORY) != 0)
      throw FileWriteError(target, FolderReason());
    SetFileAttributesW(temporary.c_str(),
                       (target_attributes & kKeptAttributes) | FILE_ATTRIBUTE_ARCHIVE);
    // ReplaceFileW has no way to write through, as MoveFileExW has: the temporary file was
    // flushed before it came here, and the file system's journal carries the swap of names.
    // With a backup name, a failed ReplaceFileW leaves the original under its own name or under
    // the backup name, never deleted; without one, a failure to move the replacement in would
    // leave no file of that name at all.
    const FilePath backup = SiblingName(target, L"bak");
    for (int attempt = 0; attempt < kReplaceAttempts; ++attempt) {
      if (attempt > 0) WaitBeforeAttempt(attempt - 1);
      if (ReplaceFileW(target.c_str(), temporary.c_str(), backup.c_str(),
                       REPLACEFILE_IGNORE_MERGE_ERRORS | REPLACEFILE_IGNORE_ACL_ERRORS, nullptr,
                       nullptr)) {
        DeleteEvenIfReadOnly(backup);
        return;
      }
      error = GetLastError();
      if (!Exists(target)) break;  // the original was moved aside to the backup name
      DeleteEvenIfReadOnly(backup);
      if (!IsTransient(error)) break;
    }
    // Some file systems (network shares among them) cannot replace, and a replacement that was
    // not moved in may still move on its own; a plain move puts the new content in place in one
    // step too.
    const bool move_instead = !Exists(target) || error == ERROR_UNABLE_TO_MOVE_REPLACEMENT ||
                              error == ERROR_INVALID_FUNCTION || error == ERROR_NOT_SUPPORTED ||
                              error == ERROR_INVALID_PARAMETER;
    if (move_instead && MoveReplacing(temporary, target, error)) {
      DeleteEvenIfReadOnly(backup);
      return;
    }
    if (!Exists(target)) MoveFileExW(backup.c_str(), target.c_str(), MOVEFILE_WRITE_THROUGH);
    throw FileWriteError(target, Reason(error));
  }

  void PlaceAsNewFile(const FilePath& temporary, const FilePath& target) override {
    // Shown like any other new file, and marked for backup as Windows marks new files.
    SetFileAttributesW(temporary.c_str(), FILE_ATTRIBUTE_ARCHIVE);
    // Without MOVEFILE_REPLACE_EXISTING the move fails where a file of that name is.
    if (!MoveFileExW(temporary.c_str(), target.c_str(), MOVEFILE_WRITE_THROUGH))
      throw FileCreateError(target, Reason(GetLastError()));
  }

  // MoveFileExW writes the names through, and ReplaceFileW's swap of names is carried by the file
  // system's journal: there is no folder to sync on Windows.
  void SyncFolderOf(const FilePath&) override {}

  void RemoveQuietly(const FilePath& path) noexcept override { DeleteFileW(path.c_str()); }
};

}  // namespace

FileSystem& SystemFileSystem() {
  static Win32FileSystem files;
  return files;
}

}  // namespace slotwright
