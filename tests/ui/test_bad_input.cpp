// Bad input where the window takes it: dropped files, files that change after loading, UID texts,
// list.ini and cfg.ini. Each shows its message (or gives the sound result) and changes nothing.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "core/library_load.h"
#include "tests/support/folder_snapshot.h"
#include "tests/ui/main_window_fixture.h"

namespace slotwright {
namespace {

using testing::FolderTimes;
using testing::MainWindow;
using testing::SnapshotOf;
using testing::UnchangedLibrary;
using ui::MessageKind;

// What is on disk before the window starts, what happens to the files after loading, what the
// user does, and what must hold after, each a small named step.
using Step = std::function<void()>;
using UserAction = std::function<void(ui::MainWindow&)>;
using Check = std::function<void(ui::MainWindow&)>;

// Whether the window starts with the library loaded from its command line.
enum class AtStart { kEmpty, kLibraryLoaded };

// The error box expected: none, or one whose text is one of these. A text ending in "..." need
// only start as shown, the system's reason following.
struct Says {
  std::vector<std::wstring> texts;
};
const Says kSaysNothing{};

bool Matches(const std::wstring& text, const std::wstring& expected) {
  const std::wstring ellipsis = L"...";
  if (expected.size() < 3 || expected.compare(expected.size() - 3, 3, ellipsis) != 0)
    return text == expected;
  const std::wstring start = expected.substr(0, expected.size() - 3);
  return text.size() > start.size() && text.compare(0, start.size(), start) == 0;
}

class BadInput : public MainWindow {
 protected:
  struct Case {
    std::string name;
    Step on_disk;
    AtStart at_start;
    Step after_loading;
    UserAction user;
    Says says;
    Check after;
  };

  std::filesystem::path library_ = phone_ / "sys" / "bin" / "frMediaToolbar.dll";
  std::wstring cannot_open_ = L"Cannot open file \"" + library_.wstring() + L"\". ...";
  std::wstring cannot_write_ = L"Cannot write file \"" + library_.wstring() + L"\". ...";

  // On disk before the start.
  Step TheLibrary() {
    return [this] { WriteLibrary(); };
  }
  Step TheLibraryCutTo(std::size_t size) {
    return [this, size] {
      const Bytes full = UnchangedLibrary();
      WriteLibrary(Bytes(full.begin(), full.begin() + static_cast<std::ptrdiff_t>(size)));
    };
  }
  Step AFolderNamedAsTheLibrary() {
    return [this] { std::filesystem::create_directories(library_); };
  }
  Step TheLibraryNamed(const std::string& name) {
    return [this, name] {
      std::filesystem::create_directories(library_.parent_path());
      phone_folder_.Write("sys/bin/" + name, UnchangedLibrary());
    };
  }
  Step ASettingsFileWithWidth(const std::string& value) {
    return [this, value] { program_.Write("cfg.ini", "[Window]\r\nWidth=" + value); };
  }
  Step ACatalogue(const std::string& text) {
    return [this, text] { WriteCatalogue(text); };
  }
  Step TheLibraryAndACatalogueUidOf(std::size_t length) {
    return [this, length] {
      WriteLibrary();
      WriteCatalogue("[1]\r\nName=Long\r\nUID=" + std::string(length, 'a') + "\r\n");
    };
  }

  // What happens to the files after loading.
  static Step NothingHappens() {
    return [] {};
  }
  Step TheLibraryShrinks() {
    return [this] { std::filesystem::resize_file(library_, MinimumLibrarySize() - 1); };
  }
  Step TheLibraryIsRemoved() {
    return [this] { std::filesystem::remove(library_); };
  }
  Step TheLibraryIsReplacedByAFolder() {
    return [this] {
      std::filesystem::remove(library_);
      std::filesystem::create_directory(library_);
    };
  }
  Step TheLibraryBecomesReadOnly() {
    return [this] { SetFileAttributesW(library_.c_str(), FILE_ATTRIBUTE_READONLY); };
  }

  // What the user does.
  UserAction DropsTheLibrary() {
    return
        [this](ui::MainWindow& form) { testing::DropFiles(form.Handle(), {library_.wstring()}); };
  }
  UserAction DropsTheFileNamed(const std::string& name) {
    return [this, name](ui::MainWindow& form) {
      testing::DropFiles(form.Handle(), {(library_.parent_path() / name).wstring()});
    };
  }
  static UserAction PressesApply() {
    return [](ui::MainWindow& form) { testing::Click(form.apply_button.Handle()); };
  }
  // The text reaches slot 3 without the key filter; then Apply, then Create patch.
  static UserAction PutsInSlot3AndPressesApplyAndCreatePatch(const std::wstring& uid) {
    return [uid](ui::MainWindow& form) {
      form.uid_fields[2].SetText(uid);
      testing::Click(form.apply_button.Handle());
      testing::Click(form.create_patch_button.Handle());
    };
  }
  static UserAction ChoosesTheFirstEntryForSlot2AndPressesApply() {
    return [](ui::MainWindow& form) {
      testing::Choose(form.pickers[1].Handle(), 0);
      testing::Click(form.apply_button.Handle());
    };
  }
  static UserAction DoesNothing() {
    return [](ui::MainWindow&) {};
  }

  // What must hold after.
  static Check ApplyStaysDisabled() {
    return [](ui::MainWindow& form) { EXPECT_FALSE(form.apply_button.Enabled()); };
  }
  static Check NothingMore() {
    return [](ui::MainWindow&) {};
  }
  Check TheWindowIsAsWideAs(int width_at_96_dpi) {
    return [this, width_at_96_dpi](ui::MainWindow& form) {
      EXPECT_EQ(OuterWidth(form), testing::Scaled(width_at_96_dpi));
    };
  }
  Check TheWindowIsAsWideAsTheSystemAllows() {
    return [this](ui::MainWindow& form) {
      EXPECT_EQ(OuterWidth(form), std::max(testing::Scaled(349), GetSystemMetrics(SM_CXMAXTRACK)));
    };
  }
  // Once the user comes to it.
  static Check EveryPickerHolds(int entries) {
    return [entries](ui::MainWindow& form) {
      for (const ui::TComboBox* picker : {&form.pickers[0], &form.pickers[4]}) {
        SetFocus(picker->Handle());
        EXPECT_EQ(picker->ItemCount(), entries);
      }
    };
  }
  static Check Slot2Holds(const std::wstring& text) {
    return [text](ui::MainWindow& form) { EXPECT_EQ(form.uid_fields[1].Text(), text); };
  }

  void Run(const Case& c) {
    SCOPED_TRACE(c.name);
    std::filesystem::remove_all(phone_);
    std::filesystem::create_directories(phone_);
    std::filesystem::remove(program_ / "cfg.ini");
    std::filesystem::remove(program_ / "list.ini");
    c.on_disk();
    auto form = Start(c.at_start == AtStart::kLibraryLoaded ? library_.wstring() : L"");
    messages_.clear();
    c.after_loading();
    // A folder's time changes with the temporary files made and removed in it; only files count.
    const auto phone_before = SnapshotOf(phone_, FolderTimes::kIgnored);
    const auto program_before = SnapshotOf(program_.path(), FolderTimes::kIgnored);

    c.user(*form);
    if (c.says.texts.empty()) {
      EXPECT_TRUE(messages_.shown().empty());
    } else {
      ASSERT_FALSE(messages_.shown().empty());
      for (const testing::ShownMessage& shown : messages_.shown()) {
        EXPECT_EQ(shown.kind, MessageKind::kError);
        EXPECT_TRUE(
            std::any_of(c.says.texts.begin(), c.says.texts.end(),
                        [&](const std::wstring& text) { return Matches(shown.text, text); }))
            << shown.text;
      }
    }
    c.after(*form);
    EXPECT_TRUE(SnapshotOf(phone_, FolderTimes::kIgnored) == phone_before);
    EXPECT_TRUE(SnapshotOf(program_.path(), FolderTimes::kIgnored) == program_before);
    SetFileAttributesW(library_.c_str(), FILE_ATTRIBUTE_NORMAL);
  }
};

TEST_F(BadInput, ShowsAClearMessageAndChangesNothing) {
  const AtStart empty = AtStart::kEmpty;
  const AtStart loaded = AtStart::kLibraryLoaded;
  const Says too_short{{TooShort(library_.wstring(), 6107)}};
  std::vector<Case> cases = {
      {"a folder named as the library, dropped", AFolderNamedAsTheLibrary(), empty,
       NothingHappens(), DropsTheLibrary(), Says{{cannot_open_}}, ApplyStaysDisabled()},
      {"a name differing in letter case, dropped", TheLibraryNamed("FRMEDIATOOLBAR.DLL"), empty,
       NothingHappens(), DropsTheFileNamed("FRMEDIATOOLBAR.DLL"), Says{{kWrongFile}},
       ApplyStaysDisabled()},
      {"apply after the library shrank", TheLibrary(), loaded, TheLibraryShrinks(), PressesApply(),
       too_short, NothingMore()},
      {"apply after the library was removed", TheLibrary(), loaded, TheLibraryIsRemoved(),
       PressesApply(), Says{{cannot_open_}}, NothingMore()},
      {"apply after the library was replaced by a folder", TheLibrary(), loaded,
       TheLibraryIsReplacedByAFolder(), PressesApply(), Says{{cannot_open_}}, NothingMore()},
      // Wine run as root opens a read-only file for writing, and the replacement is refused.
      {"apply to a read-only library", TheLibrary(), loaded, TheLibraryBecomesReadOnly(),
       PressesApply(), Says{{cannot_open_, cannot_write_}}, NothingMore()},
      // A catalogue UID too long for a slot goes in whole; Apply then refuses it as incomplete.
      {"a catalogue UID of 9 characters", TheLibraryAndACatalogueUidOf(9), loaded, NothingHappens(),
       ChoosesTheFirstEntryForSlot2AndPressesApply(), Says{{kIncomplete}},
       Slot2Holds(std::wstring(9, L'A'))},
      {"a catalogue UID of 3000 characters", TheLibraryAndACatalogueUidOf(3000), loaded,
       NothingHappens(), ChoosesTheFirstEntryForSlot2AndPressesApply(), Says{{kIncomplete}},
       Slot2Holds(std::wstring(2047, L'A'))},
      // Widths the settings file may hold: the narrowest window, or the widest the system allows.
      {"width \"\"", ASettingsFileWithWidth(""), empty, NothingHappens(), DoesNothing(),
       kSaysNothing, TheWindowIsAsWideAs(349)},
      {"width \"-5\"", ASettingsFileWithWidth("-5"), empty, NothingHappens(), DoesNothing(),
       kSaysNothing, TheWindowIsAsWideAs(349)},
      {"width \"0x\"", ASettingsFileWithWidth("0x"), empty, NothingHappens(), DoesNothing(),
       kSaysNothing, TheWindowIsAsWideAs(349)},
      {"width \"99999999999\"", ASettingsFileWithWidth("99999999999"), empty, NothingHappens(),
       DoesNothing(), kSaysNothing, TheWindowIsAsWideAs(349)},
      {"width \"0x7FFFFFFF\"", ASettingsFileWithWidth("0x7FFFFFFF"), empty, NothingHappens(),
       DoesNothing(), kSaysNothing, TheWindowIsAsWideAsTheSystemAllows()},
  };
  for (std::size_t size : {std::size_t{0}, std::size_t{1}, std::size_t{kFirstSlotTable + 3},
                           MinimumLibrarySize() - 1}) {
    cases.push_back({"a library of " + std::to_string(size) + " bytes, dropped",
                     TheLibraryCutTo(size), empty, NothingHappens(), DropsTheLibrary(),
                     Says{{TooShort(library_.wstring(), size)}}, ApplyStaysDisabled()});
  }
  // Texts of 8 characters, each with what the key filter refuses, put in past it.
  const std::pair<const char*, std::wstring> uid_texts[] = {
      {"a space", L"1020 A05"},
      {"a plus sign", L"+0208A05"},
      {"a dollar sign", L"$0208A05"},
      {"a Cyrillic letter", L"0208\u0410A05"},
      {"full-width digits", L"\uFF11\uFF12\uFF13\uFF14\uFF15\uFF16\uFF17\uFF18"},
  };
  for (const auto& [what, uid] : uid_texts) {
    cases.push_back({std::string("a UID text with ") + what, TheLibrary(), loaded, NothingHappens(),
                     PutsInSlot3AndPressesApplyAndCreatePatch(uid),
                     Says{{L"''$" + uid + L"'' is not a valid integer value"}}, NothingMore()});
  }
  // Catalogues: more sections than the pickers take, NUL bytes (a value ends at the first; "[2\0]"
  // names no number), UTF-16 without its mark (read as single-byte text), sections out of order,
  // a 1 MB line.
  static const char kWithNuls[] = "[1]\r\nName=A\0B\r\nUID=1\r\n[2\0]\r\nName=B\r\n";
  std::string utf16_without_mark;
  for (char c : std::string("[1]\r\nName=One\r\nUID=101F86E3\r\n"))
    utf16_without_mark += std::string{c, '\0'};
  std::string sections;
  for (int i = 1; i <= 1001; ++i)
    sections += "[" + std::to_string(i) + "]\r\nName=App\r\nUID=10000000\r\n";
  const std::pair<std::string, int> catalogues[] = {
      {sections, 1000},
      {std::string(kWithNuls, sizeof kWithNuls - 1), 1},
      {utf16_without_mark, 0},
      {"[2]\r\nName=Two\r\n[1]\r\nName=One\r\n[4]\r\nName=Four\r\n", 2},
      {"[1]\r\nName=" + std::string(1 << 20, 'n') + "\r\nUID=1\r\n", 1},
  };
  for (const auto& [text, entries] : catalogues) {
    cases.push_back({"a list.ini of " + std::to_string(text.size()) + " bytes", ACatalogue(text),
                     empty, NothingHappens(), DoesNothing(), kSaysNothing,
                     EveryPickerHolds(entries)});
  }
  for (const Case& c : cases) Run(c);
}

}  // namespace
}  // namespace slotwright
