// Create patch: the script written beside the program, with or without a library loaded.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/file_names.h"
#include "tests/support/expected_script.h"
#include "tests/support/folder_snapshot.h"
#include "tests/ui/main_window_fixture.h"

namespace slotwright {
namespace {

using testing::MainWindow;
using testing::ReadFile;
using ui::MessageKind;

TEST_F(MainWindow, CreatePatchWorksWithoutALibrary) {
  auto form = Start();
  ASSERT_FALSE(form->apply_button.Enabled());
  const std::filesystem::path script = program_ / std::string(kPatchScriptFileName);

  SlotTexts incomplete = testing::kScriptUids;
  incomplete[3].pop_back();
  TypeUids(*form, incomplete);
  testing::Click(form->create_patch_button.Handle());
  EXPECT_EQ(messages_.shown(),
            (std::vector<testing::ShownMessage>{{MessageKind::kError, kIncomplete}}));
  EXPECT_FALSE(std::filesystem::exists(script));

  messages_.clear();
  TypeUids(*form, testing::kScriptUids);
  testing::Click(form->captions_off_box.Handle());
  testing::Click(form->create_patch_button.Handle());
  EXPECT_EQ(
      messages_.shown(),
      (std::vector<testing::ShownMessage>{
          {MessageKind::kInformation, L"Готово! Созданный патч находится в папке с программой."}}));
  const Bytes bytes = ReadFile(script);
  EXPECT_EQ(std::string(bytes.begin(), bytes.end()), testing::ExpectedScript(true));
  EXPECT_EQ(form->script_lines, testing::LinesOf(testing::ExpectedScript(true)));
}

}  // namespace
}  // namespace slotwright
