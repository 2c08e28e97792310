// The window menu's restore item: when it is offered, what it asks, and the library it puts back.
#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "core/layout.h"
#include "core/word_access.h"
#include "tests/support/applied_word_table.h"
#include "tests/ui/main_window_fixture.h"

namespace slotwright {
namespace {

using testing::BackupOf;
using testing::MainWindow;
using testing::ReadFile;
using testing::ShownMessage;
using testing::UnchangedLibrary;
using ui::MessageKind;

// The restore item as the window menu shows it when opened: its caption, and whether it can be
// chosen.
struct RestoreItem {
  std::wstring caption;
  bool enabled = false;
};

RestoreItem OpenMenuAndLookAtRestore(const ui::MainWindow& form) {
  RestoreItem item;
  const bool opened = testing::WithWindowMenu(form.Handle(), [&](HMENU menu) {
    wchar_t caption[64] = {};
    GetMenuStringW(menu, ui::kRestoreItem, caption, 64, MF_BYCOMMAND);
    item.caption = caption;
    const UINT state = GetMenuState(menu, ui::kRestoreItem, MF_BYCOMMAND);
    item.enabled = state != static_cast<UINT>(-1) && (state & (MF_GRAYED | MF_DISABLED)) == 0;
  });
  EXPECT_TRUE(opened);
  return item;
}

// The item chosen, as the window menu sends it.
void ChooseRestore(const ui::MainWindow& form) {
  SendMessageW(form.Handle(), WM_SYSCOMMAND, ui::kRestoreItem, 0);
}

const std::wstring& kRestoreCaption = testing::kRussianTexts.restore_item;

// The key a menu item's text marks with "&", upper-cased; 0 when it marks none.
wchar_t AccessKeyOf(const std::wstring& text) {
  for (std::size_t i = 0; i + 1 < text.size(); ++i) {
    if (text[i] != L'&') continue;
    wchar_t key = text[i + 1];
    if (key != L'&') {
      CharUpperBuffW(&key, 1);
      return key;
    }
    ++i;  // "&&" is an ampersand
  }
  return 0;
}

TEST_F(MainWindow, RestoreIsOfferedOnlyForACopyOfTheLibraryAsItIsNow) {
  {
    auto empty = Start();
    const RestoreItem item = OpenMenuAndLookAtRestore(*empty);
    EXPECT_EQ(item.caption, kRestoreCaption);
    EXPECT_FALSE(item.enabled) << "no library loaded";
  }
  const std::filesystem::path library = WriteLibrary();
  const std::filesystem::path backup = BackupOf(library);
  auto form = Start(library.wstring());
  EXPECT_FALSE(OpenMenuAndLookAtRestore(*form).enabled) << "no backup";

  // Looked at each time the menu opens.
  phone_folder_.Write("sys/bin/frMediaToolbar.dll.bak", UnchangedLibrary());
  EXPECT_TRUE(OpenMenuAndLookAtRestore(*form).enabled) << "a copy of the library";
  phone_folder_.Write("sys/bin/frMediaToolbar.dll.bak", std::string("not a library\r\n"));
  EXPECT_FALSE(OpenMenuAndLookAtRestore(*form).enabled) << "a text";
  Bytes another_build = UnchangedLibrary();
  another_build[0x100] ^= 0xFF;
  phone_folder_.Write("sys/bin/frMediaToolbar.dll.bak", another_build);
  EXPECT_FALSE(OpenMenuAndLookAtRestore(*form).enabled) << "another build";
  // Against the library as it is now, not as it was loaded.
  WriteLibrary(another_build);
  EXPECT_TRUE(OpenMenuAndLookAtRestore(*form).enabled) << "the library replaced by that build";
  std::filesystem::remove(backup);
  std::filesystem::create_directory(backup);
  EXPECT_FALSE(OpenMenuAndLookAtRestore(*form).enabled) << "a folder";
  EXPECT_TRUE(messages_.shown().empty());
}

TEST_F(MainWindow, RestoreAsksThenPutsTheBackupBackAndShowsIt) {
  const std::filesystem::path library = WriteLibrary();
  auto form = Start(library.wstring());
  TypeUids(*form, {L"11111111", L"22222222", L"33333333", L"44444444", L"55555555"});
  testing::Click(form->apply_button.Handle());
  const Bytes applied = ReadFile(library);
  ASSERT_NE(applied, UnchangedLibrary());
  ASSERT_EQ(ReadFile(BackupOf(library)), UnchangedLibrary());
  ASSERT_TRUE(OpenMenuAndLookAtRestore(*form).enabled);
  const std::wstring backup = BackupOf(std::filesystem::path(library).make_preferred()).wstring();
  const ShownMessage question{MessageKind::kWarningQuestion,
                              testing::kRussianTexts.restore_question(backup)};

  // No: nothing changes.
  messages_.clear();
  ChooseRestore(*form);
  EXPECT_EQ(messages_.shown(), std::vector<ShownMessage>{question});
  EXPECT_EQ(ReadFile(library), applied);
  EXPECT_EQ(Slots(*form), L"11111111 22222222 33333333 44444444 55555555 ");

  // Yes: the backup's bytes in place of the library, the backup kept, its UIDs in the fields.
  messages_.clear();
  messages_.AnswerQuestionsWith(true);
  ChooseRestore(*form);
  EXPECT_EQ(messages_.shown(),
            (std::vector<ShownMessage>{
                question, {MessageKind::kInformation, testing::kRussianTexts.restored(backup)}}));
  EXPECT_EQ(ReadFile(library), UnchangedLibrary());
  EXPECT_EQ(ReadFile(BackupOf(library)), UnchangedLibrary());
  EXPECT_EQ(Slots(*form), L"102072C3 101F8599 2000BB53 102750E2 10008D39 ");
}

// Restore is the window's own way back: it shows the file as it now is, every box as the restored
// library holds it and no name in a picker whose slot the catalogue lacks. (Open ticks only, and
// keeps the pickers' earlier choices.)
TEST_F(MainWindow, RestoreShowsTheRestoredLibraryAsItIs) {
  WriteCatalogue(
      "[1]\nName=Music\nUID=102072C3\n[2]\nName=Ones\nUID=11111111\n[3]\nName=Twos\nUID="
      "22222222\n");
  const std::array<std::uint32_t, kSlotCount> stock = {0x102072C3, 0x101F8599, 0x2000BB53,
                                                       0x102750E2, 0x10008D39};
  const std::array<std::uint32_t, kSlotCount> applied = {0x11111111, 0x22222222, 3, 4, 5};
  struct Case {
    const char* description;
    bool options_in_backup;  // both options, icons from mediabar.mbm and captions off
  };
  for (const Case& c : {Case{"the backup holds neither option: both boxes cleared", false},
                        Case{"the backup holds both options: both boxes ticked", true}}) {
    SCOPED_TRACE(c.description);
    const std::filesystem::path library = WriteLibrary(testing::WithAppliedWords(
        UnchangedLibrary(), applied, !c.options_in_backup, !c.options_in_backup));
    phone_folder_.Write("sys/bin/frMediaToolbar.dll.bak",
                        testing::WithAppliedWords(UnchangedLibrary(), stock, c.options_in_backup,
                                                  c.options_in_backup));
    auto form = Start(library.wstring());
    form->mbm_icons_box.SetChecked(!c.options_in_backup);
    form->captions_off_box.SetChecked(!c.options_in_backup);
    ASSERT_EQ(form->pickers[0].ItemIndex(), 1);
    ASSERT_EQ(form->pickers[1].ItemIndex(), 2);

    messages_.clear();
    messages_.AnswerQuestionsWith(true);
    ChooseRestore(*form);
    ASSERT_EQ(messages_.shown().size(), 2u);
    EXPECT_EQ(messages_.shown()[1].kind, MessageKind::kInformation);
    EXPECT_EQ(Slots(*form), L"102072C3 101F8599 2000BB53 102750E2 10008D39 ");
    EXPECT_EQ(form->mbm_icons_box.Checked(), c.options_in_backup);
    EXPECT_EQ(form->captions_off_box.Checked(), c.options_in_backup);
    std::vector<int> chosen;
    for (const ui::TComboBox& picker : form->pickers) chosen.push_back(picker.ItemIndex());
    EXPECT_EQ(chosen, (std::vector<int>{0, -1, -1, -1, -1}));
    EXPECT_EQ(testing::TextOf(form->pickers[1].Handle()), L"");
  }
}

// The restore item has an access key that no other item of the window menu marks, and it chooses
// the item from the keyboard, in either language.
TEST_F(MainWindow, RestoreHasAnAccessKeyOfItsOwn) {
  const std::filesystem::path library = WriteLibrary();
  phone_folder_.Write("sys/bin/frMediaToolbar.dll.bak", UnchangedLibrary());
  struct Case {
    WindowLanguage language;
    std::wstring caption;
    wchar_t key;  // as typed
    wchar_t marked;
  };
  const Case cases[] = {
      {WindowLanguage::kRussian, kRestoreCaption, L'к', L'К'},
      {WindowLanguage::kEnglish, testing::kEnglishTexts.restore_item, L'b', L'B'},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.caption);
    language_ = c.language;
    auto form = Start(library.wstring());
    std::wstring restore;
    std::vector<std::wstring> others;
    EXPECT_TRUE(testing::WithWindowMenu(form->Handle(), [&](HMENU menu) {
      for (int position = 0; position < GetMenuItemCount(menu); ++position) {
        wchar_t text[128] = {};
        GetMenuStringW(menu, position, text, 128, MF_BYPOSITION);
        if (GetMenuItemID(menu, position) == ui::kRestoreItem)
          restore = text;
        else if (text[0] != 0)
          others.push_back(text);
      }
    }));
    EXPECT_EQ(restore, c.caption);
    EXPECT_EQ(AccessKeyOf(restore), c.marked);
    EXPECT_FALSE(others.empty()) << "the system's own items";
    for (const std::wstring& other : others) EXPECT_NE(AccessKeyOf(other), c.marked) << other;

    // The key, typed while the menu is open: restore asks its question (answered No).
    messages_.clear();
    EXPECT_TRUE(testing::TypeIntoWindowMenu(form->Handle(), c.key));
    ASSERT_EQ(messages_.shown().size(), 1u);
    EXPECT_EQ(messages_.shown()[0].kind, MessageKind::kWarningQuestion);
  }
}

// The menu offered the backup, but it was cut short before the user said Yes.
TEST_F(MainWindow, RestoreWritesNothingWhenTheBackupIsNoLongerACopy) {
  Bytes applied = UnchangedLibrary();
  StoreWordLE(applied, FirstTableOffset(1), 0x11111111);
  const std::filesystem::path library = WriteLibrary(applied);
  const std::filesystem::path backup =
      phone_folder_.Write("sys/bin/frMediaToolbar.dll.bak", UnchangedLibrary());
  auto form = Start(library.wstring());
  ASSERT_TRUE(OpenMenuAndLookAtRestore(*form).enabled);
  const Bytes cut(UnchangedLibrary().size() / 2, 0xA5);
  messages_.AnswerQuestionsWith(true);
  messages_.WhileNextQuestionIsOpen(
      [&] { phone_folder_.Write("sys/bin/frMediaToolbar.dll.bak", cut); });
  ChooseRestore(*form);
  ASSERT_EQ(messages_.shown().size(), 2u);
  EXPECT_EQ(messages_.shown()[1],
            (ShownMessage{MessageKind::kError,
                          testing::kRussianTexts.restore_refused(
                              BackupOf(std::filesystem::path(library).make_preferred()).wstring(),
                              testing::kRussianTexts.backup_too_short)}));
  EXPECT_EQ(ReadFile(library), applied);
  EXPECT_EQ(ReadFile(backup), cut);
}

// The user agreed to replace the library as it was when asked, with the backup as it was then:
// what changed while the question was open is not restored, and the message says what.
TEST_F(MainWindow, RestoreReadsBothFilesAgainAfterItsQuestion) {
  Bytes applied = UnchangedLibrary();
  StoreWordLE(applied, FirstTableOffset(1), 0x11111111);
  Bytes changed = applied;
  StoreWordLE(changed, FirstTableOffset(2), 0x22222222);
  Bytes another_build = UnchangedLibrary();
  another_build[0x100] ^= 0xFF;
  struct Case {
    const char* name;
    const Bytes* library_meanwhile;  // nothing: as it was
    const Bytes* backup_meanwhile;
    std::wstring message;  // LIB and BAK: the two paths
  };
  const Case cases[] = {
      {"another build at the backup's name", nullptr, &another_build,
       testing::kRussianTexts.restore_refused(L"BAK", testing::kRussianTexts.backup_differs)},
      {"the library changed", &changed, nullptr,
       L"Cannot write file \"LIB\". It changed after it was read; nothing was written."},
      {"the library and its backup both replaced by another build", &another_build, &another_build,
       L"Cannot write file \"LIB\". It changed after it was read; nothing was written."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::filesystem::path library = WriteLibrary(applied);
    const std::filesystem::path backup =
        phone_folder_.Write("sys/bin/frMediaToolbar.dll.bak", UnchangedLibrary());
    auto form = Start(library.wstring());
    ASSERT_TRUE(OpenMenuAndLookAtRestore(*form).enabled);
    messages_.clear();
    messages_.AnswerQuestionsWith(true);
    messages_.WhileNextQuestionIsOpen([&] {
      if (c.library_meanwhile) WriteLibrary(*c.library_meanwhile);
      if (c.backup_meanwhile)
        phone_folder_.Write("sys/bin/frMediaToolbar.dll.bak", *c.backup_meanwhile);
    });
    ChooseRestore(*form);

    std::wstring message = c.message;
    const std::wstring library_text = std::filesystem::path(library).make_preferred().wstring();
    for (const auto& [name, path] : {std::pair<std::wstring, std::wstring>{L"LIB", library_text},
                                     {L"BAK", library_text + L".bak"}}) {
      const std::size_t at = message.find(name);
      if (at != std::wstring::npos) message.replace(at, name.size(), path);
    }
    ASSERT_EQ(messages_.shown().size(), 2u);
    EXPECT_EQ(messages_.shown()[1], (ShownMessage{MessageKind::kError, message}));
    EXPECT_EQ(ReadFile(library), c.library_meanwhile ? *c.library_meanwhile : applied);
    EXPECT_EQ(ReadFile(backup), c.backup_meanwhile ? *c.backup_meanwhile : UnchangedLibrary());
  }
}

}  // namespace
}  // namespace slotwright
