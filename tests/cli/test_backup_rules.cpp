// What slotwright-cli takes as a library's backup: restore puts back only a copy of the library
// (or, forced, another build of it), apply refuses to go on while the library's own bytes would be
// kept nowhere, and what is no library file (a FIFO, a huge file) is refused at once.
#include <gtest/gtest.h>
#ifndef _WIN32
#include <sys/stat.h>
#endif

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "tests/cli/cli_messages.h"
#include "tests/cli/cli_runner.h"
#include "tests/support/folder_snapshot.h"
#include "tests/support/library_fixture.h"
#include "tests/support/temp_folder.h"

namespace slotwright {
namespace {

namespace fs = std::filesystem;
using testing::CliRun;
using testing::FolderSnapshot;
using testing::NamesOf;
using testing::ReadFile;
using testing::RunTool;
using testing::SnapshotOf;
using testing::TempFolder;
using testing::UnchangedLibrary;

// A library, its backup or both are placed in a temporary folder, the tool is run on them, and the
// status, the message and the files left are checked. BadBackups is the shared table: one test
// tries its entries with restore, with and without --force, and another with a first apply. Its
// messages carry FOLDER/ in place of the real folder, which InFolder fills in once a test has one.
// A snapshot has to be taken after the files are in place, since making them changes the folder
// too.
constexpr char kUids[] = "101F86E3,20009A9A,0000000B,AB07AA97,10281234";

// A library after an apply of kUids, made by the tool itself from the fixture.
Bytes AppliedLibrary() {
  TempFolder folder;
  const fs::path library = folder.Write("frMediaToolbar.dll", UnchangedLibrary());
  // EXPECT is needed here: a failing ASSERT returns without a value, which does not compile in a
  // function that returns Bytes. After a failure the bytes are still returned, so a caller may
  // fail as well.
  EXPECT_EQ(RunTool({"apply", library.string(), "--uids", kUids, "--no-backup"}).status, 0);
  return ReadFile(library);
}

// Writes a file dated in the past, so that any rewrite shows in its time.
fs::path WriteDated(const TempFolder& folder, const std::string& name, const Bytes& content) {
  const fs::path path = folder.Write(name, content);
  fs::last_write_time(path, fs::file_time_type::clock::now() - std::chrono::hours(48));
  return path;
}

// `text` with FOLDER/ standing for the test folder, as the tool names it.
std::string InFolder(std::string text, const TempFolder& folder) {
  // Joining an empty path adds a trailing separator, so the name can replace all seven characters
  // of "FOLDER/"; make_preferred gives Windows its backslashes. The result of u8string is a
  // std::string only before C++20.
  const std::string named = (folder.path() / "").make_preferred().u8string();
  // The search goes on after the inserted name, so nothing inside the folder's own path is taken
  // for the placeholder.
  for (std::size_t at = text.find("FOLDER/"); at != std::string::npos;
       at = text.find("FOLDER/", at + named.size()))
    text.replace(at, 7, named);
  return text;
}

const std::string kBackup = "FOLDER/frMediaToolbar.dll.bak";

// The table is built before a test's folder exists, so an entry holds a function that makes the
// backup later and a message still to be passed through InFolder.
struct BadBackup {
  const char* name;
  std::function<void(const TempFolder&)> make;  // makes frMediaToolbar.dll.bak
  std::string problem;                          // what is wrong with it, as the tool says
  bool forced_restores;                         // restore --force puts it back
};

// Changes its own copy, and at() throws for an offset past the end.
Bytes WithByte(Bytes bytes, std::size_t offset, std::uint8_t value) {
  bytes.at(offset) = value;
  return bytes;
}

// Entries fall into three kinds. A file that differs from the library but bears one of its two
// marks, the label word or the whole icon signature, can be forced. A file that is too short or
// bears neither mark cannot. Nor can what is no plain file: a folder and, outside Windows, a link
// or a FIFO.
std::vector<BadBackup> BadBackups() {
  const std::string differs = kBackup +
                              " is not a copy of this library: it differs from it at 0x%, "
                              "outside the words apply writes (another build of the library)";
  // Puts the offset of the first difference in place of %, so "1234" reads "differs from it at
  // 0x1234".
  auto differs_at = [differs](const std::string& offset) {
    std::string text = differs;
    return text.replace(text.find('%'), 1, offset);
  };
  const std::string not_a_library =
      kBackup +
      " is not a copy of this library: it differs from it at 0x0, outside the words apply "
      "writes, and it is no toolbar library at all (neither its label word nor its icon-source "
      "signature is one a library holds)";
  // A text as long as the fixture library, with `words` (offset, value) written into it.
  auto text_with = [](std::vector<std::pair<std::uint32_t, std::uint32_t>> words) {
    const std::string line = "Meeting notes, nothing else.\n";
    Bytes text;
    // Each new byte is taken at the current length modulo the line's 29 characters, so the line
    // repeats until it is cut off at 0x1A00 bytes.
    while (text.size() < 0x1A00)
      text.push_back(static_cast<std::uint8_t>(line[text.size() % line.size()]));
    // Writes each word with its lowest byte first: 0x00100007 at 0xC4C becomes 07 00 10 00. The
    // four bytes must lie within the 0x1A00 of the text.
    for (const auto& [offset, value] : words)
      for (int i = 0; i < 4; ++i) text[offset + i] = static_cast<std::uint8_t>(value >> (8 * i));
    return text;
  };
  std::vector<BadBackup> cases = {
      {"empty", [](const TempFolder& f) { WriteDated(f, "frMediaToolbar.dll.bak", {}); },
       testing::TooShortMessage(kBackup, 0), false},
      {"one byte short",
       [](const TempFolder& f) {
         Bytes bytes = UnchangedLibrary();
         bytes.resize(6107);
         WriteDated(f, "frMediaToolbar.dll.bak", bytes);
       },
       testing::TooShortMessage(kBackup, 6107), false},
      {"text",
       [](const TempFolder& f) {
         WriteDated(f, "frMediaToolbar.dll.bak", Bytes{'n', 'o', 't', 'e', 's', '\n'});
       },
       testing::TooShortMessage(kBackup, 6), false},
      {"another build",
       [](const TempFolder& f) {
         WriteDated(f, "frMediaToolbar.dll.bak", WithByte(UnchangedLibrary(), 0x1234, 0));
       },
       differs_at("1234"), true},
      {"another build, longer",
       [](const TempFolder& f) {
         // The first 0x1A00 bytes match the library, which ends there, so the difference lies at
         // the first byte past its end.
         WriteDated(f, "frMediaToolbar.dll.bak", UnchangedLibrary(0x1A10));
       },
       differs_at("1A00"), true},
      {"another build of exactly the shortest length",
       [](const TempFolder& f) {
         // A shorter copy differs where it ends. 0x17DC is 6108, the shortest length accepted, so
         // this backup passes the length check and is refused for the difference instead.
         WriteDated(f, "frMediaToolbar.dll.bak", UnchangedLibrary(0x17DC));
       },
       differs_at("17DC"), true},
      {"another build one byte over the shortest length",
       [](const TempFolder& f) {
         WriteDated(f, "frMediaToolbar.dll.bak", UnchangedLibrary(0x17DD));
       },
       differs_at("17DD"), true},
      // Either mark of the known layout tells a library of another build from any other file.
      {"another build whose icon signature is not the known one",
       [](const TempFolder& f) {
         Bytes build = WithByte(UnchangedLibrary(), 0x1234, 0);
         // Breaks the icon signature and leaves the label word, which is enough to count as a
         // library. Apply writes the word at 0xC38, so this change is not the difference reported;
         // the byte at 0x1234 is.
         build[0xC38] ^= 0xFF;
         WriteDated(f, "frMediaToolbar.dll.bak", build);
       },
       differs_at("1234"), true},
      {"another build whose label word is not the known one",
       [](const TempFolder& f) {
         Bytes build = WithByte(UnchangedLibrary(), 0x1234, 0);
         // The reverse: the label word is broken and the signature whole. 0xC4C too is a word
         // apply writes, so 0x1234 is still the offset named.
         build[0xC4C] ^= 0xFF;
         WriteDated(f, "frMediaToolbar.dll.bak", build);
       },
       differs_at("1234"), true},
      {"a text as long as a library",
       [text_with](const TempFolder& f) { WriteDated(f, "frMediaToolbar.dll.bak", text_with({})); },
       not_a_library, false},
      {"a text with the captions-on label word",
       [text_with](const TempFolder& f) {
         // One mark is enough even in a text: the label word alone lets --force restore it, though
         // it differs from the library at its first byte.
         WriteDated(f, "frMediaToolbar.dll.bak", text_with({{0xC4C, 0x00100007}}));
       },
       differs_at("0"), true},
      {"a text with the four background.mif signature words",
       [text_with](const TempFolder& f) {
         // The label word is plain text here, so the four signature words together are the mark.
         WriteDated(f, "frMediaToolbar.dll.bak",
                    text_with({{0xC38, 0xA80EEAE8},
                               {0xC9C, 0x20009A93},
                               {0x172C, 0x00730065},
                               {0x1790, 0x00001F7C}}));
       },
       differs_at("0"), true},
      {"a text with three of the four signature words",
       [text_with](const TempFolder& f) {
         // Without the fourth word, at 0x1790, the signature is not whole and the text bears no
         // mark, so --force does not help.
         WriteDated(f, "frMediaToolbar.dll.bak",
                    text_with({{0xC38, 0xA80EEAE8}, {0xC9C, 0x20009A93}, {0x172C, 0x00730065}}));
       },
       not_a_library, false},
      {"a folder", [](const TempFolder& f) { fs::create_directory(f / "frMediaToolbar.dll.bak"); },
       kBackup + " is a folder, not a backup", false},
  };
#ifndef _WIN32
  const std::string link =
      kBackup + " is a symbolic link, and a backup is never read through a link";
  cases.push_back({"a link to a copy of the library",
                   [](const TempFolder& f) {
                     // The link leads to a good copy, so the refusal comes from the link and not
                     // from the content.
                     const fs::path copy = WriteDated(f, "copy", UnchangedLibrary());
                     fs::create_symlink(copy, f / "frMediaToolbar.dll.bak");
                   },
                   link, false});
  // A check that follows links would find nothing here. The expected message speaks of the link,
  // so the tool has to look at the entry itself and not at its target.
  cases.push_back(
      {"a dangling link",
       [](const TempFolder& f) { fs::create_symlink(f / "gone", f / "frMediaToolbar.dll.bak"); },
       link, false});
  cases.push_back({"a FIFO",
                   [](const TempFolder& f) {
                     // A failing ASSERT in a lambda leaves only the lambda, so the test would go
                     // on without this backup.
                     ASSERT_EQ(::mkfifo((f / "frMediaToolbar.dll.bak").c_str(), 0600), 0);
                   },
                   kBackup + " is a FIFO (named pipe), not a backup", false});
#endif
  return cases;
}

TEST(CliBackupRules, RestorePutsBackOnlyACopyOfTheLibraryAndForceOnlyAnotherBuild) {
  // The library is the one after an apply, so a true backup differs from it in applied words only.
  // The offsets in the table lie outside those words, and so hold here as well as in the apply
  // test, where the library is unchanged.
  const Bytes applied = AppliedLibrary();
  for (const BadBackup& c : BadBackups()) {
    SCOPED_TRACE(c.name);
    TempFolder folder;
    const fs::path library = WriteDated(folder, "frMediaToolbar.dll", applied);
    c.make(folder);
    const FolderSnapshot before = SnapshotOf(folder.path());

    const CliRun refused = RunTool({"restore", library.string()});
    EXPECT_EQ(refused.status, 1);
    EXPECT_EQ(refused.out, "");
    // The kind of entry is read from the wording of its problem: a folder and a FIFO end in ", not
    // a backup" and the links say "symbolic link". For these the tool says that there is no
    // backup, for the rest that the backup is not restored.
    const bool no_file = c.problem.find(", not a backup") != std::string::npos ||
                         c.problem.find("symbolic link") != std::string::npos;
    const std::string expected =
        no_file ? "there is no backup to restore: " + c.problem
                : "the backup is not restored: " + c.problem +
                      (c.forced_restores ? "; --force puts it back anyway" : "");
    EXPECT_EQ(refused.err, InFolder(testing::ErrorLine(expected), folder));
    EXPECT_TRUE(SnapshotOf(folder.path()) == before)
        << ::testing::PrintToString(NamesOf(SnapshotOf(folder.path())));

    const CliRun forced = RunTool({"restore", library.string(), "--force"});
    // An entry that cannot be forced gives the same message with --force as without, so that
    // message must not offer the flag.
    if (!c.forced_restores) {
      EXPECT_EQ(forced.status, 1);
      EXPECT_EQ(forced.err, refused.err);
      EXPECT_TRUE(SnapshotOf(folder.path()) == before);
    } else {
      EXPECT_EQ(forced.status, 0) << forced.err;
      EXPECT_EQ(forced.err, "");
      // The library takes the backup's exact bytes and the backup stays in place: restore copies
      // it and does not move it.
      EXPECT_EQ(ReadFile(library), ReadFile(folder / "frMediaToolbar.dll.bak"));
      EXPECT_EQ(folder.Names(),
                (std::vector<std::string>{"frMediaToolbar.dll", "frMediaToolbar.dll.bak"}));
    }
  }
}

// Even a backup that restore --force would accept is refused here, because apply leaves an
// existing backup as it is and the library's own bytes would then be stored in no file.
TEST(CliBackupRules, TheFirstApplyRefusesWhatWouldKeepTheLibraryNowhere) {
  for (const BadBackup& c : BadBackups()) {
    SCOPED_TRACE(c.name);
    TempFolder folder;
    const fs::path library = WriteDated(folder, "frMediaToolbar.dll", UnchangedLibrary());
    c.make(folder);
    const FolderSnapshot before = SnapshotOf(folder.path());
    const std::string message = InFolder(
        "slotwright-cli: " + c.problem +
            "; apply would keep no copy of the library as it is now, so nothing was written. "
            "Move " +
            kBackup + " away (apply then keeps the library there) or use --no-backup\n",
        folder);

    // A dry run predicts the refusal.
    for (const char* mode : {"", "--dry-run"}) {
      SCOPED_TRACE(mode);
      std::vector<std::string> arguments = {"apply", library.string(), "--uids", kUids};
      // An empty mode stands for plain apply and is left out, since it would otherwise be passed
      // on as an empty argument.
      if (*mode) arguments.push_back(mode);
      const CliRun refused = RunTool(arguments);
      EXPECT_EQ(refused.status, 1);
      EXPECT_EQ(refused.out, "");
      EXPECT_EQ(refused.err, message);
      EXPECT_TRUE(SnapshotOf(folder.path()) == before)
          << ::testing::PrintToString(NamesOf(SnapshotOf(folder.path())));
    }

    // The user may choose to keep no backup.
    const CliRun written = RunTool({"apply", library.string(), "--uids", kUids, "--no-backup"});
    EXPECT_EQ(written.status, 0) << written.err;
    // The bad backup lies beside this library and there is none in AppliedLibrary, yet the written
    // bytes must be the same.
    EXPECT_EQ(ReadFile(library), AppliedLibrary());
  }
}

#ifndef _WIN32
// What is no library file is refused before a read could wait on it or fill the memory.
TEST(CliBackupRules, AFifoOrAHugeFileIsRefusedAtOnceByEveryCommand) {
  struct Case {
    const char* name;
    std::function<void(const fs::path&)> make;
    std::string message;  // for PATH, the library's path
  };
  const Case cases[] = {
      {"a FIFO", [](const fs::path& path) { ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0); },
       "Cannot open file \"PATH\". The path names a FIFO (named pipe), not a file."},
      {"a sparse file of 300 MB",
       [](const fs::path& path) {
         // resize_file needs a file that exists, so an empty one is made first. It then grows to
         // 314,572,800 bytes without data being written.
         std::ofstream(path).close();
         fs::resize_file(path, 300u << 20);
       },
       "Cannot read file \"PATH\". The file is larger than 16 MiB, too large for this program."},
      {"one byte over 16 MiB",
       [](const fs::path& path) {
         std::ofstream(path).close();
         // 16u << 20 is 16,777,216 bytes, and the one added makes this the smallest size over the
         // limit.
         fs::resize_file(path, (16u << 20) + 1);
       },
       "Cannot read file \"PATH\". The file is larger than 16 MiB, too large for this program."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempFolder folder;
    const fs::path library = folder / "frMediaToolbar.dll";
    c.make(library);
    // With a good backup present, restore has something to put back, so its refusal comes from
    // what is at the library's path.
    WriteDated(folder, "frMediaToolbar.dll.bak", UnchangedLibrary());
    const FolderSnapshot before = SnapshotOf(folder.path());
    std::string message = c.message;
    message.replace(message.find("PATH"), 4, library.string());
    const std::vector<std::vector<std::string>> commands = {
        {"show", library.string()},
        {"apply", library.string(), "--uids", kUids},
        {"apply", library.string(), "--uids", kUids, "--dry-run"},
        {"check", library.string()},
        {"restore", library.string()},
    };
    // One folder serves all five commands, which works because each must leave it as the snapshot
    // shows it.
    for (const std::vector<std::string>& command : commands) {
      SCOPED_TRACE(::testing::PrintToString(command));
      const CliRun run = RunTool(command);
      EXPECT_EQ(run.status, 1);
      EXPECT_EQ(run.out, "");
      EXPECT_EQ(run.err, "slotwright-cli: " + message + "\n");
      EXPECT_TRUE(SnapshotOf(folder.path()) == before);
    }
  }
}
#endif

// There is no library to compare the backup with, and restore puts it back without --force.
TEST(CliBackupRules, RestoreMakesAMissingLibraryAgainFromItsBackup) {
  TempFolder folder;
  WriteDated(folder, "frMediaToolbar.dll.bak", UnchangedLibrary());
  const fs::path library = folder / "frMediaToolbar.dll";
  const CliRun run = RunTool({"restore", library.string()});
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(ReadFile(library), UnchangedLibrary());
  EXPECT_EQ(ReadFile(folder / "frMediaToolbar.dll.bak"), UnchangedLibrary());
}

// The shortest library's length, 6108 bytes, at the library and at its backup: at it, one byte
// below and one above.
TEST(CliBackupRules, TheShortestLibraryLengthAtEachEdge) {
  struct Case {
    const char* name;
    std::size_t library_size;  // the library, as an earlier apply left it
    std::size_t backup_size;   // a copy of the library before that apply
    int restored;              // restore's exit status
    int applied;               // apply's, with a backup beside the library
  };
  const Case cases[] = {
      {"both of exactly the shortest length", 6108, 6108, 0, 0},
      {"both one byte over it", 6109, 6109, 0, 0},
      // No library to keep: made again from the backup, while apply refuses it as too short.
      {"the library one byte short", 6107, 6108, 0, 1},
      {"the backup one byte short", 6108, 6107, 1, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Cuts one and the same fixture, so two files of different sizes agree up to the end of the
    // shorter one.
    auto cut = [](std::size_t size) {
      Bytes library = UnchangedLibrary(0x1A00);
      library.resize(size);
      return library;
    };
    Bytes library = cut(c.library_size);
    // The changed byte makes the library differ from its backup, so a restore that wrote nothing
    // would be noticed. The library of 6107 bytes differs by its length already.
    if (c.library_size >= 6108) library[0x5C0] ^= 0xFF;  // a slot word an apply wrote
    const Bytes backup = cut(c.backup_size);
    for (const char* command : {"restore", "apply"}) {
      SCOPED_TRACE(command);
      // Each command gets new files, because a restore that succeeds changes the library that
      // apply is to start from.
      TempFolder folder;
      const fs::path path = WriteDated(folder, "frMediaToolbar.dll", library);
      WriteDated(folder, "frMediaToolbar.dll.bak", backup);
      const CliRun run = std::string(command) == "restore"
                             ? RunTool({"restore", path.string()})
                             : RunTool({"apply", path.string(), "--uids", kUids});
      const int expected = std::string(command) == "restore" ? c.restored : c.applied;
      EXPECT_EQ(run.status, expected) << run.err;
      if (std::string(command) == "restore" && expected == 0) {
        EXPECT_EQ(ReadFile(path), backup);
      }
      // A refusal leaves the library as it was. After an apply that succeeds, only its status and
      // the backup are checked here.
      if (expected != 0) {
        EXPECT_EQ(ReadFile(path), library);
      }
      // Holds for each outcome: neither command writes to a backup that is already there.
      EXPECT_EQ(ReadFile(folder / "frMediaToolbar.dll.bak"), backup);
    }
  }
}

}  // namespace
}  // namespace slotwright
