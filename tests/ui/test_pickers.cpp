// The catalogue pickers: choosing an entry, and the entries a load selects.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core/layout.h"
#include "core/word_access.h"
#include "tests/ui/example_list_ini.h"
#include "tests/ui/main_window_fixture.h"

namespace slotwright {
namespace {

using testing::MainWindow;
using testing::UnchangedLibrary;

// The names a drop-down list holds, in its order.
std::vector<std::wstring> ItemsOf(HWND combo) {
  std::vector<std::wstring> items;
  const auto count = SendMessageW(combo, CB_GETCOUNT, 0, 0);
  for (LRESULT index = 0; index < count; ++index) {
    std::wstring text(static_cast<std::size_t>(SendMessageW(combo, CB_GETLBTEXTLEN, index, 0)),
                      L'\0');
    SendMessageW(combo, CB_GETLBTEXT, index, reinterpret_cast<LPARAM>(text.data()));
    items.push_back(text);
  }
  return items;
}

TEST_F(MainWindow, EveryPickerHoldsEveryCatalogueNameInTheCataloguesOrder) {
  WriteCatalogue("[1]\nName=Радио\nUID=1\n[2]\nName=Camera\nUID=2\n[3]\nName=Альбом\nUID=3\n");
  auto form = Start();
  for (const ui::TComboBox& picker : form->pickers) {
    SetFocus(picker.Handle());  // as the user comes to it
    EXPECT_EQ(ItemsOf(picker.Handle()),
              (std::vector<std::wstring>{L"Радио", L"Camera", L"Альбом"}));
  }
}

// Name_en and Name_ru beside Name: each window shows its own language's name where one is given.
TEST_F(MainWindow, PickersShowTheNamesOfTheWindowsLanguage) {
  const std::string without_language_names = "[1]\nName=Радио\nUID=1\n[2]\nName=Camera\nUID=2\n";
  const std::string some_language_names =
      "[1]\nName=Радио\nName_en=Radio\nUID=1\n[2]\nName=Camera\nName_ru=Камера\nUID=2\n"
      "[3]\nName=Clock\nName_en=\nName_ru=\nUID=3\n";
  struct Case {
    const char* description;
    std::string list_ini;
    WindowLanguage language;
    std::vector<std::wstring> names;
  };
  const Case cases[] = {
      {"the released catalogue, English",
       kExampleListIni,
       WindowLanguage::kEnglish,
       {L"Music", L"Radio", L"Messages", L"Contacts", L"Internet", L"Camera", L"Gallery",
        L"Calendar", L"Clock", L"Slot 3's default application", L"Slot 4's default application"}},
      {"the released catalogue, Russian",
       kExampleListIni,
       WindowLanguage::kRussian,
       {L"Музыка", L"Радио", L"Сообщения", L"Контакты", L"Интернет", L"Камера", L"Галерея",
        L"Календарь", L"Часы", L"Приложение 3-го слота по умолчанию",
        L"Приложение 4-го слота по умолчанию"}},
      {"no language names, English",
       without_language_names,
       WindowLanguage::kEnglish,
       {L"Радио", L"Camera"}},
      {"no language names, Russian",
       without_language_names,
       WindowLanguage::kRussian,
       {L"Радио", L"Camera"}},
      {"some language names, English",
       some_language_names,
       WindowLanguage::kEnglish,
       {L"Radio", L"Camera", L"Clock"}},
      {"some language names, Russian",
       some_language_names,
       WindowLanguage::kRussian,
       {L"Радио", L"Камера", L"Clock"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.description);
    WriteCatalogue(c.list_ini);
    language_ = c.language;
    auto form = Start();
    for (const ui::TComboBox& picker : form->pickers) {
      SetFocus(picker.Handle());  // as the user comes to it
      EXPECT_EQ(ItemsOf(picker.Handle()), c.names);
    }
  }
  // The released catalogue's names, selected by a load: the untouched library's five slots.
  WriteCatalogue(kExampleListIni);
  language_ = WindowLanguage::kEnglish;
  auto form = Start(WriteLibrary().wstring());
  std::vector<std::wstring> shown;
  for (const ui::TComboBox& picker : form->pickers)
    shown.push_back(testing::TextOf(picker.Handle()));
  EXPECT_EQ(shown, (std::vector<std::wstring>{L"Music", L"Gallery", L"Slot 3's default application",
                                              L"Slot 4's default application", L"Internet"}));
}

// The open list is as wide as its longest name needs in the picker's own font, wider than the
// picker where the name is.
TEST_F(MainWindow, AnOpenPickerShowsItsLongestNameWhole) {
  WriteCatalogue(
      "[1]\nName=Музыка\nName_en=Music\nUID=1\n"
      "[2]\nName=Приложение 4-го слота по умолчанию\nName_en=The phone's default application of "
      "slot 4\nUID=2\n[3]\nName=Часы\nName_en=Clock\nUID=3\n");
  for (const auto& [language, longest] :
       {std::pair{WindowLanguage::kEnglish, L"The phone's default application of slot 4"},
        std::pair{WindowLanguage::kRussian, L"Приложение 4-го слота по умолчанию"}}) {
    language_ = language;
    auto form = Start();
    for (const ui::TComboBox& picker : form->pickers) {
      const HWND combo = picker.Handle();
      const HDC dc = GetDC(combo);
      const HGDIOBJ old_font =
          SelectObject(dc, reinterpret_cast<HFONT>(SendMessageW(combo, WM_GETFONT, 0, 0)));
      SIZE name{};
      GetTextExtentPoint32W(dc, longest, static_cast<int>(wcslen(longest)), &name);
      SelectObject(dc, old_font);
      ReleaseDC(combo, dc);
      RECT inside{};
      GetClientRect(combo, &inside);
      ASSERT_GT(name.cx, inside.right) << "a name longer than the picker";

      SendMessageW(combo, CB_SHOWDROPDOWN, TRUE, 0);
      COMBOBOXINFO info{};
      info.cbSize = sizeof(info);
      ASSERT_TRUE(GetComboBoxInfo(combo, &info));
      ASSERT_TRUE(IsWindowVisible(info.hwndList));
      // The text's room: the list's inside less a point each side.
      GetClientRect(info.hwndList, &inside);
      EXPECT_GE(inside.right - 2, name.cx) << longest;
      SendMessageW(combo, CB_SHOWDROPDOWN, FALSE, 0);
    }
  }
}

TEST_F(MainWindow, ChoosingACatalogueEntryPutsItsUidIntoThatSlotOnly) {
  WriteCatalogue(
      "[1]\nName=Music\nUID=101f86e3\n[2]\nName=Long\nUID=101F86E3FF\n[3]\nName=No UID\n");
  auto form = Start();
  TypeUids(*form, {L"1", L"2", L"3", L"4", L"5"});
  testing::Choose(form->pickers[2].Handle(), 0);
  EXPECT_EQ(Slots(*form), L"1 2 101F86E3 4 5 ");
  testing::Choose(form->pickers[0].Handle(), 1);
  EXPECT_EQ(form->uid_fields[0].Text(), L"101F86E3FF");
  testing::Choose(form->pickers[4].Handle(), 2);
  EXPECT_EQ(form->uid_fields[4].Text(), L"UID");
  EXPECT_FALSE(form->mbm_icons_box.Checked());
}

TEST_F(MainWindow, LoadingShowsTheSlotsTicksRecognisedOptionsAndSelectsCatalogueEntries) {
  WriteCatalogue(
      "[1]\nName=Music\nUID=102072c3\n[2]\nName=Radio\nUID=2000BB53\n"
      "[3]\nName=Music again\nUID=102072C3\n[4]\nName=Zero\nUID=0000000B\n");
  Bytes changed = UnchangedLibrary();
  StoreWordLE(changed, FirstTableOffset(5), 0xB);
  StoreWordLE(changed, kLabelWordOffset, kCaptionsOffValue);
  for (std::size_t row : kIconSignatureRows)
    StoreWordLE(changed, kIconBlock[row].offset, kIconBlock[row].mbm_icons);
  const std::filesystem::path library = WriteLibrary(changed);

  auto form = Start();
  testing::Choose(form->pickers[4].Handle(), 1);
  ASSERT_EQ(form->catalogue_uids,
            (ui::TStringList{"102072C3", "2000BB53", "102072C3", "0000000B"}));
  testing::DropFiles(form->Handle(), {library.wstring()});
  EXPECT_EQ(Slots(*form), L"102072C3 101F8599 2000BB53 102750E2 B ");
  EXPECT_TRUE(form->mbm_icons_box.Checked());
  EXPECT_TRUE(form->captions_off_box.Checked());
  EXPECT_EQ(form->pickers[0].ItemIndex(), 2);   // the later of two equal UIDs
  EXPECT_EQ(form->pickers[1].ItemIndex(), -1);  // no entry
  EXPECT_EQ(form->pickers[2].ItemIndex(), 1);
  EXPECT_EQ(form->pickers[4].ItemIndex(), 1);   // "B" matches no line written with zeros: kept
  EXPECT_EQ(form->uid_fields[4].Text(), L"B");  // a selection set by loading copies nothing
  EXPECT_TRUE(form->apply_button.Enabled());

  // A library without either variant leaves both boxes ticked.
  testing::DropFiles(form->Handle(), {WriteLibrary().wstring()});
  EXPECT_TRUE(form->mbm_icons_box.Checked());
  EXPECT_TRUE(form->captions_off_box.Checked());
  EXPECT_TRUE(messages_.shown().empty());
}

// Clicks the middle of `rect`, in `window`'s client coordinates.
void ClickTheMiddleOf(HWND window, const RECT& rect) {
  testing::ClickAt(window, {(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2});
}

// Clicks a closed picker's field, which opens its list.
void ClickTheField(HWND picker) {
  RECT field;
  GetClientRect(picker, &field);
  ClickTheMiddleOf(picker, field);
}

// The pickers are filled as the user comes to them, and every way of choosing works on a list that
// has not been used yet: the keyboard with the list closed and open, and the mouse.
TEST_F(MainWindow, EveryWayOfChoosingWorksOnAPickerNotUsedBefore) {
  WriteCatalogue(
      "[1]\nName=Music\nUID=102072C3\n[2]\nName=Radio\nUID=10207A89\n"
      "[3]\nName=Camera\nUID=101F857A\n[4]\nName=Clock\nUID=10005903\n");
  struct Case {
    const char* name;
    std::size_t slot;
    std::function<void(ui::MainWindow&)> choose;
    int entry;
    std::wstring uid;
  };
  const Case cases[] = {
      {"Tab from slot 5's field, then C and Down, the list closed", 0,
       [](ui::MainWindow& form) {
         SetFocus(form.uid_fields[4].Handle());
         for (UINT key : {UINT{VK_TAB}, UINT{'C'}, UINT{VK_DOWN}})
           testing::PressKey(form.Handle(), key);
       },
       3, L"10005903"},
      {"Tab from slot 1's list, F4 opens it, then C, Down, Up and Enter", 1,
       [](ui::MainWindow& form) {
         SetFocus(form.pickers[0].Handle());
         for (UINT key :
              {UINT{VK_TAB}, UINT{VK_F4}, UINT{'C'}, UINT{VK_DOWN}, UINT{VK_UP}, UINT{VK_RETURN}})
           testing::PressKey(form.Handle(), key);
       },
       2, L"101F857A"},
      {"a click opens the list, then R and Enter", 2,
       [](ui::MainWindow& form) {
         ClickTheField(form.pickers[2].Handle());
         for (UINT key : {UINT{'R'}, UINT{VK_RETURN}}) testing::PressKey(form.Handle(), key);
       },
       1, L"10207A89"},
      {"a click opens the list, a click on an entry chooses it", 3,
       [](ui::MainWindow& form) {
         HWND picker = form.pickers[3].Handle();
         ClickTheField(picker);
         testing::PumpMessages();
         COMBOBOXINFO parts{};
         parts.cbSize = sizeof(parts);
         ASSERT_TRUE(GetComboBoxInfo(picker, &parts));
         ASSERT_TRUE(IsWindowVisible(parts.hwndList)) << "the list did not open";
         RECT entry;
         SendMessageW(parts.hwndList, LB_GETITEMRECT, 2, reinterpret_cast<LPARAM>(&entry));
         ClickTheMiddleOf(parts.hwndList, entry);
       },
       2, L"101F857A"},
  };
  const std::wstring names[] = {L"Music", L"Radio", L"Camera", L"Clock"};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto form = Start(L"", SW_SHOWNORMAL);
    TypeUids(*form, {L"1", L"2", L"3", L"4", L"5"});
    c.choose(*form);
    testing::PumpMessages();
    const ui::TComboBox& picker = form->pickers[c.slot];
    EXPECT_EQ(picker.ItemIndex(), c.entry);
    EXPECT_EQ(testing::TextOf(picker.Handle()), names[c.entry]);
    EXPECT_EQ(form->uid_fields[c.slot].Text(), c.uid);
    EXPECT_FALSE(SendMessageW(picker.Handle(), CB_GETDROPPEDSTATE, 0, 0)) << "left open";
    for (std::size_t slot = 0; slot < kSlotCount; ++slot) {
      if (slot == c.slot) continue;
      EXPECT_EQ(form->uid_fields[slot].Text(), std::to_wstring(slot + 1));
    }
  }
}

// A library named on the command line is shown before the window is: a picker whose slot's UID is
// in the catalogue shows its name in the window's first picture.
TEST_F(MainWindow, APickerShowsItsSlotsNameBeforeTheWindowFirstShows) {
  WriteCatalogue("[1]\nName=Music\nUID=102072C3\n[2]\nName=Radio\nUID=2000BB53\n");
  const std::filesystem::path library = WriteLibrary();
  ui::MainWindow form(ui::ProgramEnvironment{
      program_.path(), {L"slotwright.exe", library.wstring()}, &SystemFileSystem(), language_});
  ASSERT_FALSE(IsWindowVisible(form.Handle()));
  std::vector<std::wstring> shown;
  for (const ui::TComboBox& picker : form.pickers)
    shown.push_back(testing::TextOf(picker.Handle()));
  EXPECT_EQ(shown, (std::vector<std::wstring>{L"Music", L"", L"Radio", L"", L""}));
}

}  // namespace
}  // namespace slotwright
