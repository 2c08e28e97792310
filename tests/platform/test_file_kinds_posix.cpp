// What the POSIX file system says a name is, what it refuses to read as a file, and where its read
// cap lies.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "core/errors.h"
#include "core/file_system.h"
#include "core/safe_save.h"
#include "core/window_width.h"
#include "tests/support/special_files_posix.h"
#include "tests/support/temp_folder.h"

namespace slotwright {
namespace {

namespace fs = std::filesystem;
using testing::TempFolder;

// `make` gets the folder as well as the full path because some rows need a second name beside it,
// such as the file a link leads to. `asked` has a default, so only the row that looks inside a
// file has to set it.
struct KindCase {
  const char* name;
  std::function<bool(const TempFolder&, const fs::path&)> make;  // false: cannot be made here
  FileKind kind;
  const char* asked = "name";  // the name asked about, in the test's folder
};

TEST(FileKinds, KindOfNamesWhatHasTheNameWithoutFollowingALink) {
  const KindCase cases[] = {
      {"nothing", [](const TempFolder&, const fs::path&) { return true; }, FileKind::kMissing},
      {"a file", [](const TempFolder& f, const fs::path&) { return !f.Write("name", "x").empty(); },
       FileKind::kRegular},
      {"a folder", [](const TempFolder&, const fs::path& p) { return fs::create_directory(p); },
       FileKind::kFolder},
      {"a link to a file",
       [](const TempFolder& f, const fs::path& p) {
         // The target exists, so a `KindOf` that followed the link would answer `kRegular` instead
         // of `kLink`.
         fs::create_symlink(f.Write("file", "x"), p);
         return true;
       },
       FileKind::kLink},
      {"a link that leads nowhere",
       [](const TempFolder& f, const fs::path& p) {
         // "gone" is never made, so following this link would give `kMissing`; the link itself
         // still has to be seen.
         fs::create_symlink(f / "gone", p);
         return true;
       },
       FileKind::kLink},
      {"a FIFO",
       [](const TempFolder&, const fs::path& p) { return ::mkfifo(p.c_str(), 0600) == 0; },
       FileKind::kPipe},
      {"a character device",
       [](const TempFolder&, const fs::path& p) { return testing::MakeCharacterDevice(p); },
       FileKind::kDevice},
      {"a block device",
       [](const TempFolder&, const fs::path& p) { return testing::MakeBlockDevice(p); },
       FileKind::kDevice},
      {"a socket", [](const TempFolder&, const fs::path& p) { return testing::MakeSocket(p); },
       FileKind::kSocket},
      {"a name inside a file",
       [](const TempFolder& f, const fs::path&) { return !f.Write("file", "x").empty(); },
       FileKind::kMissing, "file/name"},
  };
  for (const KindCase& c : cases) {
    SCOPED_TRACE(c.name);
    TempFolder folder;
    // For the last row this is "file/name" under a regular file. POSIX reports that as ENOTDIR
    // rather than ENOENT, and both have to come out as `kMissing`.
    const fs::path path = folder / c.asked;
    // Making device nodes takes privileges, so a row that cannot be set up is passed over for an
    // ordinary user. Under root the same failure fails the test, which keeps rows from dropping
    // out unnoticed.
    if (!c.make(folder, path)) {
      EXPECT_NE(::geteuid(), 0u) << "could not make " << c.name;
      continue;
    }
    EXPECT_EQ(SystemFileSystem().KindOf(path), c.kind);
  }
}

// All four requests have to be refused with the same `FileOpenError` text, whichever way the
// device is approached. An exception of another type is not caught here and fails the test.
TEST(FileKinds, BlockAndCharacterDevicesAreNeverReadOrOpenedForWriting) {
  const std::function<bool(const fs::path&)> makers[] = {testing::MakeCharacterDevice,
                                                         testing::MakeBlockDevice};
  for (const auto& make : makers) {
    TempFolder folder;
    const fs::path device = folder / "frMediaToolbar.dll";
    // The skip returns from the whole test, so when the first maker fails the second is not tried.
    if (!make(device)) GTEST_SKIP() << "device nodes need root";
    const std::string refused =
        "Cannot open file \"" + device.string() + "\". The path names a device, not a file.";
    FileSystem& files = SystemFileSystem();
    FileIdentity identity;
    const std::function<void()> requests[] = {
        [&] { files.ReadWholeFile(device); },
        [&] { files.ReadWholeFileNotLinked(device); },
        [&] { files.ReadIdentifiedFile(device, identity); },
        [&] { files.ProbeWritable(device); },
    };
    for (const auto& request : requests) {
      try {
        request();
        // `ADD_FAILURE` records the failure without leaving the loop, so the remaining requests
        // still run.
        ADD_FAILURE() << "no error";
      } catch (const FileOpenError& error) {
        EXPECT_EQ(std::string(error.what()), refused);
      }
    }
    EXPECT_FALSE(files.IsRegularFile(device));
  }
}

TEST(FileKinds, TheReadCapTakesSixteenMebibytesAndNotOneByteMore) {
  struct SizeCase {
    std::uintmax_t size;
    bool read;
  };
  // 16 MiB is 16 * 1024 * 1024 = 16777216 bytes. The rows lie one byte below the cap, on it and
  // one byte above, so an off-by-one in either direction fails a row.
  const SizeCase cases[] = {{16777215, true}, {16777216, true}, {16777217, false}};
  for (const SizeCase& c : cases) {
    SCOPED_TRACE(c.size);
    TempFolder folder;
    const fs::path path = folder / "big";
    // `resize_file` works only on a file that exists, so an empty one is made and closed first.
    std::ofstream(path).close();
    fs::resize_file(path, c.size);  // sparse: no disk space taken
    // Each way out checks `c.read`: a read that returns for 16777217 bytes fails in the try block,
    // and a refusal at 16777216 fails in the handler.
    try {
      EXPECT_EQ(SystemFileSystem().ReadWholeFile(path).size(), c.size);
      EXPECT_TRUE(c.read);
    } catch (const FileReadError& error) {
      EXPECT_FALSE(c.read);
      EXPECT_EQ(std::string(error.what()),
                "Cannot read file \"" + path.string() +
                    "\". The file is larger than 16 MiB, too large for this program.");
    }
  }
}

// Two savers are tried in turn on the same held name. The second one meets it only as the first
// left it, so a refusal must leave the name as it was.
TEST(FileKinds, NoSaveReplacesANameHeldByAnythingButAFile) {
  struct Held {
    const char* name;
    std::function<bool(const TempFolder&, const fs::path&)> make;
    const char* reason;
  };
  const Held held_names[] = {
      {"a FIFO",
       [](const TempFolder&, const fs::path& p) { return ::mkfifo(p.c_str(), 0600) == 0; },
       "The path names a FIFO (named pipe), not a file."},
      {"a character device",
       [](const TempFolder&, const fs::path& p) { return testing::MakeCharacterDevice(p); },
       "The path names a device, not a file."},
      {"a socket", [](const TempFolder&, const fs::path& p) { return testing::MakeSocket(p); },
       "The path names a socket, not a file."},
      {"a folder", [](const TempFolder&, const fs::path& p) { return fs::create_directory(p); },
       "Is a directory."},
      {"a link that leads nowhere",
       [](const TempFolder& f, const fs::path& p) {
         fs::create_symlink(f / "gone", p);
         return true;
       },
       "The path names a symbolic link that leads to no file."},
  };
  for (const Held& held : held_names) {
    SCOPED_TRACE(held.name);
    TempFolder folder;
    const fs::path path = folder / "cfg.ini";
    if (!held.make(folder, path)) {
      EXPECT_NE(::geteuid(), 0u) << "could not make " << held.name;
      continue;
    }
    // Taken after `make` and before the saves, so the later comparison shows a temporary file left
    // behind as well as a name that was removed.
    const std::vector<std::string> names = folder.Names();
    try {
      SaveReplacing(SystemFileSystem(), path, Bytes{'x'});
      ADD_FAILURE() << "no error";
    } catch (const FileWriteError& error) {
      EXPECT_EQ(std::string(error.what()),
                "Cannot write file \"" + path.string() + "\". " + held.reason);
    }
    try {
      // `WriteWindowWidth` reports the refusal as `IniWriteError`, whose text gives the path but
      // no reason, so `held.reason` is not part of this comparison.
      WriteWindowWidth(SystemFileSystem(), path, 612);
      ADD_FAILURE() << "no error";
    } catch (const IniWriteError& error) {
      EXPECT_EQ(std::string(error.what()), "Unable to write to " + path.string());
    }
    EXPECT_EQ(folder.Names(), names);
    // The list of names would look the same if a save had put a regular file in the place of the
    // held name. `symlink_status` looks at the name itself, without following a link.
    EXPECT_FALSE(fs::is_regular_file(fs::symlink_status(path)));
    // This matters for the link row: a save that wrote through the dangling link would have
    // created "gone".
    EXPECT_FALSE(fs::exists(folder / "gone"));
  }
}

}  // namespace
}  // namespace slotwright
