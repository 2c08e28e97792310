// Create patch: the script written beside the program, with or without a library loaded.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "core/file_names.h"
#include "core/text_encoding.h"
#include "platform/windows_error_text.h"
#include "tests/support/expected_script.h"
#include "tests/support/folder_snapshot.h"
#include "tests/ui/main_window_fixture.h"

namespace slotwright {
namespace {

using testing::MainWindow;
using testing::ReadFile;
using ui::MessageKind;

// One window goes through both outcomes in turn: a refusal that leaves no script, then a success
// whose file and on-screen lines are both compared with the expected script.
TEST_F(MainWindow, CreatePatchWorksWithoutALibrary) {
  auto form = Start();
  // A disabled Apply shows that no library is loaded, without which the rest would not test what
  // the name says.
  ASSERT_FALSE(form->apply_button.Enabled());
  const std::filesystem::path script = program_ / std::string(kPatchScriptFileName);

  // Only slot 4 loses its last character, so a single short UID among complete ones must be enough
  // for the refusal.
  SlotTexts incomplete = testing::kScriptUids;
  incomplete[3].pop_back();
  TypeUids(*form, incomplete);
  testing::Click(form->create_patch_button.Handle());
  EXPECT_EQ(messages_.shown(),
            (std::vector<testing::ShownMessage>{{MessageKind::kError, kIncomplete}}));
  EXPECT_FALSE(std::filesystem::exists(script));

  // The list of shown messages is compared whole, so the refusal above has to be dropped first.
  messages_.clear();
  TypeUids(*form, testing::kScriptUids);
  // This tick is what the argument true stands for in ExpectedScript(true) below.
  testing::Click(form->captions_off_box.Handle());
  testing::Click(form->create_patch_button.Handle());
  EXPECT_EQ(messages_.shown(),
            (std::vector<testing::ShownMessage>{
                {MessageKind::kInformation, testing::kRussianTexts.patch_written}}));
  const Bytes bytes = ReadFile(script);
  EXPECT_EQ(std::string(bytes.begin(), bytes.end()), testing::ExpectedScript(true));
  EXPECT_EQ(form->script_lines, testing::LinesOf(testing::ExpectedScript(true)));
}

TEST_F(MainWindow, CreatePatchReplacesNothingButAFile) {
  // A folder is what every system can put at the script's name; where links can be made, one
  // that leads nowhere too.
  auto form = Start();
  // The UIDs are complete, so the only thing left to refuse is what stands at the script's name.
  TypeUids(*form, testing::kScriptUids);
  const std::filesystem::path script = program_ / std::string(kPatchScriptFileName);
  // make puts the obstacle in place and returns false where the system does not allow it; reason
  // is how the error message must end.
  struct Held {
    const char* name;
    std::function<bool()> make;
    std::wstring reason;
  };
  const Held held_names[] = {
      {"a folder", [&] { return std::filesystem::create_directory(script); },
       Utf8ToWide(WindowsErrorText(336, "The path names a folder, not a file."))},
      {"a link that leads nowhere",
       [&] {
         // With an error_code a refused link is reported rather than thrown, and the case is
         // skipped.
         std::error_code error;
         std::filesystem::create_symlink(program_ / "gone", script, error);
         return !error && std::filesystem::is_symlink(script);
       },
       L"The path names a symbolic link that leads to no file."},
  };
  for (const Held& held : held_names) {
    SCOPED_TRACE(held.name);
    messages_.clear();
    if (!held.make()) {
      std::printf("[ note ] Create patch over %s not tried: it cannot be made here\n", held.name);
      continue;
    }
    // Taken after make, so the obstacle is in the list and a file left behind by the failed write
    // would show as a difference.
    const std::vector<std::string> names_before = program_.Names();
    testing::Click(form->create_patch_button.Handle());
    EXPECT_EQ(messages_.shown(),
              (std::vector<testing::ShownMessage>{
                  {MessageKind::kError,
                   L"Cannot create file \"" + script.wstring() + L"\". " + held.reason}}));
    EXPECT_EQ(program_.Names(), names_before);
    std::error_code error;
    // is_directory follows links and is false for one that leads nowhere, so the link needs its
    // own test.
    EXPECT_TRUE(std::filesystem::is_directory(script, error) ||
                std::filesystem::is_symlink(script, error));
    // Removes the empty folder or the link itself; left there, the folder would make
    // create_symlink fail and the link case would be skipped.
    std::filesystem::remove(script, error);
  }
}

}  // namespace
}  // namespace slotwright
