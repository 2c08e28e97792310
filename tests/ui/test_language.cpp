// The window's language: Language in cfg.ini over the system's; the English window's captions,
// About window and messages.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/word_access.h"
#include "tests/ui/main_window_fixture.h"

namespace slotwright {
namespace {

using testing::MainWindow;
using testing::ShownMessage;
using testing::UnchangedLibrary;
using ui::MessageKind;

using testing::ExpectedTexts;

// Runs the real main window against a cfg.ini written for each test and compares what it shows
// with the expected texts of one language. StartWithSettings clears the fixture's language choice,
// writes the settings and only then starts the window, so the choice is the program's own. Two
// tests fix the language by the setting, and one varies the system's language id. Another closes
// the window and reads cfg.ini back. The last two drive loading, patching, applying and restoring
// in English and compare the recorded messages in order.
class LanguageOfTheWindow : public MainWindow {
 protected:
  // The window as the program starts it: the language from cfg.ini, else the system's.
  std::unique_ptr<ui::MainWindow> StartWithSettings(const std::string& cfg_ini,
                                                    const std::wstring& argument = L"") {
    // A language left set in the fixture would decide in place of cfg.ini, and the tests would
    // prove nothing about the setting.
    language_.reset();
    program_.Write("cfg.ini", cfg_ini);
    return Start(argument);
  }

  // EXPECT rather than ASSERT, so one wrong caption doesn't hide the others. The title and the two
  // author names are literals because they are the same in both languages.
  static void ExpectCaptions(ui::MainWindow& form, const ExpectedTexts& expected) {
    EXPECT_EQ(testing::TextOf(form.open_button.Handle()), expected.open);
    EXPECT_EQ(testing::TextOf(form.create_patch_button.Handle()), expected.create_patch);
    EXPECT_EQ(testing::TextOf(form.apply_button.Handle()), expected.apply);
    EXPECT_EQ(testing::TextOf(form.about_button.Handle()), expected.about);
    EXPECT_EQ(testing::TextOf(form.mbm_icons_box.Handle()), expected.mbm_icons);
    EXPECT_EQ(testing::TextOf(form.captions_off_box.Handle()), expected.captions_off);
    // The bare title holds only while no library is loaded; a loaded one adds its file name and
    // folder.
    EXPECT_EQ(testing::TextOf(form.Handle()), L"Slotwright 0.3");
    ui::AboutWindow& about = form.About();
    EXPECT_EQ(testing::TextOf(about.Handle()), expected.about_title);
    EXPECT_EQ(testing::TextOf(about.dll_heading.Handle()), expected.dll_heading);
    EXPECT_EQ(testing::TextOf(about.dll_author.Handle()), L"tovik-r");
    EXPECT_EQ(testing::TextOf(about.program_heading.Handle()), expected.program_heading);
    EXPECT_EQ(testing::TextOf(about.program_author.Handle()), L"brimfast");
  }
};

const ExpectedTexts& kEnglish = testing::kEnglishTexts;
const ExpectedTexts& kRussian = testing::kRussianTexts;

TEST_F(LanguageOfTheWindow, LanguageEnInTheSettingsGivesTheEnglishWindow) {
  auto form = StartWithSettings("[Window]\r\nLanguage=en\r\n");
  ExpectCaptions(*form, kEnglish);
}

TEST_F(LanguageOfTheWindow, LanguageRuInTheSettingsGivesTheRussianWindow) {
  // Section and key are in lower case here and capitalised in the other tests, so their letter
  // case must not matter.
  auto form = StartWithSettings("[window]\r\nlanguage=ru\r\n");
  ExpectCaptions(*form, kRussian);
}

// The system's user-interface language id the window is given in the test below.
LANGID system_language_id = 0;
LANGID SystemLanguageGiven() { return system_language_id; }

// Without a setting, the window speaks Russian where the system's user interface is Russian of
// any region, English elsewhere.
TEST_F(LanguageOfTheWindow, WithoutASettingTheSystemsLanguageIdChooses) {
  struct Case {
    LANGID id;
    const char* cfg_ini;
    const ExpectedTexts& expected;
  };
  // The low ten bits of an id are the language and the rest the region: 0x0419 and 0x0819 both
  // give 0x19, Russian, while 0x0422 gives 0x22. The two "de" rows show that a language not
  // offered counts as no setting: the system's id still decides, so the result is not simply
  // English.
  const Case cases[] = {
      {0x0419, "", kRussian},                             // Russian (Russia)
      {0x0819, "[Window]\r\nWidth=400\r\n", kRussian},    // Russian (Moldova)
      {0x0409, "", kEnglish},                             // English (United States)
      {0x0422, "", kEnglish},                             // Ukrainian
      {0x0407, "[Window]\r\nLanguage=de\r\n", kEnglish},  // German, a language not offered
      {0x0819, "[Window]\r\nLanguage=de\r\n", kRussian},
      {0x0419, "[Window]\r\nLanguage=en\r\n", kEnglish},  // the setting first
  };
  ui_language_id_ = SystemLanguageGiven;
  for (const Case& c : cases) {
    // The id appears in decimal in a failure, 0x0419 as 1049.
    SCOPED_TRACE(std::to_string(c.id) + " " + c.cfg_ini);
    // Must be set before the window starts, since the language is chosen then.
    system_language_id = c.id;
    auto form = StartWithSettings(c.cfg_ini);
    ExpectCaptions(*form, c.expected);
  }
}

// The program writes the width back and leaves the language as the user wrote it.
TEST_F(LanguageOfTheWindow, ClosingKeepsTheLanguageLine) {
  {
    auto form = StartWithSettings("; mine\r\n[Window]\r\nLanguage=en\r\nWidth=400\r\n");
    // The size is given in scaled pixels, yet the file must end up with the unscaled 420, whatever
    // the display's scaling.
    SetWindowPos(form->Handle(), nullptr, 0, 0, testing::Scaled(420), testing::Scaled(229),
                 SWP_NOMOVE | SWP_NOZORDER);
    SendMessageW(form->Handle(), WM_CLOSE, 0, 0);
  }
  // Read after the block above has destroyed the window. The whole file is compared, so the
  // comment line, the order of the keys and the line ends must survive, and no key may be added.
  const Bytes cfg = testing::ReadFile(program_ / "cfg.ini");
  EXPECT_EQ(std::string(cfg.begin(), cfg.end()),
            "; mine\r\n[Window]\r\nLanguage=en\r\nWidth=420\r\n");
}

TEST_F(LanguageOfTheWindow, TheEnglishWindowSpeaksEnglish) {
  const std::filesystem::path wrong_name = phone_folder_.Write("toolbar.dll", UnchangedLibrary());
  const Bytes full = UnchangedLibrary();
  // 0x100 is the 256 that the expected message names, far below the shortest length a library may
  // have.
  const std::filesystem::path short_library =
      phone_folder_.Write("frMediaToolbar.dll", Bytes(full.begin(), full.begin() + 0x100));
  Bytes other_layout = UnchangedLibrary();
  // Changes one word and keeps the length, so the file still loads and the question about its
  // layout comes only at Apply.
  StoreWordLE(other_layout, 0xC38, 0x4770B510);
  const std::filesystem::path library = WriteLibrary(other_layout);
  const std::wstring missing = (phone_ / "gone" / "frMediaToolbar.dll").wstring();

  auto form = StartWithSettings("[Window]\r\nLanguage=en\r\n", missing);
  // Both files go in one drop: refusing the first must not stop the second from being checked and
  // reported.
  testing::DropFiles(form->Handle(), {wrong_name.wstring(), short_library.wstring()});
  // No UID has been typed and no library is loaded, which gives the incomplete UID message; the
  // second click, after typing, writes the patch still without a library.
  testing::Click(form->create_patch_button.Handle());
  TypeUids(*form, {L"101F86E3", L"10208A05", L"2000FB1F", L"AB07AA97", L"0000000B"});
  testing::Click(form->create_patch_button.Handle());
  testing::DropFiles(form->Handle(), {library.wstring()});
  // The question is asked while the click on Apply is being handled, so the answer has to be ready
  // beforehand.
  messages_.AnswerQuestionsWith(true);
  testing::Click(form->apply_button.Handle());

  const std::vector<ShownMessage>& shown = messages_.shown();
  ASSERT_EQ(shown.size(), 7u);
  // Only the start is compared, because the system's own reason follows it and its wording varies.
  const std::wstring cannot_open = L"Cannot open file \"" + missing + L"\". ";
  EXPECT_EQ(shown[0].kind, MessageKind::kError);
  EXPECT_EQ(shown[0].text.substr(0, cannot_open.size()), cannot_open);
  const std::vector<ShownMessage> rest(shown.begin() + 1, shown.end());
  EXPECT_EQ(rest, (std::vector<ShownMessage>{
                      {MessageKind::kError, kEnglish.wrong_file},
                      {MessageKind::kError, kEnglish.too_short(short_library.wstring(), 256)},
                      {MessageKind::kError, kEnglish.incomplete_uid},
                      {MessageKind::kInformation, kEnglish.patch_written},
                      {MessageKind::kWarningQuestion, kEnglish.unknown_layout},
                      {MessageKind::kInformation, kEnglish.applied},
                  }));
}

TEST_F(LanguageOfTheWindow, TheEnglishWindowSpeaksEnglishAboutTheBackup) {
  const std::filesystem::path library = WriteLibrary();
  const std::filesystem::path backup = testing::BackupOf(library);
  // A folder standing where the backup file belongs makes the first Apply fail.
  std::filesystem::create_directory(backup);
  auto form = StartWithSettings("[Window]\r\nLanguage=en\r\n", library.wstring());
  // Messages show the path with backslashes. make_preferred changes a path in place, so it works
  // on a copy.
  const std::wstring backup_text =
      testing::BackupOf(std::filesystem::path(library).make_preferred()).wstring();
  TypeUids(*form, {L"11111111", L"22222222", L"33333333", L"44444444", L"55555555"});
  testing::Click(form->apply_button.Handle());
  // With the folder gone, the second Apply succeeds with the UIDs typed before the refusal.
  std::filesystem::remove(backup);
  testing::Click(form->apply_button.Handle());
  std::wstring restore_caption;
  EXPECT_TRUE(testing::WithWindowMenu(form->Handle(), [&](HMENU menu) {
    // Zeroed, so a missing menu item leaves an empty caption and fails the comparison below.
    wchar_t caption[64] = {};
    GetMenuStringW(menu, ui::kRestoreItem, caption, 64, MF_BYCOMMAND);
    restore_caption = caption;
  }));
  EXPECT_EQ(restore_caption, kEnglish.restore_item);
  messages_.AnswerQuestionsWith(true);
  // Sends the command that picking the item in the window's menu would send.
  SendMessageW(form->Handle(), WM_SYSCOMMAND, ui::kRestoreItem, 0);

  EXPECT_EQ(messages_.shown(),
            (std::vector<ShownMessage>{
                {MessageKind::kError, kEnglish.apply_refused(backup_text, kEnglish.backup_folder)},
                {MessageKind::kInformation, kEnglish.applied},
                {MessageKind::kWarningQuestion, kEnglish.restore_question(backup_text)},
                {MessageKind::kInformation, kEnglish.restored(backup_text)},
            }));
  // The messages alone would not prove the restore; the file must again hold the bytes it had
  // before Apply.
  EXPECT_EQ(testing::ReadFile(library), UnchangedLibrary());
}

}  // namespace
}  // namespace slotwright
