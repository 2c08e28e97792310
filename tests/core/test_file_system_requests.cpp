// What each save asks of the file system: the library read again before it is written, the backup
// read without following a link, a new backup placed where nothing may be replaced, and the folder
// synced after every file put in place.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <tuple>
#include <vector>

#include "core/library_apply.h"
#include "core/library_backup.h"
#include "core/patch_script.h"
#include "core/window_width.h"
#include "tests/support/faulty_file_system.h"
#include "tests/support/library_fixture.h"
#include "tests/support/temp_folder.h"

namespace slotwright {
namespace {

using testing::FaultStep;
using testing::FaultyFileSystem;
using testing::TempFolder;
using testing::UnchangedLibrary;

const SlotTexts kUids = {"101F86E3", "10208A05", "2000FB1F", "AB07AA97", "0000000B"};

struct Requests {
  int library_reads;  // of the library, by any kind of read
  int not_linked_reads;
  int placings;  // no-replace placings
  int replacements;
  int folder_syncs;
  // Every member, bound by name: one added above must be listed here to compile.
  auto Fields() const {
    const auto& [reads, not_linked, placed, replaced, syncs] = *this;
    return std::tie(reads, not_linked, placed, replaced, syncs);
  }
  bool operator==(const Requests& other) const { return Fields() == other.Fields(); }
};

void PrintTo(const Requests& r, std::ostream* out) {
  *out << "{library reads " << r.library_reads << ", not-linked reads " << r.not_linked_reads
       << ", placings " << r.placings << ", replacements " << r.replacements << ", folder syncs "
       << r.folder_syncs << "}";
}

struct Case {
  const char* name;
  bool library_there;
  bool backup_there;
  // Runs the operation on the library in its folder.
  std::function<void(FileSystem&, const TempFolder&, const FilePath&)> run;
  Requests expected;
};

TEST(FileSystemRequests, EveryCommitRereadsPlacesWithoutReplacingAndSyncsTheFolder) {
  const auto apply = [](Backup backup) {
    return [backup](FileSystem& files, const TempFolder&, const FilePath& library) {
      CommitApply(files, PlanApply(files, library, kUids, {true, true}), backup);
    };
  };
  const auto restore = [](FileSystem& files, const TempFolder&, const FilePath& library) {
    CommitRestore(files, PlanRestore(files, library));
  };
  const Case cases[] = {
      {"the first apply, which keeps a backup",
       true,
       false,
       apply(Backup::kKeepFirst),
       {2, 0, 1, 1, 2}},
      {"an apply beside its backup", true, true, apply(Backup::kKeepFirst), {2, 2, 0, 1, 1}},
      {"an apply that keeps no backup", true, false, apply(Backup::kNone), {2, 0, 0, 1, 1}},
      {"a restore", true, true, restore, {2, 1, 0, 1, 1}},
      {"a restore of a missing library", false, true, restore, {0, 1, 0, 1, 1}},
      {"a patch script",
       false,
       false,
       [](FileSystem& files, const TempFolder& folder, const FilePath&) {
         (void)WritePatchScript(files, folder / "out.rmp", kUids, false);
       },
       {0, 0, 0, 1, 1}},
      {"the window's width",
       false,
       false,
       [](FileSystem& files, const TempFolder& folder, const FilePath&) {
         WriteWindowWidth(files, folder / "cfg.ini", 612);
       },
       {0, 0, 0, 1, 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempFolder folder;
    const FilePath library = folder / "frMediaToolbar.dll";
    // An applied library beside an unchanged backup: a restore has something to put back.
    Bytes applied = UnchangedLibrary();
    applied[0x5C0] ^= 0xFF;
    if (c.library_there)
      folder.Write("frMediaToolbar.dll", c.backup_there ? applied : UnchangedLibrary());
    if (c.backup_there) folder.Write("frMediaToolbar.dll.bak", UnchangedLibrary());
    FaultyFileSystem files(FaultStep::kNone);
    c.run(files, folder, library);
    EXPECT_EQ((Requests{files.ReadsOf(library), files.NotLinkedReads(),
                        files.Calls(FaultStep::kPlaceAsNew), files.Calls(FaultStep::kReplace),
                        files.Calls(FaultStep::kSyncFolder)}),
              c.expected);
  }
}

}  // namespace
}  // namespace slotwright
