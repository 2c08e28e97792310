// The catalogue pickers: choosing an entry, and the entries a load selects.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/layout.h"
#include "core/word_access.h"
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
    EXPECT_EQ(ItemsOf(picker.Handle()),
              (std::vector<std::wstring>{L"Радио", L"Camera", L"Альбом"}));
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
  ASSERT_EQ(form->catalogue_uids,
            (ui::TStringList{"102072C3", "2000BB53", "102072C3", "0000000B"}));
  form->pickers[4].SetItemIndex(1);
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

}  // namespace
}  // namespace slotwright
