// Create patch: the script written beside the program, with or without a library loaded.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/file_names.h"
#include "core/patch_script.h"
#include "tests/support/folder_snapshot.h"
#include "tests/ui/main_window_fixture.h"

namespace slotwright {
namespace {

using testing::MainWindow;
using testing::ReadFile;
using ui::MessageKind;

TEST_F(MainWindow, CreatePatchWorksWithoutALibrary) {
  auto form = Start();
  ASSERT_FALSE(form->Button2.Enabled());
  const std::filesystem::path script = program_ / std::string(kPatchScriptFileName);

  TypeUids(*form, {L"11111111", L"22222222", L"33333333", L"4444444", L"5555555a"});
  testing::Click(form->Button1.Handle());
  EXPECT_EQ(messages_.shown(),
            (std::vector<testing::ShownMessage>{{MessageKind::kError, kIncomplete}}));
  EXPECT_FALSE(std::filesystem::exists(script));

  messages_.clear();
  TypeUids(*form, {L"11111111", L"22222222", L"33333333", L"44444444", L"5555555a"});
  testing::Click(form->CheckBox2.Handle());
  testing::Click(form->Button1.Handle());
  EXPECT_EQ(
      messages_.shown(),
      (std::vector<testing::ShownMessage>{
          {MessageKind::kInformation, L"Готово! Созданный патч находится в папке с программой."}}));
  const Bytes bytes = ReadFile(script);
  const std::string text(bytes.begin(), bytes.end());
  EXPECT_EQ(text, RenderScriptText(BuildPatchScriptLines(
                      {"11111111", "22222222", "33333333", "44444444", "5555555a"}, true)));
  EXPECT_EQ(form->Memo2.size(), 9u);
  EXPECT_NE(text.find("111111115a555555222222224444444433333333\r\n"), std::string::npos);
}

}  // namespace
}  // namespace slotwright
