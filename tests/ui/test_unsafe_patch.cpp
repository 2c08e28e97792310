// Create patch asks before writing a script whose lines feed each other, and only then.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/file_names.h"
#include "tests/support/script_uid_sets.h"
#include "tests/ui/main_window_fixture.h"

namespace slotwright {
namespace {

using testing::MainWindow;
using testing::ReadFile;
using ui::MessageKind;

// References into the table of Russian texts, so both tests compare with the very strings kept
// there and depend on the window showing its messages in Russian.
const std::wstring& kUnsafePatch = testing::kRussianTexts.unsafe_patch;
const std::wstring& kPatchWritten = testing::kRussianTexts.patch_written;

// A click toggles the box, so it is sent only when the state differs from the wanted one. The same
// form serves all the sets of a test, and the box still holds what the previous set left: two sets
// in a row with captions off give one click at most.
void SetCaptionsOff(ui::MainWindow& form, bool off) {
  if (form.captions_off_box.Checked() != off) testing::Click(form.captions_off_box.Handle());
}

TEST_F(MainWindow, CreatePatchAsksBeforeWritingAnUnsafeScriptDefaultNo) {
  auto form = Start();
  const std::filesystem::path script = program_ / std::string(kPatchScriptFileName);
  const testing::ShownMessage question{MessageKind::kWarningQuestion, kUnsafePatch};
  // The last two: a copy of the label line's run may lie across a slot table's edge.
  for (const testing::ScriptUidSet* set :
       {&testing::kLabelRunUids, &testing::kFirstTableRunUids, &testing::kLabelRunAcrossEdgeUids,
        &testing::kZeroUids}) {
    SCOPED_TRACE(set->name);
    // The previous pass ended by writing the script, which would make the check for no file after
    // No fail. On the first pass there may be nothing to remove, which is not an error.
    std::filesystem::remove(script);
    messages_.clear();
    // Clearing the log keeps the answer, and the previous pass left it at Yes.
    messages_.AnswerQuestionsWith(false);
    TypeUids(*form, set->uids);
    SetCaptionsOff(*form, set->captions_off);

    testing::Click(form->create_patch_button.Handle());
    EXPECT_EQ(messages_.shown(), std::vector<testing::ShownMessage>{question});
    EXPECT_FALSE(std::filesystem::exists(script));

    // The fields stay as they are, so the second click puts the same question. With the log
    // emptied, the list compared next holds this round alone, in order: the question, then the
    // notice.
    messages_.clear();
    messages_.AnswerQuestionsWith(true);
    testing::Click(form->create_patch_button.Handle());
    EXPECT_EQ(messages_.shown(), (std::vector<testing::ShownMessage>{
                                     question, {MessageKind::kInformation, kPatchWritten}}));
    const Bytes bytes = ReadFile(script);
    EXPECT_EQ(std::string(bytes.begin(), bytes.end()), testing::ExpectedScriptFor(*set));
  }
}

TEST_F(MainWindow, CreatePatchAsksNothingForASafeScript) {
  auto form = Start();
  const std::filesystem::path script = program_ / std::string(kPatchScriptFileName);
  for (const testing::ScriptUidSet* set : {&testing::kOrdinaryUids, &testing::kStockUids,
                                           &testing::kCodeRunUids, &testing::kAllOnesUids}) {
    SCOPED_TRACE(set->name);
    // No answer is set here: a question would be recorded, and so fail the comparison below,
    // whichever way it was answered.
    messages_.clear();
    TypeUids(*form, set->uids);
    SetCaptionsOff(*form, set->captions_off);
    testing::Click(form->create_patch_button.Handle());
    EXPECT_EQ(messages_.shown(),
              (std::vector<testing::ShownMessage>{{MessageKind::kInformation, kPatchWritten}}));
    const Bytes bytes = ReadFile(script);
    EXPECT_EQ(std::string(bytes.begin(), bytes.end()), testing::ExpectedScriptFor(*set));
  }
}

}  // namespace
}  // namespace slotwright
