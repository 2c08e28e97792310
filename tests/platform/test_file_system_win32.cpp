// The Windows file system: reads, the writability probe and safe saving with the real Win32 calls.
#include <gtest/gtest.h>
#include <windows.h>

#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "core/errors.h"
#include "core/file_system.h"
#include "core/patch_script.h"
#include "core/safe_save.h"
#include "core/window_width.h"
#include "platform/windows_error_text.h"
#include "tests/support/apply_in_one_call.h"
#include "tests/support/library_fixture.h"
#include "tests/support/temp_folder.h"

namespace slotwright {
namespace {

using testing::ApplyToLibrary;
using testing::ReadFile;
using testing::TempFolder;
using testing::UnchangedLibrary;

// Another program's handle on a file, with the access and sharing it asked for.
class HeldElsewhere {
 public:
  // `share` is what this handle lets others do while it is open: with 0, another open for reading,
  // writing or deletion fails with a sharing violation. `OPEN_EXISTING` keeps a mistyped path from
  // creating a file. The check is an `EXPECT` because gtest's `ASSERT` macros return from the
  // function, which a constructor does not allow.
  HeldElsewhere(const std::filesystem::path& path, DWORD access, DWORD share)
      : handle_(CreateFileW(path.c_str(), access, share, nullptr, OPEN_EXISTING,
                            FILE_ATTRIBUTE_NORMAL, nullptr)) {
    EXPECT_NE(handle_, INVALID_HANDLE_VALUE) << "cannot hold " << path.u8string();
  }
  // The hold lasts as long as the object, so tests put it in an inner block and look at the file
  // after that block.
  ~HeldElsewhere() {
    if (handle_ != INVALID_HANDLE_VALUE) CloseHandle(handle_);
  }
  // A copy would close the same handle a second time.
  HeldElsewhere(const HeldElsewhere&) = delete;
  HeldElsewhere& operator=(const HeldElsewhere&) = delete;

 private:
  HANDLE handle_;
};

// For a name that cannot be looked up the result is `INVALID_FILE_ATTRIBUTES`, which has every bit
// set, so each masked flag then reads as set.
DWORD Attributes(const std::filesystem::path& path) { return GetFileAttributesW(path.c_str()); }

// Every name in the folder, as UTF-8 (TempFolder::Names needs names the ANSI code page can hold).
std::vector<std::string> NamesIn(const std::filesystem::path& folder) {
  // The order of `directory_iterator` is unspecified. The callers expect an empty folder or a
  // single name, so nothing is sorted here; hidden files are listed too.
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder))
    names.push_back(entry.path().filename().u8string());
  return names;
}

// Runs `call` and compares the whole message, with the path in UTF-8. Only `FileOpenError` is
// caught; another exception type goes on to gtest and fails the test.
template <typename Call>
void ExpectOpenError(Call call, const std::filesystem::path& path, const std::string& reason) {
  try {
    call();
    ADD_FAILURE() << "no error for " << path.u8string();
  } catch (const FileOpenError& error) {
    EXPECT_EQ(std::string(error.what()), "Cannot open file \"" + path.u8string() + "\". " + reason);
  }
}

// Eight bytes, far shorter than the 0x2000 bytes that several save tests start from, so an old
// tail left behind after a save shows up in the comparison.
const Bytes kContent = {0x4D, 0x5A, 0x00, 0xFF, 0x0D, 0x0A, 0x1A, 0x7F};

TEST(Win32ReadWholeFile, ReadsEveryByteOfFilesOfAnySize) {
  TempFolder folder;
  // 3 MiB + 7 = 3145735 bytes, an odd length, so a read in blocks of an even size has to end with
  // a partial block.
  Bytes large(3 * 1024 * 1024 + 7);
  // The cast keeps the low eight bits: index 9 gives 279 - 256 = 23. As 31 is odd, the values
  // repeat only after 256 bytes, so bytes lost or shifted by less than that are noticed.
  for (std::size_t i = 0; i < large.size(); ++i) large[i] = static_cast<std::uint8_t>(i * 31);
  for (const Bytes& content : {Bytes{}, kContent, large}) {
    const auto file = folder.Write("lib.dll", content);
    EXPECT_EQ(SystemFileSystem().ReadWholeFile(file), content);
  }
}

TEST(Win32ReadWholeFile, WideNamesAreReadAndNamedInUtf8) {
  TempFolder folder;
  const std::filesystem::path file = folder.path() / L"\u0431\u0438\u0431\u043B.dll";
  // The file is made with `SaveReplacing`, so the wide name goes through the save as well as the
  // read.
  SaveReplacing(SystemFileSystem(), file, kContent);
  EXPECT_EQ(SystemFileSystem().ReadWholeFile(file), kContent);
  const std::filesystem::path missing = folder.path() / L"\u043D\u0435\u0442.dll";
  ExpectOpenError([&] { SystemFileSystem().ReadWholeFile(missing); }, missing,
                  WindowsErrorText(ERROR_FILE_NOT_FOUND));
}

TEST(Win32ReadWholeFile, APipeIsRefusedAtTheOpenAndNeverRead) {
  // A named pipe opens like a file, but it is no file on a disk: a read could wait on it for
  // ever. Its server goes away as soon as the reader has connected.
  const std::wstring name =
      L"\\\\.\\pipe\\slotwright-read-test-" + std::to_wstring(GetCurrentProcessId());
  // An outbound pipe is written by the server and read by the client, so opening it for reading
  // succeeds and the refusal has to come from what the handle turns out to be. One instance is
  // enough for the single reader.
  const HANDLE server =
      CreateNamedPipeW(name.c_str(), PIPE_ACCESS_OUTBOUND, PIPE_TYPE_BYTE, 1, 0, 0, 0, nullptr);
  // Must come before the thread starts: returning from the test with an unjoined `std::thread`
  // would end the whole program.
  ASSERT_NE(server, INVALID_HANDLE_VALUE);
  // `ConnectNamedPipe` blocks until a client opens the pipe, so it needs a thread of its own. That
  // thread also closes the server handle, and nothing else may close it.
  std::thread closer([server] {
    ConnectNamedPipe(server, nullptr);
    CloseHandle(server);
  });
  const std::filesystem::path path(name);
  ExpectOpenError([&] { SystemFileSystem().ReadWholeFile(path); }, path,
                  "The path names a FIFO (named pipe), not a file.");
  // The join ends only after a client has opened the pipe, so it relies on the read above having
  // got as far as the open.
  closer.join();
}

// The reasons are the system's own texts, in its language, each one sentence.
TEST(Win32OpenErrors, CarryTheSystemsReasonForWhatWentWrong) {
  TempFolder folder;
  const auto file = folder.Write("lib.dll", kContent);
  std::filesystem::create_directory(folder / "folder.dll");
  // Reading and probing a folder must give the same reason, so the text is built once for both
  // checks.
  const std::string folder_reason = WindowsErrorText(336, "The path names a folder, not a file.");
  ExpectOpenError([&] { SystemFileSystem().ReadWholeFile(folder / "missing.dll"); },
                  folder / "missing.dll", WindowsErrorText(ERROR_FILE_NOT_FOUND));
  // Here the parent folder is missing, not just the file, and Windows has a separate error for
  // that.
  ExpectOpenError([&] { SystemFileSystem().ReadWholeFile(folder / "no" / "lib.dll"); },
                  folder / "no" / "lib.dll", WindowsErrorText(ERROR_PATH_NOT_FOUND));
  ExpectOpenError([&] { SystemFileSystem().ReadWholeFile(folder / "folder.dll"); },
                  folder / "folder.dll", folder_reason);
  ExpectOpenError([&] { SystemFileSystem().ProbeWritable(folder / "folder.dll"); },
                  folder / "folder.dll", folder_reason);
  {
    // Sharing nothing makes the read below fail, although both sides only want to read.
    HeldElsewhere exclusive(file, GENERIC_READ, 0);
    ExpectOpenError([&] { SystemFileSystem().ReadWholeFile(file); }, file,
                    WindowsErrorText(ERROR_SHARING_VIOLATION));
  }
  // The holder is gone by now, so the same file reads normally; the refusal came from the handle
  // and not from the file.
  EXPECT_EQ(SystemFileSystem().ReadWholeFile(file), kContent);
}

TEST(Win32ProbeWritable, RefusesWhatCouldNotBeReplacedAndChangesNothing) {
  struct Case {
    const char* description;
    DWORD attributes;
    DWORD held_access;  // 0: not held by anyone else
    DWORD held_share;
    DWORD expected_error;  // ERROR_SUCCESS: writable
  };
  // The last row is the subtle one. The holder shares reading and writing, so a probe that asked
  // only for write access would succeed, yet the file could not be replaced because deletion is
  // not shared.
  const Case cases[] = {
      {"plain file", FILE_ATTRIBUTE_NORMAL, 0, 0, ERROR_SUCCESS},
      {"hidden file", FILE_ATTRIBUTE_HIDDEN, 0, 0, ERROR_SUCCESS},
      {"shared for everything", FILE_ATTRIBUTE_NORMAL, GENERIC_READ,
       FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, ERROR_SUCCESS},
      {"locked", FILE_ATTRIBUTE_NORMAL, GENERIC_READ, 0, ERROR_SHARING_VIOLATION},
      {"open for reading without sharing deletion", FILE_ATTRIBUTE_NORMAL, GENERIC_READ,
       FILE_SHARE_READ | FILE_SHARE_WRITE, ERROR_SHARING_VIOLATION},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.description);
    TempFolder folder;
    const auto file = folder.Write("lib.dll", kContent);
    ASSERT_TRUE(SetFileAttributesW(file.c_str(), c.attributes));
    {
      // Declared in the inner block so that the other handle is closed before the content is read
      // back; with a share of 0 that read would fail as well. It stays null for rows with no
      // holder.
      std::unique_ptr<HeldElsewhere> held;
      if (c.held_access != 0)
        held = std::make_unique<HeldElsewhere>(file, c.held_access, c.held_share);
      if (c.expected_error == ERROR_SUCCESS) {
        EXPECT_NO_THROW(SystemFileSystem().ProbeWritable(file));
      } else {
        ExpectOpenError([&] { SystemFileSystem().ProbeWritable(file); }, file,
                        WindowsErrorText(c.expected_error));
      }
    }
    EXPECT_EQ(ReadFile(file), kContent);
    // Only these two bits are compared: `FILE_ATTRIBUTE_NORMAL` is valid only on its own, and the
    // system may set others, such as the archive bit, by itself.
    EXPECT_EQ(Attributes(file) & (FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_HIDDEN),
              c.attributes & (FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_HIDDEN));
    SetFileAttributesW(file.c_str(), FILE_ATTRIBUTE_NORMAL);
  }
  ExpectOpenError([] { SystemFileSystem().ProbeWritable(L"Z:\\no\\such\\lib.dll"); },
                  "Z:\\no\\such\\lib.dll", WindowsErrorText(ERROR_PATH_NOT_FOUND));
}

TEST(Win32ProbeWritable, RefusesAReadOnlyFile) {
  TempFolder folder;
  const auto file = folder.Write("lib.dll", kContent);
  ASSERT_TRUE(SetFileAttributesW(file.c_str(), FILE_ATTRIBUTE_READONLY));
  // Opens the file for writing directly to find out whether this system enforces the read-only
  // attribute. If the open succeeds, there is no refusal to expect and the test is skipped.
  const HANDLE writer = CreateFileW(file.c_str(), GENERIC_WRITE, 0, nullptr, OPEN_EXISTING,
                                    FILE_ATTRIBUTE_NORMAL, nullptr);
  if (writer != INVALID_HANDLE_VALUE) {
    CloseHandle(writer);
    SetFileAttributesW(file.c_str(), FILE_ATTRIBUTE_NORMAL);
    GTEST_SKIP() << "this system lets read-only files be written (Wine run as root)";
  }
  ExpectOpenError([&] { SystemFileSystem().ProbeWritable(file); }, file,
                  WindowsErrorText(ERROR_ACCESS_DENIED));
  EXPECT_EQ(ReadFile(file), kContent);
  // Windows does not delete a read-only file, so the attribute is cleared before the temporary
  // folder goes.
  SetFileAttributesW(file.c_str(), FILE_ATTRIBUTE_NORMAL);
}

TEST(Win32IsRegularFile, OnlyFilesCount) {
  TempFolder folder;
  const auto file = folder.Write("lib.dll", kContent);
  std::filesystem::create_directory(folder / "folder.dll");
  EXPECT_TRUE(SystemFileSystem().IsRegularFile(file));
  EXPECT_FALSE(SystemFileSystem().IsRegularFile(folder / "folder.dll"));
  EXPECT_FALSE(SystemFileSystem().IsRegularFile(folder / "missing.dll"));
  // "NUL" is a device name that Windows accepts without any folder, so it can be opened and still
  // is not a file.
  EXPECT_FALSE(SystemFileSystem().IsRegularFile(L"NUL"));
}

TEST(Win32TemporaryFile, IsANewHiddenFileBesideTheTarget) {
  TempFolder folder;
  const auto target = folder / "lib.dll";
  auto first = SystemFileSystem().CreateTemporaryBeside(target, target);
  // The second file is asked for while the first is still open, with the same target, so the two
  // names have to differ.
  auto second = SystemFileSystem().CreateTemporaryBeside(target, target);
  EXPECT_NE(first->Path(), second->Path());
  EXPECT_EQ(first->Path().Folder(), folder.path());
  EXPECT_NE(Attributes(first->Path()) & FILE_ATTRIBUTE_HIDDEN, 0u);
  // Making a temporary file must not create the target itself.
  EXPECT_FALSE(std::filesystem::exists(target));
  // Each file is closed before it is removed, since an open handle can keep Windows from deleting
  // it.
  for (auto* temporary : {first.get(), second.get()}) {
    temporary->Close();
    SystemFileSystem().RemoveQuietly(temporary->Path());
  }
  EXPECT_TRUE(NamesIn(folder.path()).empty());
}

TEST(Win32SafeSave, ReplacesTheContentAndKeepsTheAttributes) {
  struct Case {
    const char* description;
    DWORD attributes;
  };
  // The temporary file starts out hidden, so the plain row checks that this does not pass to the
  // target, while the hidden and system rows check that the old file's own flags survive.
  const Case cases[] = {
      {"plain", FILE_ATTRIBUTE_ARCHIVE},
      {"hidden", FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_ARCHIVE},
      {"system", FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_ARCHIVE},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.description);
    TempFolder folder;
    const auto target = folder.Write("lib.dll", Bytes(0x2000, 0xA5));
    ASSERT_TRUE(SetFileAttributesW(target.c_str(), c.attributes));
    SaveReplacing(SystemFileSystem(), target, kContent);
    EXPECT_EQ(ReadFile(target), kContent);
    EXPECT_EQ(Attributes(target) & (FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM),
              c.attributes & (FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM));
    // One name in the folder means that neither a temporary file nor a backup was left.
    EXPECT_EQ(NamesIn(folder.path()), std::vector<std::string>{"lib.dll"});
  }
}

TEST(Win32SafeSave, ANewFileIsNotHidden) {
  TempFolder folder;
  const auto target = folder / "cfg.ini";
  SaveReplacing(SystemFileSystem(), target, kContent);
  EXPECT_EQ(ReadFile(target), kContent);
  // With no old file to take attributes from, the hidden flag of the temporary file still has to
  // be gone once the save is done.
  EXPECT_EQ(Attributes(target) & FILE_ATTRIBUTE_HIDDEN, 0u);
  EXPECT_EQ(NamesIn(folder.path()), std::vector<std::string>{"cfg.ini"});
}

// A target that cannot be replaced fails the save after a few tries, keeps its content and leaves
// no temporary or backup file.
TEST(Win32SafeSave, ATargetHeldWithoutSharingDeletionStaysAsItWas) {
  TempFolder folder;
  const Bytes before(0x2000, 0xA5);
  const auto target = folder.Write("lib.dll", before);
  {
    // Writing is shared here and only deletion is not, so a save that fell back to overwriting the
    // target in place would get through and change the content checked below.
    HeldElsewhere reader(target, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE);
    EXPECT_THROW(SaveReplacing(SystemFileSystem(), target, kContent), FileWriteError);
  }
  EXPECT_EQ(ReadFile(target), before);
  EXPECT_EQ(NamesIn(folder.path()), std::vector<std::string>{"lib.dll"});
}

// A replacement that cannot be moved in (held open elsewhere) must not cost the original.
TEST(Win32ReplaceWith, AReplacementThatCannotMoveLeavesTheOriginalInPlace) {
  TempFolder folder;
  const Bytes before(0x2000, 0xA5);
  const auto target = folder.Write("lib.dll", before);
  auto temporary = SystemFileSystem().CreateTemporaryBeside(target, target);
  ASSERT_EQ(temporary->Write(kContent.data(), kContent.size()), kContent.size());
  // Closed first, so that the reader opened below is the only handle that can stop the move.
  temporary->Close();
  {
    HeldElsewhere reader(temporary->Path(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE);
    EXPECT_THROW(SystemFileSystem().ReplaceWith(temporary->Path(), target), FileWriteError);
  }
  EXPECT_EQ(ReadFile(target), before);
  // The test clears the temporary file away itself, once the reader's handle is closed. After that
  // only the target may be left, with no backup copy beside it.
  SystemFileSystem().RemoveQuietly(temporary->Path());
  EXPECT_EQ(NamesIn(folder.path()), std::vector<std::string>{"lib.dll"});
}

TEST(Win32SafeSave, AFolderInThePlaceOfTheTargetIsLeftAlone) {
  TempFolder folder;
  std::filesystem::create_directory(folder / "lib.dll");
  // A folder under the target's name counts as a failed write, while a missing parent folder, in
  // the next test, counts as a failed create.
  EXPECT_THROW(SaveReplacing(SystemFileSystem(), folder / "lib.dll", kContent), FileWriteError);
  EXPECT_TRUE(std::filesystem::is_directory(folder / "lib.dll"));
  EXPECT_EQ(NamesIn(folder.path()), std::vector<std::string>{"lib.dll"});
}

TEST(Win32SafeSave, AMissingFolderGivesTheCreateError) {
  TempFolder folder;
  const auto target = folder / "no" / "lib.dll";
  try {
    SaveReplacing(SystemFileSystem(), target, kContent);
    ADD_FAILURE() << "no error";
  } catch (const FileCreateError& error) {
    // The message names the target the caller asked for and not the temporary file beside it.
    EXPECT_EQ(std::string(error.what()), "Cannot create file \"" + target.u8string() + "\". " +
                                             WindowsErrorText(ERROR_PATH_NOT_FOUND));
  }
  // The save must not create the missing folder "no" on its own.
  EXPECT_TRUE(NamesIn(folder.path()).empty());
}

// Makes `link` a symbolic link to `target`, a path relative to the link's folder; false when this
// Windows lets the test make none. Wine's CreateSymbolicLinkW makes nothing yet reports success,
// while Wine shows a Unix link as the file it names, so under Wine the Unix tool makes the link.
bool MakeFileLink(const std::filesystem::path& link, const std::filesystem::path& target) {
  // Only Wine's ntdll exports `wine_get_version`. The library is loaded in every Windows process,
  // so `GetModuleHandleW` finds it without loading anything.
  if (!GetProcAddress(GetModuleHandleW(L"ntdll.dll"), "wine_get_version")) {
    return CreateSymbolicLinkW(link.c_str(), target.c_str(),
                               SYMBOLIC_LINK_FLAG_ALLOW_UNPRIVILEGED_CREATE) != 0;
  }
  // The process starts in the link's folder, so the link is given by its bare name and the target
  // stays relative. For links/cfg.ini the command is /bin/ln -s "../real/cfg.ini" "cfg.ini";
  // `generic_wstring` supplies the forward slashes that the Unix tool needs.
  std::wstring command =
      L"/bin/ln -s \"" + target.generic_wstring() + L"\" \"" + link.filename().wstring() + L"\"";
  STARTUPINFOW startup{};
  startup.cb = sizeof(startup);
  PROCESS_INFORMATION process{};
  // `CreateProcessW` may write into its command line, so it gets the string's own buffer and not a
  // literal.
  if (!CreateProcessW(L"Z:\\bin\\ln", command.data(), nullptr, nullptr, FALSE, 0, nullptr,
                      link.parent_path().c_str(), &startup, &process))
    return false;
  // Closing these handles does not stop the process; they are simply not needed to wait for the
  // link.
  CloseHandle(process.hThread);
  CloseHandle(process.hProcess);
  // Wine does not wait for a Unix program, so the test waits for the link to appear.
  for (int wait = 0; wait < 100 && GetFileAttributesW(link.c_str()) == INVALID_FILE_ATTRIBUTES;
       ++wait)
    Sleep(50);
  // The wait lasts at most 100 * 50 ms = 5 seconds, and the result is true even if no link has
  // appeared by then. The caller's read through the link is what confirms it.
  return true;
}

// Every way the program saves goes through one safe save; through a link, each one writes the file
// the link names, makes its temporary file beside that file, and leaves the link a link.
TEST(Win32SafeSave, ALinkIsFollowedAndStaysALink) {
  const SlotTexts uids = {"101F86E3", "10208A05", "2000FB1F", "AB07AA97", "0000000B"};
  struct Case {
    const char* file_name;
    Bytes before;
    std::function<void(const FilePath&)> save;
  };
  // Each row pairs a starting content with one way of saving, and the content has to be something
  // that this saver accepts and changes. The lambdas hold `uids` by reference, which works because
  // it outlives the loop.
  const Case cases[] = {
      {"frMediaToolbar.dll", UnchangedLibrary(),
       [&](const FilePath& path) {
         EXPECT_EQ(ApplyToLibrary(SystemFileSystem(), path, uids, {true, true}), std::nullopt);
       }},
      {"Mediabar MOD.rmp", Bytes(3000, 'o'),
       [&](const FilePath& path) {
         EXPECT_EQ(WritePatchScript(SystemFileSystem(), path, uids, true), std::nullopt);
       }},
      {"cfg.ini",
       Bytes{'[', 'W', 'i', 'n', 'd', 'o', 'w', ']', '\n', 'W', 'i', 'd', 't', 'h', '=', '1', '\n'},
       [](const FilePath& path) { WriteWindowWidth(SystemFileSystem(), path, 612); }},
      {"lib.dll", Bytes(0x2000, 0xA5),
       [](const FilePath& path) { SaveReplacing(SystemFileSystem(), path, kContent); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file_name);
    TempFolder folder;
    std::filesystem::create_directory(folder / "real");
    std::filesystem::create_directory(folder / "links");
    const auto real = folder.Write(std::string("real/") + c.file_name, c.before);
    const auto link = folder / "links" / c.file_name;
    // The relative target is resolved from the link's own folder, so ".." leads from "links" up to
    // the temporary folder and then into "real".
    if (!MakeFileLink(link, std::filesystem::path("..") / "real" / c.file_name))
      GTEST_SKIP() << "this system does not let the tests make symbolic links";
    // Confirms that the link leads to the real file before anything is concluded from saving
    // through it.
    ASSERT_EQ(ReadFile(link), c.before);
    // What the save writes, as it writes it into a plain file.
    const auto plain = folder.Write(c.file_name, c.before);
    // The same save on an ordinary file supplies the expected bytes, so the test does not have to
    // spell out each format.
    c.save(plain);
    // A save that changed nothing would let the later comparison pass without the link ever having
    // been written through.
    ASSERT_NE(ReadFile(plain), c.before);

    const auto temporary = SystemFileSystem().CreateTemporaryBeside(link, link);
    // `equivalent` compares the folders themselves and not their spelling, so a resolved path
    // written differently still matches.
    EXPECT_TRUE(std::filesystem::equivalent(temporary->Path().Folder(), folder / "real"));
    temporary->Close();
    SystemFileSystem().RemoveQuietly(temporary->Path());

    c.save(link);
    EXPECT_EQ(ReadFile(real), ReadFile(plain));
    // Both folders are checked, since a leftover could lie beside the real file or beside the
    // link.
    EXPECT_EQ(NamesIn(folder / "real"), std::vector<std::string>{c.file_name});
    EXPECT_EQ(NamesIn(folder / "links"), std::vector<std::string>{c.file_name});
    // Still a link: what is written to the file it names shows through it.
    folder.Write(std::string("real/") + c.file_name, kContent);
    // In the first three rows, a link that had been replaced by a plain file would still hold the
    // saved content here and not `kContent`.
    EXPECT_EQ(ReadFile(link), kContent);
  }
}

}  // namespace
}  // namespace slotwright
