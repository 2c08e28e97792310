// Real faults on real files: immutable and read-only files and folders, files removed, shrunk or
// replaced by a folder after loading, and a full file system. Each leaves everything as it was.
#include <fcntl.h>
#include <grp.h>
#include <gtest/gtest.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/errors.h"
#include "core/layout.h"
#include "core/library_backup.h"
#include "core/library_load.h"
#include "core/patch_script.h"
#include "core/window_width.h"
#include "tests/support/apply_in_one_call.h"
#include "tests/support/expected_script.h"
#include "tests/support/folder_snapshot.h"
#include "tests/support/library_fixture.h"
#include "tests/support/temp_folder.h"

namespace slotwright {
namespace {

namespace fs = std::filesystem;
using testing::ApplyToLibrary;
using testing::FolderSnapshot;
using testing::NamesOf;
using testing::ReadFile;
using testing::SnapshotOf;
using testing::TempFolder;
using testing::UnchangedLibrary;

// Serves as both user id and group id, in the chown calls and when a child process gives up root.
constexpr uid_t kNobody = 65534;
// One text for each of the five slots. The link test below spells out the same values as numbers
// and as script bytes, so a change here has to be made there too.
const SlotTexts kNewUids = {"101F86E3", "10208A05", "2000FB1F", "AB07AA97", "0000000B"};

// Built from the system's own text for the error, for example "Permission denied." for EACCES, so
// the expected messages follow the machine's wording.
std::string Reason(int error_number) { return std::string(std::strerror(error_number)) + "."; }

// Sets or clears the immutable flag, which stops root too; false where the file system has none.
bool SetImmutable(const fs::path& path, bool immutable) {
  // Reading access is enough to change the flags and also works on a folder. A path that no longer
  // exists ends in false, which the clean-up relies on.
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return false;
  int flags = 0;
  bool done = ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
  if (done) {
    // The flags are read first and only this one bit is changed, so the others the file system has
    // set stay as they were.
    flags = immutable ? (flags | FS_IMMUTABLE_FL) : (flags & ~FS_IMMUTABLE_FL);
    done = ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
  }
  ::close(fd);
  return done;
}

// A small tmpfs mounted on a folder for one test, unmounted afterwards.
class SmallFileSystem {
 public:
  // A refused mount does not throw: the folder is then an ordinary one, and the caller has to ask
  // mounted() before relying on the size limit.
  explicit SmallFileSystem(const fs::path& folder) : folder_(folder) {
    fs::create_directory(folder_);
    mounted_ = ::mount("tmpfs", folder_.c_str(), "tmpfs", 0, "size=64k") == 0;
    // Saved at once, because a later system call may overwrite errno.
    if (!mounted_) error_ = errno;
  }
  ~SmallFileSystem() {
    // MNT_DETACH takes the mount out of the folder tree even if something in it is still open, so
    // the folder can be removed afterwards.
    if (mounted_) ::umount2(folder_.c_str(), MNT_DETACH);
  }
  bool mounted() const { return mounted_; }
  int error() const { return error_; }

 private:
  fs::path folder_;
  bool mounted_ = false;
  // Stays 0 when the mount succeeded.
  int error_ = 0;
};

// Fills the file system holding `folder` with a file until no byte more fits.
void FillUp(const fs::path& folder) {
  // The filler stays in the folder. The fault runs before the snapshot is taken, so the file
  // counts as part of the state to be kept.
  const int fd = ::open((folder / "filler").c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0644);
  ASSERT_GE(fd, 0);
  const std::vector<char> block(4096, 'f');
  // Whole blocks fill the space quickly; a partly written block still counts as progress, and the
  // loop ends at the first write that stores nothing.
  while (::write(fd, block.data(), block.size()) > 0) {
  }
  // Single bytes then use up a remainder smaller than a block.
  while (::write(fd, block.data(), 1) > 0) {
  }
  ::close(fd);
}

// What a save ended in, as the user would see it.
std::string Outcome(const std::function<std::string()>& operation) {
  // Success and failure both become text, so a case compares one string whichever way the save
  // ended. Exceptions other than ReportedError pass through and fail the test.
  try {
    return operation();
  } catch (const ReportedError& error) {
    return error.what();
  }
}

// Runs `operation` in a child process as the unprivileged user, a member of `groups` besides its
// own, and returns its outcome.
std::string OutcomeAsNobody(const std::function<std::string()>& operation,
                            const std::vector<gid_t>& groups = {}) {
  // The child works on its own copy of the memory, so the result must come back as bytes through a
  // pipe. A failed test assertion inside `operation` would not reach the parent either; it has to
  // return text.
  int pipe_ends[2];
  if (::pipe(pipe_ends) != 0) return "no pipe";
  const pid_t child = ::fork();
  if (child == 0) {
    ::close(pipe_ends[0]);
    // Sent unchanged if any step of the change of user fails, so the caller sees a mismatch
    // instead of a result obtained as root.
    std::string outcome = "could not become the unprivileged user";
    // The order matters: groups and group id are set while the process is still root, since it may
    // no longer choose them once the user id is gone. All three ids of each kind are set, so there
    // is no way back.
    if (::setgroups(groups.size(), groups.data()) == 0 &&
        ::setresgid(kNobody, kNobody, kNobody) == 0 && ::setresuid(kNobody, kNobody, kNobody) == 0)
      outcome = Outcome(operation);
    // The child then leaves through _exit, which runs no destructors; otherwise it would remove
    // the temporary folder and the mount that the parent still uses.
    const ssize_t written = ::write(pipe_ends[1], outcome.data(), outcome.size());
    ::_exit(written == static_cast<ssize_t>(outcome.size()) ? 0 : 1);
  }
  ::close(pipe_ends[1]);
  std::string outcome;
  char buffer[512];
  // Reads until the child's end of the pipe is closed. The parent has closed its own copy of the
  // write end before this, or the loop would wait for ever.
  for (ssize_t got; (got = ::read(pipe_ends[0], buffer, sizeof buffer)) > 0;)
    outcome.append(buffer, static_cast<std::size_t>(got));
  ::close(pipe_ends[0]);
  int status = 0;
  ::waitpid(child, &status, 0);
  return outcome;
}

// Selects the file name, the content written beforehand and the save operation of a case.
enum class Target { kLibrary, kScript, kCfgIni };

// Where a case runs and what it needs of the machine.
enum class Need { kNothing, kImmutableFlag, kSmallFileSystem, kUnprivilegedUser };

// Handed to both the fault and the expected message, because the paths are known only once the
// temporary folder exists.
struct Scene {
  fs::path folder;  // the file's folder
  fs::path file;    // the library, the script or cfg.ini
};

// One row of the table: which file is saved, what is done to it, and the exact text that must come
// out.
struct RealFaultCase {
  const char* name;
  Target target;
  Need need;
  // Breaks the scene after the library was loaded (or before the script or cfg.ini is written).
  std::function<void(const Scene&)> fault;
  // The message the user sees.
  std::function<std::string(const Scene&)> message;
};

// Expected when the existing library cannot be opened. The text comes from the program's own error
// class, so the cases check which error is raised and with which reason.
std::string LibraryOpenError(const Scene& scene, int error) {
  return FileOpenError(scene.file, Reason(error)).what();
}
// Expected when the library could be opened but the new content did not fit.
std::string LibraryWriteError(const Scene& scene, int error) {
  return FileWriteError(scene.file, Reason(error)).what();
}
// For the script one error covers refused, missing, taken and full alike; only the reason differs.
std::string ScriptError(const Scene& scene, int error) {
  return FileCreateError(scene.file, Reason(error)).what();
}
// No temporary file could be made beside the file: the message names the folder.
std::string LibraryFolderError(const Scene& scene, int error) {
  // Written out in full here, for example: Cannot write file "…". Permission denied. The folder
  // "…" cannot be written to.
  return "Cannot write file \"" + scene.file.string() + "\". " + Reason(error) + " The folder \"" +
         scene.folder.string() + "\" cannot be written to.";
}
std::string ScriptFolderError(const Scene& scene, int error) {
  return "Cannot create file \"" + scene.file.string() + "\". " + Reason(error) + " The folder \"" +
         scene.folder.string() + "\" cannot be written to.";
}
// This message carries no system reason, so all cfg.ini cases expect the same text apart from the
// path.
std::string CfgError(const Scene& scene) { return IniWriteError(scene.file).what(); }

// A marker of this test, not a message of the program: a library that is too short is reported by
// a returned refusal, which the operation below turns into this text.
const char* const kTooShort = "the library is too short";

// An assertion needs a function returning void, which is why the flag is set through this helper
// in the table's lambdas.
void Immutable(const fs::path& path) { ASSERT_TRUE(SetImmutable(path, true)) << path; }

std::vector<RealFaultCase> RealFaultCases() {
  using S = const Scene&;
  // Permission bits do not hold root back, so those cases need the unprivileged user and expect
  // EACCES, while the immutable flag gives EPERM. A closed folder leaves the file itself writable
  // but stops a new file beside it, hence the messages that name the folder. Truncation to one
  // byte under the minimum and to zero bytes are refusals, not errors.
  return {
      // The library, after it was loaded.
      {"library immutable", Target::kLibrary, Need::kImmutableFlag, [](S s) { Immutable(s.file); },
       [](S s) { return LibraryOpenError(s, EPERM); }},
      {"library read-only, unprivileged user", Target::kLibrary, Need::kUnprivilegedUser,
       [](S s) { fs::permissions(s.file, fs::perms(0444)); },
       [](S s) { return LibraryOpenError(s, EACCES); }},
      {"library's folder immutable", Target::kLibrary, Need::kImmutableFlag,
       [](S s) { Immutable(s.folder); }, [](S s) { return LibraryFolderError(s, EPERM); }},
      {"library's folder read-only, unprivileged user", Target::kLibrary, Need::kUnprivilegedUser,
       [](S s) { fs::permissions(s.folder, fs::perms(0555)); },
       [](S s) { return LibraryFolderError(s, EACCES); }},
      {"library removed", Target::kLibrary, Need::kNothing, [](S s) { fs::remove(s.file); },
       [](S s) { return LibraryOpenError(s, ENOENT); }},
      {"library truncated", Target::kLibrary, Need::kNothing,
       [](S s) { fs::resize_file(s.file, MinimumLibrarySize() - 1); },
       [](S) { return std::string(kTooShort); }},
      {"library emptied", Target::kLibrary, Need::kNothing, [](S s) { fs::resize_file(s.file, 0); },
       [](S) { return std::string(kTooShort); }},
      {"library replaced by a folder", Target::kLibrary, Need::kNothing,
       [](S s) {
         // The file has to go first, since a folder cannot be created under a name in use. Opening
         // the folder for writing then gives EISDIR.
         fs::remove(s.file);
         fs::create_directory(s.file);
       },
       [](S s) { return LibraryOpenError(s, EISDIR); }},
      {"library on a full file system", Target::kLibrary, Need::kSmallFileSystem,
       [](S s) { FillUp(s.folder); }, [](S s) { return LibraryWriteError(s, ENOSPC); }},
      // The patch script: an old one is there unless the case removes it.
      {"script immutable", Target::kScript, Need::kImmutableFlag, [](S s) { Immutable(s.file); },
       [](S s) { return ScriptError(s, EPERM); }},
      {"script read-only, unprivileged user", Target::kScript, Need::kUnprivilegedUser,
       [](S s) { fs::permissions(s.file, fs::perms(0444)); },
       [](S s) { return ScriptError(s, EACCES); }},
      {"script's folder immutable", Target::kScript, Need::kImmutableFlag,
       [](S s) { Immutable(s.folder); }, [](S s) { return ScriptFolderError(s, EPERM); }},
      {"script's folder read-only, unprivileged user", Target::kScript, Need::kUnprivilegedUser,
       [](S s) {
         // With the old script gone, the save has to create a file, and mode 0555 lets the user
         // enter the folder but not add to it.
         fs::remove(s.file);
         fs::permissions(s.folder, fs::perms(0555));
       },
       [](S s) { return ScriptFolderError(s, EACCES); }},
      {"script's folder removed", Target::kScript, Need::kNothing,
       [](S s) { fs::remove_all(s.folder); }, [](S s) { return ScriptError(s, ENOENT); }},
      {"script's name taken by a folder", Target::kScript, Need::kNothing,
       [](S s) {
         // Same replacement as for the library, but the script's error says that the file cannot
         // be created.
         fs::remove(s.file);
         fs::create_directory(s.file);
       },
       [](S s) { return ScriptError(s, EISDIR); }},
      {"script on a full file system", Target::kScript, Need::kSmallFileSystem,
       [](S s) { FillUp(s.folder); }, [](S s) { return ScriptError(s, ENOSPC); }},
      // cfg.ini.
      {"cfg.ini immutable", Target::kCfgIni, Need::kImmutableFlag, [](S s) { Immutable(s.file); },
       CfgError},
      {"cfg.ini read-only, unprivileged user", Target::kCfgIni, Need::kUnprivilegedUser,
       [](S s) { fs::permissions(s.file, fs::perms(0444)); }, CfgError},
      {"cfg.ini's folder immutable", Target::kCfgIni, Need::kImmutableFlag,
       [](S s) { Immutable(s.folder); }, CfgError},
      {"cfg.ini's folder removed", Target::kCfgIni, Need::kNothing,
       [](S s) { fs::remove_all(s.folder); }, CfgError},
      {"cfg.ini replaced by a folder", Target::kCfgIni, Need::kNothing,
       [](S s) {
         // The folder must still be there afterwards, as the snapshot comparison in the test
         // checks.
         fs::remove(s.file);
         fs::create_directory(s.file);
       },
       CfgError},
      {"cfg.ini on a full file system", Target::kCfgIni, Need::kSmallFileSystem,
       [](S s) { FillUp(s.folder); }, CfgError},
  };
}

// Test output names a case by its name, not by its bytes.
void PrintTo(const RealFaultCase& c, std::ostream* out) { *out << c.name; }

// The switch has no default and cfg.ini is returned after it, so every path through the function
// ends in a name.
const char* FileName(Target target) {
  switch (target) {
    case Target::kLibrary:
      return "frMediaToolbar.dll";
    case Target::kScript:
      return "Mediabar MOD.rmp";
    case Target::kCfgIni:
      break;
  }
  return "cfg.ini";
}

// The old content differs from what a save would write: 700 letters instead of a script, and width
// 400 instead of 612. A save that went through by mistake would therefore show.
Bytes ContentBefore(Target target) {
  if (target == Target::kLibrary) return UnchangedLibrary();
  const std::string text =
      target == Target::kScript ? std::string(700, 's') : "[Window]\r\nWidth=400\r\n";
  return Bytes(text.begin(), text.end());
}

// Why a case cannot run on this machine, or nothing.
std::string MissingNeed(Need need, const fs::path& probe_folder) {
  // An empty string means the case can run; anything else becomes the reason for skipping it. Each
  // need is tried out for real, because being root does not guarantee the right in a container.
  switch (need) {
    case Need::kNothing:
      return "";
    case Need::kUnprivilegedUser:
      // As root the case drops to the unprivileged user; otherwise it already is one.
      if (::geteuid() == 0 && OutcomeAsNobody([] { return std::string("ok"); }) != "ok")
        return "changing to the unprivileged user was refused";
      return "";
    case Need::kImmutableFlag: {
      if (::geteuid() != 0) return "setting the immutable flag needs root";
      // Probed inside the test's own temporary folder, since support for the flag depends on the
      // file system that holds it.
      const fs::path probe = probe_folder / "immutable-probe";
      { std::ofstream(probe).put('x'); }
      const bool supported = SetImmutable(probe, true);
      // Cleared before the removal, because an immutable file cannot be deleted.
      SetImmutable(probe, false);
      fs::remove(probe);
      return supported ? ""
                       : "setting the immutable flag was refused (no such flag in this file "
                         "system, or no capability to set it)";
    }
    case Need::kSmallFileSystem: {
      const fs::path mount_point = probe_folder / "mount-probe";
      std::string missing;
      {
        // The inner block ends the trial mount before the mount point is removed below.
        SmallFileSystem small(mount_point);
        if (!small.mounted())
          missing = "mounting a small tmpfs was refused (" + Reason(small.error()) + ")";
      }
      fs::remove(mount_point);
      return missing;
    }
  }
  // Reached by none of the listed needs; it only gives the function a value after the switch.
  return "";
}

// Clears the immutable flags a case set, so that its folder can be removed.
struct ImmutableFlagsCleared {
  // A reference, not a copy: the object is made before scene.file is filled in, and the destructor
  // must see the final path.
  const Scene& scene;
  // Runs for every case, also where no flag was set or the file is gone; SetImmutable then returns
  // false and the result is ignored.
  ~ImmutableFlagsCleared() {
    SetImmutable(scene.folder, false);
    SetImmutable(scene.file, false);
  }
};

class RealFaults : public ::testing::TestWithParam<RealFaultCase> {};

TEST_P(RealFaults, NothingChangesAndTheUserSeesTheSystemsReason) {
  const RealFaultCase& c = GetParam();
  TempFolder root;
  const std::string missing = MissingNeed(c.need, root.path());
  if (!missing.empty()) GTEST_SKIP() << missing;
  // Declared after the root folder and before the flag clearing. Destruction runs backwards: flags
  // are cleared, then the file system is unmounted, then the temporary folder is removed.
  std::unique_ptr<SmallFileSystem> small;
  Scene scene{root / "files", {}};
  if (c.need == Need::kSmallFileSystem) {
    // Mounted before the file is written, since a later mount would hide it. The constructor makes
    // the folder itself, so only the other branch creates one.
    small = std::make_unique<SmallFileSystem>(scene.folder);
    ASSERT_TRUE(small->mounted());
  } else {
    fs::create_directory(scene.folder);
  }
  const ImmutableFlagsCleared clear_afterwards{scene};
  scene.file = root.Write(std::string("files/") + FileName(c.target), ContentBefore(c.target));
  // Two days old, so a save that rewrote the file, even with the same bytes, would give it a
  // clearly different time.
  fs::last_write_time(scene.file, fs::file_time_type::clock::now() - std::chrono::hours(48));
  // Only a root process has to switch user for the operation; any other already is unprivileged
  // and runs it directly.
  const bool unprivileged = c.need == Need::kUnprivilegedUser && ::geteuid() == 0;
  if (unprivileged) {
    // Folder and file are given to the user who will save, so the refusal comes from the
    // permission bits and not from foreign ownership.
    ASSERT_EQ(::chown(scene.folder.c_str(), kNobody, kNobody), 0);
    ASSERT_EQ(::chown(scene.file.c_str(), kNobody, kNobody), 0);
  }

  std::function<std::string()> operation;
  if (c.target == Target::kLibrary) {
    // The library must load without refusal while it is still whole, so that what follows is due
    // to the fault alone.
    const LoadResult loaded = LoadToolbarLibrary(SystemFileSystem(), scene.file);
    ASSERT_FALSE(loaded.refusal);
    // Prepared before the fault but run after it. Returning "applied" or "written" means the save
    // went through, which matches no expected message.
    operation = [&scene] {
      const std::optional<RefusalKind> refused =
          ApplyToLibrary(SystemFileSystem(), scene.file, kNewUids, {true, true});
      return std::string(refused == RefusalKind::kFileTooShort ? kTooShort : "applied");
    };
  } else if (c.target == Target::kScript) {
    operation = [&scene] {
      (void)WritePatchScript(SystemFileSystem(), scene.file, kNewUids, true);
      return std::string("written");
    };
  } else {
    operation = [&scene] {
      WriteWindowWidth(SystemFileSystem(), scene.file, 612);
      return std::string("written");
    };
  }

  c.fault(scene);
  // Taken after the fault, so the damage itself, such as a filler file or a shortened library,
  // belongs to the state that must stay.
  const FolderSnapshot before = SnapshotOf(scene.folder);
  const std::string outcome = unprivileged ? OutcomeAsNobody(operation) : Outcome(operation);
  EXPECT_EQ(outcome, c.message(scene));
  EXPECT_TRUE(SnapshotOf(scene.folder) == before);
}

INSTANTIATE_TEST_SUITE_P(OnRealFiles, RealFaults, ::testing::ValuesIn(RealFaultCases()),
                         [](const ::testing::TestParamInfo<RealFaultCase>& info) {
                           // GoogleTest allows only letters, digits and underscores in these
                           // names, so blanks and punctuation are dropped: "cfg.ini immutable"
                           // becomes "cfginiimmutable". Case names must still differ after that.
                           std::string name;
                           for (const char* p = info.param.name; *p; ++p)
                             if (std::isalnum(static_cast<unsigned char>(*p))) name += *p;
                           return name;
                         });

// --- a file that opens but cannot be read -----------------------------------------------------

TEST(RealFiles, AFileThatOpensButCannotBeReadGivesTheReadErrorAndApplyWritesNothing) {
  // The process's own memory file opens as a regular file, and reading it from offset 0, which no
  // mapping covers, fails.
  TempFolder folder;
  const fs::path library = folder / "frMediaToolbar.dll";
  // A link gives the special file the library's name inside the temporary folder.
  fs::create_symlink("/proc/self/mem", library);
  const std::string expected = FileReadError(library, Reason(EIO)).what();
  EXPECT_EQ(Outcome([&] {
              LoadToolbarLibrary(SystemFileSystem(), library);
              return std::string("loaded");
            }),
            expected);
  // Apply reads the library itself, so it meets the same error, and it must do so before it writes
  // anything.
  EXPECT_EQ(Outcome([&] {
              ApplyToLibrary(SystemFileSystem(), library, kNewUids, {true, true});
              return std::string("applied");
            }),
            expected);
  // Neither a backup nor a temporary file may be left beside the link.
  EXPECT_EQ(folder.Names(), std::vector<std::string>{"frMediaToolbar.dll"});
  EXPECT_TRUE(fs::is_symlink(library));
}

// --- the success path -------------------------------------------------------------------------

TEST(RealFiles, ApplyKeepsTheLibrarysModeAndOwnerAndASecondApplyGivesTheSameFile) {
  for (const fs::perms mode :
       {fs::perms(0644), fs::perms(0600), fs::perms(0640), fs::perms(0755), fs::perms(0604)}) {
    SCOPED_TRACE(static_cast<int>(mode));
    TempFolder folder;
    const fs::path library = folder.Write("frMediaToolbar.dll", UnchangedLibrary());
    fs::permissions(library, mode);
    // Only root may give a file to another user. Without root the file keeps the test's own owner
    // and the comparison still holds.
    const bool can_give_away = ::geteuid() == 0;
    if (can_give_away) {
      ASSERT_EQ(::chown(library.c_str(), kNobody, kNobody), 0);
    }
    struct stat before {};
    ASSERT_EQ(::stat(library.c_str(), &before), 0);

    ASSERT_EQ(ApplyToLibrary(SystemFileSystem(), library, kNewUids, {true, true}), std::nullopt);
    // Kept to compare with the result of the second apply.
    const Bytes first = ReadFile(library);
    ASSERT_EQ(ApplyToLibrary(SystemFileSystem(), library, kNewUids, {true, true}), std::nullopt);

    struct stat after {};
    ASSERT_EQ(::stat(library.c_str(), &after), 0);
    EXPECT_EQ(after.st_mode, before.st_mode);
    EXPECT_EQ(after.st_uid, before.st_uid);
    EXPECT_EQ(after.st_gid, before.st_gid);
    // Rules out an apply that does nothing, which would make the comparison of the two results
    // pass for the wrong reason.
    EXPECT_NE(first, UnchangedLibrary());
    EXPECT_EQ(ReadFile(library), first);
    EXPECT_EQ(folder.Names(), std::vector<std::string>{"frMediaToolbar.dll"});
  }
}

// The backup is made with the library's mode and owner from the start, whatever the process's
// mask takes away from a new file.
TEST(RealFiles, TheBackupHasTheLibrarysModeAndOwner) {
  struct Case {
    mode_t library_mode;
    mode_t mask;
  };
  // The masks err in both directions. Under 022 a plainly created file would get 0644, too open
  // for a 0600 library; under 077 a library of 0644 would come out as 0600, too closed.
  const Case cases[] = {
      {0600, 022}, {0640, 022}, {0644, 077}, {0604, 022}, {0755, 027}, {0660, 002},
  };
  for (const Case& c : cases) {
    // The modes appear in decimal here: 0600 reads as 384 and 022 as 18.
    SCOPED_TRACE(std::to_string(c.library_mode) + " under the mask " + std::to_string(c.mask));
    TempFolder folder;
    const fs::path library = folder.Write("frMediaToolbar.dll", UnchangedLibrary());
    // chmod ignores the mask, so the library has exactly the mode of the case.
    ASSERT_EQ(::chmod(library.c_str(), c.library_mode), 0);
    if (::geteuid() == 0) {
      ASSERT_EQ(::chown(library.c_str(), kNobody, kNobody), 0);
    }
    struct stat before {};
    ASSERT_EQ(::stat(library.c_str(), &before), 0);

    // The mask belongs to the whole process, so it is set only around plan and commit and put back
    // before the results are examined.
    const mode_t previous_mask = ::umask(c.mask);
    const ApplyPlan plan = PlanApply(SystemFileSystem(), library, kNewUids, {true, true});
    ASSERT_FALSE(plan.refusal);
    // Committing with kKeepFirst is what makes the .bak file; the plan alone is checked only for a
    // refusal.
    CommitApply(SystemFileSystem(), plan, Backup::kKeepFirst);
    ::umask(previous_mask);

    struct stat backup {};
    ASSERT_EQ(::stat((folder / "frMediaToolbar.dll.bak").c_str(), &backup), 0);
    EXPECT_EQ(backup.st_mode, before.st_mode);
    EXPECT_EQ(backup.st_uid, before.st_uid);
    EXPECT_EQ(backup.st_gid, before.st_gid);
    // The backup holds the library as it was before the new values went in.
    EXPECT_EQ(ReadFile(folder / "frMediaToolbar.dll.bak"), UnchangedLibrary());
  }
}

// A member of the library's group, who may write it but not give a file its owner, keeps the
// group on the library and on its backup.
TEST(RealFiles, ApplyByAMemberOfTheLibrarysGroupKeepsTheGroup) {
  if (::geteuid() != 0) GTEST_SKIP() << "playing a member of another group needs root";
  const gid_t group = 100;  // not the unprivileged user's own group
  TempFolder folder;
  // The unprivileged user must be able to create the backup and any temporary file beside the
  // library.
  fs::permissions(folder.path(), fs::perms(0777));
  const fs::path library = folder.Write("frMediaToolbar.dll", UnchangedLibrary());
  // Root stays the owner, so the user's right to write comes only from the group, with mode 0664.
  ASSERT_EQ(::chown(library.c_str(), 0, group), 0);
  ASSERT_EQ(::chmod(library.c_str(), 0664), 0);

  const std::string outcome = OutcomeAsNobody(
      [&] {
        const ApplyPlan plan = PlanApply(SystemFileSystem(), library, kNewUids, {true, true});
        CommitApply(SystemFileSystem(), plan, Backup::kKeepFirst);
        return std::string("applied");
      },
      {group});
  ASSERT_EQ(outcome, "applied");
  // A file the child creates would normally get the child's own group, 65534, so finding 100 shows
  // that the group was carried over. The owner is not compared, since this user cannot give files
  // to root.
  for (const fs::path& file : {library, folder / "frMediaToolbar.dll.bak"}) {
    SCOPED_TRACE(file.filename().string());
    struct stat after {};
    ASSERT_EQ(::stat(file.c_str(), &after), 0);
    EXPECT_EQ(after.st_gid, group);
    // The mask 07777 removes the file type and leaves the permission bits.
    EXPECT_EQ(after.st_mode & 07777, 0664u);
  }
  EXPECT_EQ(ReadFile(folder / "frMediaToolbar.dll.bak"), UnchangedLibrary());
}

// A library restore makes again, where none is left, has its backup's mode, whatever the
// process's mask takes away from a new file.
TEST(RealFiles, ALibraryMadeAgainByRestoreHasTheBackupsMode) {
  struct Case {
    mode_t backup_mode;
    mode_t mask;
  };
  // Again both directions: 0600 under 022 must not become 0644, and 0644 under 077 must not shrink
  // to 0600.
  const Case cases[] = {{0600, 022}, {0640, 022}, {0660, 002}, {0644, 077}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.backup_mode) + " under the mask " + std::to_string(c.mask));
    TempFolder folder;
    // Only the backup is written, so restore has no library whose mode it could take over.
    const fs::path backup = folder.Write("frMediaToolbar.dll.bak", UnchangedLibrary());
    ASSERT_EQ(::chmod(backup.c_str(), c.backup_mode), 0);

    // Set after the backup has its mode and put back right after the restore, so only the restore
    // runs under it.
    const mode_t previous_mask = ::umask(c.mask);
    const RestoreStatus status =
        RestoreFromBackup(SystemFileSystem(), folder / "frMediaToolbar.dll");
    ::umask(previous_mask);

    ASSERT_EQ(status, RestoreStatus::kRestored);
    struct stat made {};
    ASSERT_EQ(::stat((folder / "frMediaToolbar.dll").c_str(), &made), 0);
    EXPECT_EQ(made.st_mode & 07777, c.backup_mode);
    EXPECT_EQ(ReadFile(folder / "frMediaToolbar.dll"), UnchangedLibrary());
  }
}

// A save through a symbolic link writes the file the link names and leaves the link a link, however
// the link is made.
TEST(RealFiles, SavingThroughALinkChangesTheLinkedFileAndKeepsTheLink) {
  enum class Link { kAbsolute, kRelative, kToALink };
  // The last field of each SnR line holds the five new values with the lowest byte first: 101F86E3
  // becomes E3861F10. The second line has them in slot order, the first in the order 1, 5, 2, 4,
  // 3.
  const std::string script =
      std::string(testing::kExpectedScriptStart) +
      "SnR:sys\\bin\\frMediaToolbar.dll:C3722010C772FFEFA007E1FFE121F9FF8F9526F0:"
      "E3861F100B000000058A201097AA07AB1FFB0020\r\n"
      "SnR:sys\\bin\\frMediaToolbar.dll:C372201099851F1053BB0020E2502710398D0010:"
      "E3861F10058A20101FFB002097AA07AB0B000000\r\n" +
      testing::kExpectedLabelLine;
  auto names_in = [](const fs::path& folder) { return NamesOf(SnapshotOf(folder)); };
  for (Target target : {Target::kLibrary, Target::kScript, Target::kCfgIni}) {
    for (Link link_kind : {Link::kAbsolute, Link::kRelative, Link::kToALink}) {
      const std::string name = FileName(target);
      SCOPED_TRACE(name + ", link kind " + std::to_string(static_cast<int>(link_kind)));
      TempFolder root;
      fs::create_directory(root / "real");
      fs::create_directory(root / "links");
      const fs::path real = root.Write("real/" + name, ContentBefore(target));
      const fs::path link = root / "links" / name;
      // All names the links folder may hold in the end; the chained case adds its middle link.
      std::vector<std::string> link_names = {name};
      switch (link_kind) {
        case Link::kAbsolute:
          fs::create_symlink(real, link);
          break;
        case Link::kRelative:
          // A relative link is resolved from the folder it lies in, not from the current folder,
          // so the path goes up out of "links" first.
          fs::create_symlink(fs::path("..") / "real" / name, link);
          break;
        case Link::kToALink:
          // Two steps to follow: the outer link names "middle" in its own folder, and that one
          // names the real file. Stopping after one step would overwrite the middle link.
          fs::create_symlink(real, root / "links" / "middle");
          fs::create_symlink("middle", link);
          link_names.push_back("middle");
          break;
      }
      // Remembered so that a link made anew with a different target text would be noticed.
      const fs::path link_text = fs::read_symlink(link);

      if (target == Target::kLibrary) {
        ASSERT_EQ(ApplyToLibrary(SystemFileSystem(), link, kNewUids, {true, true}), std::nullopt);
        // The same five values as kNewUids, here as numbers, checked in the real file and not
        // through the link.
        EXPECT_TRUE(testing::IsAppliedTo(ReadFile(real), UnchangedLibrary(),
                                         {0x101F86E3, 0x10208A05, 0x2000FB1F, 0xAB07AA97, 0xB},
                                         true, true));
      } else if (target == Target::kScript) {
        ASSERT_EQ(WritePatchScript(SystemFileSystem(), link, kNewUids, true), std::nullopt);
        EXPECT_EQ(ReadFile(real), Bytes(script.begin(), script.end()));
      } else {
        WriteWindowWidth(SystemFileSystem(), link, 612);
        const std::string cfg_ini = "[Window]\r\nWidth=612\r\n";
        EXPECT_EQ(ReadFile(real), Bytes(cfg_ini.begin(), cfg_ini.end()));
      }
      EXPECT_TRUE(fs::is_symlink(link));
      EXPECT_EQ(fs::read_symlink(link), link_text);
      // The lists are compared element by element, so the expected names are put in sorted order.
      std::sort(link_names.begin(), link_names.end());
      EXPECT_EQ(names_in(root / "links"), link_names);
      // The real file's folder must hold just that file, so no temporary file is left there
      // either.
      EXPECT_EQ(names_in(root / "real"), std::vector<std::string>{name});
    }
  }
}

}  // namespace
}  // namespace slotwright
