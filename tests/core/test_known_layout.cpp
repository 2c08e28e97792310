// The layout check before Apply writes: the label word and the icon signature, and what Apply does
// with a library of another layout.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "core/known_layout.h"
#include "core/word_access.h"
#include "tests/support/apply_in_one_call.h"
#include "tests/support/faulty_file_system.h"
#include "tests/support/library_fixture.h"
#include "tests/support/temp_folder.h"

namespace slotwright {
namespace {

using testing::ApplyToLibrary;
using testing::ReadFile;
using testing::TempFolder;

// The label word and the four icon-signature words, typed from the library's layout.
constexpr std::uint32_t kLabelOffset = 0xC4C;
// These two values count as a known label word. The cases below try others, down to 0x00100008,
// which is just one above kCaptionsOn, and each must be unknown.
constexpr std::uint32_t kCaptionsOn = 0x00100007;
constexpr std::uint32_t kCaptionsOff = 0x0010002F;
// Parallel to the two signature arrays: word i of a signature lies at offset i of this list. The
// last word ends at 0x1794, inside the 0x1800 bytes of the test library.
constexpr std::array<std::uint32_t, 4> kSignatureOffsets = {0xC38, 0xC9C, 0x172C, 0x1790};
// The two signatures differ at all four positions. The mixed cases below depend on this: where
// both had the same word, swapping it would change nothing and the signature would still be known.
constexpr std::array<std::uint32_t, 4> kMbmSignature = {0x46C0EAE8, 0x20009A9A, 0x0072005C,
                                                        0x0000000B};
constexpr std::array<std::uint32_t, 4> kMifSignature = {0xA80EEAE8, 0x20009A93, 0x00730065,
                                                        0x00001F7C};
// Equal to none of the label or signature words above, so putting it in place of any of them makes
// that part unknown.
constexpr std::uint32_t kOtherCode = 0x4770B510;

// A library-sized run of patterned bytes with the given label word and signature words.
Bytes LibraryWith(std::uint32_t label, const std::array<std::uint32_t, 4>& signature) {
  Bytes bytes(0x1800);
  // The fill must come before the words are stored, or it would overwrite them. The cast keeps the
  // low byte: at i = 20, 265 becomes 9.
  for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<std::uint8_t>(i * 13 + 5);
  StoreWordLE(bytes, kLabelOffset, label);
  for (std::size_t i = 0; i < 4; ++i) StoreWordLE(bytes, kSignatureOffsets[i], signature[i]);
  return bytes;
}

// `words` is taken by value, so the constant passed in is not changed.
std::array<std::uint32_t, 4> WithWord(std::array<std::uint32_t, 4> words, std::size_t index,
                                      std::uint32_t value) {
  words[index] = value;
  return words;
}

// The two parts are expected separately, so a case can show that a wrong label word leaves the
// signature known, and the reverse.
struct LayoutCase {
  std::string name;
  Bytes bytes;
  bool label_known;
  bool signature_known;
};

std::vector<LayoutCase> LayoutCases() {
  std::vector<LayoutCase> cases = {
      {"background.mif icons, captions on", LibraryWith(kCaptionsOn, kMifSignature), true, true},
      {"background.mif icons, captions off", LibraryWith(kCaptionsOff, kMifSignature), true, true},
      {"mediabar.mbm icons, captions on", LibraryWith(kCaptionsOn, kMbmSignature), true, true},
      {"mediabar.mbm icons, captions off", LibraryWith(kCaptionsOff, kMbmSignature), true, true},
      {"label word zero", LibraryWith(0, kMifSignature), false, true},
      {"label word byte-swapped", LibraryWith(0x07001000, kMbmSignature), false, true},
      {"label word one off", LibraryWith(0x00100008, kMifSignature), false, true},
      {"label word other code", LibraryWith(kOtherCode, kMbmSignature), false, true},
      {"nothing known", LibraryWith(kOtherCode, {kOtherCode, 0, 0, 0}), false, false},
  };
  // Four cases for each word position, which with the nine above makes 25. The last two of each
  // four swap in the other variant's word: at i = 2, the background.mif signature gets 0x0072005C.
  // A check that accepted either variant's value at each position would pass such a mixture; the
  // signature must match one variant as a whole.
  for (std::size_t i = 0; i < 4; ++i) {
    const std::string word = " signature word " + std::to_string(i + 1);
    cases.push_back({"background.mif, other code in" + word,
                     LibraryWith(kCaptionsOn, WithWord(kMifSignature, i, kOtherCode)), true,
                     false});
    cases.push_back({"mediabar.mbm, other code in" + word,
                     LibraryWith(kCaptionsOff, WithWord(kMbmSignature, i, kOtherCode)), true,
                     false});
    cases.push_back({"background.mif with the mediabar.mbm value in" + word,
                     LibraryWith(kCaptionsOn, WithWord(kMifSignature, i, kMbmSignature[i])), true,
                     false});
    cases.push_back({"mediabar.mbm with the background.mif value in" + word,
                     LibraryWith(kCaptionsOn, WithWord(kMbmSignature, i, kMifSignature[i])), true,
                     false});
  }
  return cases;
}

TEST(CheckLayout, KnowsTheLabelWordAndOnlyPureSignatureVariants) {
  for (const LayoutCase& c : LayoutCases()) {
    SCOPED_TRACE(c.name);
    const LayoutCheck check = CheckLayout(c.bytes);
    EXPECT_EQ(check.label_word_known, c.label_known);
    EXPECT_EQ(check.icon_signature_known, c.signature_known);
    // Known() needs both parts, so one unknown part is enough for Apply to ask.
    EXPECT_EQ(check.Known(), c.label_known && c.signature_known);
  }
}

const SlotTexts kUids = {"101F86E3", "10208A05", "2000FB1F", "AB07AA97", "0000000B"};

// The starting library has neither part known, so the check can pass afterwards only if Apply
// wrote the label word and all four signature words. A known starting library could pass with
// nothing written. The consent function must return true here, since this layout would otherwise
// be refused.
TEST(CheckLayout, EveryLibraryThisProgramWritesPasses) {
  for (bool mbm_icons : {false, true}) {
    for (bool captions_off : {false, true}) {
      SCOPED_TRACE(std::to_string(mbm_icons) + std::to_string(captions_off));
      TempFolder folder;
      const auto library =
          folder.Write("frMediaToolbar.dll", LibraryWith(kOtherCode, {kOtherCode, 0, 0, 0}));
      ASSERT_EQ(ApplyToLibrary(SystemFileSystem(), library, kUids, {mbm_icons, captions_off},
                               [](const LayoutCheck&) { return true; }),
                std::nullopt);
      EXPECT_TRUE(CheckLayout(ReadFile(library)).Known());
    }
  }
}

// What Apply does with a library: whether it asks, what the question is told, what it returns.
struct ConsentCase {
  const char* name;
  Bytes library;
  bool answer;  // what the consent function returns
  bool expect_asked;
  std::optional<RefusalKind> expect_refusal;  // none: written
};

TEST(ApplyLayoutCheck, AsksOnlyForAnUnknownLayoutAndWritesOnlyWithConsent) {
  // Just the third signature word is wrong and the label word is right, so the question must
  // report exactly one known part.
  const Bytes unknown = LibraryWith(kCaptionsOn, WithWord(kMifSignature, 2, kOtherCode));
  // The known layout is given the answer false on purpose: if Apply did ask, it would refuse, and
  // the case would fail.
  const ConsentCase cases[] = {
      {"known layout, never asked", testing::UnchangedLibrary(), false, false, std::nullopt},
      {"unknown layout, declined", unknown, false, true, RefusalKind::kUnknownLayout},
      {"unknown layout, confirmed", unknown, true, true, std::nullopt},
  };
  for (const ConsentCase& c : cases) {
    SCOPED_TRACE(c.name);
    TempFolder folder;
    const auto library = folder.Write("frMediaToolbar.dll", c.library);
    // The check is made on the bytes of Apply's one read, and nothing is opened for writing
    // before the answer.
    testing::FaultyFileSystem files(testing::FaultStep::kNone);
    int asked = 0;
    LayoutCheck told;
    const std::optional<RefusalKind> refused =
        ApplyToLibrary(files, library, kUids, {}, [&](const LayoutCheck& found) {
          ++asked;
          // Copied out so that the findings can be checked after the call returns. If Apply never
          // asks, `told` keeps its initial state and is not looked at.
          told = found;
          EXPECT_EQ(files.Calls(testing::FaultStep::kCreateTemporary), 0);
          return c.answer;
        });
    EXPECT_EQ(refused, c.expect_refusal);
    EXPECT_EQ(asked, c.expect_asked ? 1 : 0);
    if (c.expect_asked) {
      EXPECT_TRUE(told.label_word_known);
      EXPECT_FALSE(told.icon_signature_known);
    }
    // One read for the plan, and one more just before writing, to see the file is unchanged.
    EXPECT_EQ(files.Calls(testing::FaultStep::kReadWholeFile), refused ? 1 : 2);
    // A written library holds the first of kUids as a little-endian word at 0x5C0. A refused one
    // must be the same in every byte.
    if (!refused) {
      EXPECT_EQ(LoadWordLE(ReadFile(library), 0x5C0), 0x101F86E3u);
    } else {
      EXPECT_EQ(ReadFile(library), c.library);
    }
    // Written or refused, the folder holds the library alone: no backup and no leftover temporary
    // file.
    EXPECT_EQ(folder.Names(), std::vector<std::string>{"frMediaToolbar.dll"});
  }
}

// The call passes no consent function, and the default must refuse rather than write. The
// signature is known here and the label word is not, the reverse of the cases above.
TEST(ApplyLayoutCheck, WithoutAConsentFunctionAnUnknownLayoutIsDeclined) {
  TempFolder folder;
  const Bytes unknown = LibraryWith(0, kMbmSignature);
  const auto library = folder.Write("frMediaToolbar.dll", unknown);
  EXPECT_EQ(ApplyToLibrary(SystemFileSystem(), library, kUids, {true, true}),
            RefusalKind::kUnknownLayout);
  EXPECT_EQ(ReadFile(library), unknown);
}

}  // namespace
}  // namespace slotwright
