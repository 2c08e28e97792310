// The words the tool prints for each value it reports, every value of each kind, and its JSON.
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>

#include "app/cli/printed_words.h"

namespace slotwright::cli {
namespace {

// The words given, in their order, separated by " | ".
std::string Joined(std::initializer_list<const char*> words) {
  std::string text;
  // The separator is added only once text has been gathered, so "made" and "kept" give "made |
  // kept" with nothing before the first word. The first word must therefore not be empty.
  for (const char* word : words) text += (text.empty() ? "" : " | ") + std::string(word);
  return text;
}

TEST(PrintedWords, EachPlaceAndVerdictOfCheckHasItsWord) {
  // Joining the words lets one comparison check them all and shows the full list on failure. The
  // values are listed by hand, so a new one has to be added here as well.
  EXPECT_EQ(Joined({PlaceWord(RunPlace::kFirstSlotTable), PlaceWord(RunPlace::kSecondSlotTable),
                    PlaceWord(RunPlace::kLabelWord), PlaceWord(RunPlace::kIconBlock),
                    PlaceWord(RunPlace::kCode), PlaceWord(RunPlace::kElsewhere)}),
            "first slot table | second slot table | label word | icon block | code | elsewhere");
  EXPECT_EQ(
      Joined({VerdictWord(LineVerdict::kAnotherFile), VerdictWord(LineVerdict::kFine),
              VerdictWord(LineVerdict::kAlreadyApplied), VerdictWord(LineVerdict::kMissing),
              VerdictWord(LineVerdict::kMoreThanOnce), VerdictWord(LineVerdict::kWrongPlace)}),
      "another file | fine | already applied | missing | more than once | wrong place");
}

// CaptionsWord takes the raw label word, so it needs an answer for any number. 0x00100006 differs
// from the captions-on word 0x00100007 in a single bit and must still give "unknown".
TEST(PrintedWords, EachStateShowAndApplyReportHasItsWord) {
  // The captions-on and captions-off label words, and two words that are neither.
  EXPECT_EQ(Joined({CaptionsWord(0x00100007), CaptionsWord(0x0010002F), CaptionsWord(0),
                    CaptionsWord(0x00100006)}),
            "on | off | unknown | unknown");
  EXPECT_EQ(Joined({CodeWord(CodeState::kStock), CodeWord(CodeState::kPatched),
                    CodeWord(CodeState::kUnknown)}),
            "stock | patched | unknown");
  EXPECT_EQ(Joined({BackupWord(KeptBackup::kMade), BackupWord(KeptBackup::kKept),
                    BackupWord(KeptBackup::kNone)}),
            "made | kept | none");
}

TEST(PrintedWords, JsonIsOneLineAndShowsBytesThatAreNotUtf8AsReplacements) {
  // The ordered JSON type keeps keys as they were inserted, so "b" stays before "a", where the
  // library's default type would sort them. The bytes D0 B4 are valid UTF-8 and pass through
  // unescaped. FF can never occur in UTF-8, and the library's default dump throws on it, so
  // JsonText has to ask for replacement.
  const struct {
    const char* name;
    nlohmann::ordered_json document;
    std::string text;
  } cases[] = {
      {"keys in their order", {{"b", 1}, {"a", nullptr}}, "{\"b\":1,\"a\":null}"},
      {"a path in UTF-8", {{"library", "D:/\xD0\xB4/x"}}, "{\"library\":\"D:/\xD0\xB4/x\"}"},
      {"a path that is not UTF-8",
       {{"library", "D:/\xFF/x"}},
       "{\"library\":\"D:/\xEF\xBF\xBD/x\"}"},
  };
  // The expected texts have no line break at the end, so JsonText must not add one.
  for (const auto& c : cases) EXPECT_EQ(JsonText(c.document), c.text) << c.name;
}

}  // namespace
}  // namespace slotwright::cli
