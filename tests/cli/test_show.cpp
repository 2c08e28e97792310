// slotwright-cli show: the slots, captions, icons, layout and code state of a library, as text and
// as JSON.
#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <string>

#include "core/layout.h"
#include "tests/cli/cli_runner.h"
#include "tests/cli/cli_test_support.h"
#include "tests/support/library_fixture.h"
#include "tests/support/temp_folder.h"

namespace slotwright {
namespace {

using testing::Applied;
using testing::CliRun;
using testing::ExpectedShow;
using testing::ReadFile;
using testing::RunTool;
using testing::TempFolder;
using testing::UnchangedLibrary;
using testing::WithWord;
using testing::WriteLibrary;

// Runs show on libraries built in memory and compares its plain and JSON output with texts made
// from one expected state per case. The second test closes the circle: UidsOfShown picks the UIDs
// out of the printed text, and apply takes them back as its --uids argument. What show prints must
// therefore be valid input for apply and lose no digit.
struct ShowCase {
  const char* name;
  Bytes library;
  ExpectedShow shown;
};

TEST(CliShow, PrintsTheLoadedStatePlainAndAsJson) {
  // The flags stand for the mbm icons and then for captions off. The last test shows the order,
  // where {true, false} matches a run with --mbm-icons alone.
  const Bytes all_mbm = Applied(testing::kNewUidWords, {true, true});
  const std::array<std::string, kSlotCount> new_slots = {"101F86E3", "20009A9A", "0000000B",
                                                         "AB07AA97", "10281234"};
  // A default ExpectedShow describes the unchanged library, and each case overrides only what its
  // change affects. Setting one signature word back to its mif value leaves a mix, so the icons
  // become "other" and the layout "unknown". The code state is "patched" only with both code lines
  // changed and "unknown" with one, and in neither case does it affect the layout.
  const ShowCase cases[] = {
      {"unchanged library", UnchangedLibrary(), ExpectedShow()},
      {"applied with both options", all_mbm,
       ExpectedShow().Slots(new_slots).Captions("off").Icons("mbm")},
      {"label word neither value", WithWord(UnchangedLibrary(), kLabelWordOffset, 0),
       ExpectedShow().Captions("unknown").Layout("unknown")},
      {"last signature word missing",
       WithWord(all_mbm, kIconBlock[kIconSignatureRows[3]].offset,
                kIconBlock[kIconSignatureRows[3]].mif_icons),
       ExpectedShow().Slots(new_slots).Captions("off").Icons("other").Layout("unknown")},
      {"code changed by the patch script",
       testing::WithCodeLine6Patched(testing::WithCodeLine5Patched(UnchangedLibrary())),
       ExpectedShow().Code("patched")},
      {"one code change made, the other not", testing::WithCodeLine5Patched(all_mbm),
       ExpectedShow().Slots(new_slots).Captions("off").Icons("mbm").Code("unknown")},
  };
  for (const ShowCase& c : cases) {
    SCOPED_TRACE(c.name);
    TempFolder folder;
    const std::filesystem::path library = WriteLibrary(folder, c.library);
    const CliRun plain = RunTool({"show", library.string()});
    EXPECT_EQ(plain.status, 0) << plain.err;
    EXPECT_EQ(plain.out, ShowText(c.shown));
    EXPECT_EQ(plain.err, "");
    const CliRun json = RunTool({"show", library.string(), "--json"});
    EXPECT_EQ(json.status, 0) << json.err;
    EXPECT_EQ(json.out, ShowJson(c.shown));
  }
}

// The UIDs of show's lines "slot1 ..." to "slot5 ...", as apply --uids takes them.
std::string UidsOfShown(const std::string& shown) {
  std::string uids;
  std::size_t line_start = 0;
  // Relies on the slot lines coming first in the text, in slot order and with nothing between
  // them.
  for (int slot = 1; slot <= kSlotCount; ++slot) {
    const std::string prefix = "slot" + std::to_string(slot) + " ";
    EXPECT_EQ(shown.compare(line_start, prefix.size(), prefix), 0) << shown;
    // For "slot1 0000000B" the prefix has 6 characters and the line ends at 14, so 14 - 0 - 6 = 8
    // characters are taken as the UID.
    const std::size_t line_end = shown.find('\n', line_start);
    uids += (slot == 1 ? "" : ",") +
            shown.substr(line_start + prefix.size(), line_end - line_start - prefix.size());
    line_start = line_end + 1;
  }
  return uids;
}

TEST(CliShow, ItsUidsFeedApply) {
  // UIDs with leading zeros, which the window shows without them.
  const std::array<std::uint32_t, kSlotCount> uids = {0xB, 0x00A0000F, 0x1, 0x0, 0x0FFFFFFF};
  TempFolder from_folder;
  const std::filesystem::path from = WriteLibrary(from_folder, Applied(uids, {true, false}));
  const CliRun shown = RunTool({"show", from.string()});
  ASSERT_EQ(shown.status, 0) << shown.err;
  const std::string shown_uids = UidsOfShown(shown.out);
  // Each UID is padded to eight digits, even 0. The patch tests show --uids refusing a UID of
  // seven digits, so without the padding this text could not be fed back.
  EXPECT_EQ(shown_uids, "0000000B,00A0000F,00000001,00000000,0FFFFFFF");

  // Fed back, they change nothing in their own library and give another the same slots.
  const CliRun again =
      RunTool({"apply", from.string(), "--uids", shown_uids, "--mbm-icons", "--dry-run"});
  EXPECT_EQ(again.status, 0) << again.err;
  // An empty output means that the dry run found nothing to change. --mbm-icons is repeated so
  // that the run asks for the state the library already has.
  EXPECT_EQ(again.out, "");
  TempFolder to_folder;
  const std::filesystem::path to = WriteLibrary(to_folder, UnchangedLibrary());
  const CliRun applied = RunTool({"apply", to.string(), "--uids", shown_uids, "--mbm-icons"});
  EXPECT_EQ(applied.status, 0) << applied.err;
  // Whole files are compared, so the icons and every byte outside the slots must match as well.
  EXPECT_EQ(ReadFile(to), ReadFile(from));
}

}  // namespace
}  // namespace slotwright
