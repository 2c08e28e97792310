// Apply: what it writes, what it refuses, the question before a library of another layout, and
// which library it writes after a failed load or a move of the current folder.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "core/code_changes.h"
#include "core/layout.h"
#include "core/library_load.h"
#include "core/patch_check.h"
#include "core/word_access.h"
#include "tests/support/folder_snapshot.h"
#include "tests/ui/main_window_fixture.h"

namespace slotwright {
namespace {

using testing::BackupOf;
using testing::MainWindow;
using testing::ReadFile;
using testing::TempFolder;
using testing::UnchangedLibrary;
using ui::MessageKind;

TEST_F(MainWindow, ApplyWritesTheLibraryOrRefusesWithoutTouchingIt) {
  const std::filesystem::path library = WriteLibrary();
  auto form = Start(library.wstring());
  const Bytes unchanged = ReadFile(library);

  TypeUids(*form, {L"101F86E3", L"1020", L"2000fb1f", L"AB07AA97", L"0000000B"});
  testing::Click(form->apply_button.Handle());
  EXPECT_EQ(messages_.shown(),
            (std::vector<testing::ShownMessage>{{MessageKind::kError, kIncomplete}}));
  EXPECT_EQ(ReadFile(library), unchanged);

  // Text that reaches a field without the key filter fails the conversion.
  messages_.clear();
  form->uid_fields[1].SetText(L"1020 A05");
  testing::Click(form->apply_button.Handle());
  EXPECT_EQ(messages_.shown(),
            (std::vector<testing::ShownMessage>{
                {MessageKind::kError, L"''$1020 A05'' is not a valid integer value"}}));
  EXPECT_EQ(ReadFile(library), unchanged);
  EXPECT_FALSE(std::filesystem::exists(BackupOf(library)));

  messages_.clear();
  form->uid_fields[1].SetText(L"10208A05");
  testing::Click(form->mbm_icons_box.Handle());
  testing::Click(form->apply_button.Handle());
  EXPECT_EQ(messages_.shown(),
            (std::vector<testing::ShownMessage>{{MessageKind::kInformation, kDone}}));
  const Bytes applied = ReadFile(library);
  EXPECT_EQ(LoadWordLE(applied, FirstTableOffset(3)), 0x2000FB1Fu);
  EXPECT_EQ(LoadWordLE(applied, SecondTableOffset(2)), 0x10208A05u);
  EXPECT_EQ(LoadWordLE(applied, kLabelWordOffset), kCaptionsOnValue);
  EXPECT_TRUE(ReadLibraryState(applied).mbm_icons);
  // The first Apply kept the library as it was, and the next keeps that copy.
  EXPECT_EQ(ReadFile(BackupOf(library)), unchanged);
  form->uid_fields[0].SetText(L"11111111");
  testing::Click(form->apply_button.Handle());
  EXPECT_EQ(LoadWordLE(ReadFile(library), FirstTableOffset(1)), 0x11111111u);
  EXPECT_EQ(ReadFile(BackupOf(library)), unchanged);
}

// Apply writes the slots and options, not the patch script's two code changes: check still finds
// the runs of the script's lines 5 and 6 once each in the library Apply wrote.
TEST_F(MainWindow, ApplyLeavesTheCodeChangesToThePatchScript) {
  const std::filesystem::path library = WriteLibrary();
  auto form = Start(library.wstring());
  TypeUids(*form, {L"101F86E3", L"10208A05", L"2000FB1F", L"AB07AA97", L"0000000B"});
  testing::Click(form->mbm_icons_box.Handle());
  testing::Click(form->apply_button.Handle());
  ASSERT_EQ(messages_.shown(),
            (std::vector<testing::ShownMessage>{{MessageKind::kInformation, kDone}}));
  const Bytes applied = ReadFile(library);
  const std::vector<NumberedEdit> edits = StandardScriptEdits();
  ASSERT_GE(edits.size(), 2u);
  for (const NumberedEdit& edit : {edits[0], edits[1]}) {
    SCOPED_TRACE(edit.line_number);
    EXPECT_TRUE(CheckEdit(edit.edit, applied).FoundOnce());
  }
  EXPECT_EQ(edits[0].line_number, 5u);
  EXPECT_EQ(edits[1].line_number, 6u);
  EXPECT_EQ(ClassifyCode(applied), CodeState::kStock);
}

const std::array<std::wstring, 5> kNewUids = {L"11111111", L"22222222", L"33333333", L"44444444",
                                              L"55555555"};

// An unchanged library with other code in its first icon-signature word, as another firmware's
// library would hold.
Bytes LibraryOfAnotherLayout() {
  Bytes bytes = UnchangedLibrary();
  StoreWordLE(bytes, 0xC38, 0x4770B510);
  return bytes;
}

TEST_F(MainWindow, ApplyAsksBeforeWritingIntoALibraryOfAnotherLayout) {
  const std::filesystem::path library = WriteLibrary(LibraryOfAnotherLayout());
  auto form = Start(library.wstring());
  ASSERT_TRUE(form->apply_button.Enabled());  // loading is unchanged
  TypeUids(*form, {L"101F86E3", L"10208A05", L"2000FB1F", L"AB07AA97", L"0000000B"});
  const testing::ShownMessage question{MessageKind::kWarningQuestion, kUnknownLayout};

  // No: nothing is written and nothing more is shown.
  testing::Click(form->apply_button.Handle());
  EXPECT_EQ(messages_.shown(), std::vector<testing::ShownMessage>{question});
  EXPECT_EQ(ReadFile(library), LibraryOfAnotherLayout());
  EXPECT_FALSE(std::filesystem::exists(BackupOf(library)));

  // Yes: written, and the library now has the layout the program knows.
  messages_.clear();
  messages_.AnswerQuestionsWith(true);
  testing::Click(form->apply_button.Handle());
  EXPECT_EQ(messages_.shown(),
            (std::vector<testing::ShownMessage>{question, {MessageKind::kInformation, kDone}}));
  const Bytes written = ReadFile(library);
  EXPECT_EQ(LoadWordLE(written, FirstTableOffset(1)), 0x101F86E3u);
  EXPECT_EQ(LoadWordLE(written, 0xC38), 0xA80EEAE8u);
  EXPECT_EQ(ReadFile(BackupOf(library)), LibraryOfAnotherLayout());

  // A known layout asks nothing.
  messages_.clear();
  testing::Click(form->apply_button.Handle());
  EXPECT_EQ(messages_.shown(),
            (std::vector<testing::ShownMessage>{{MessageKind::kInformation, kDone}}));
}

TEST_F(MainWindow, TheRealLayoutQuestionIsAWarningWhoseDefaultIsNo) {
  const std::filesystem::path library = WriteLibrary(LibraryOfAnotherLayout());
  auto form = Start(library.wstring());
  TypeUids(*form, {L"101F86E3", L"10208A05", L"2000FB1F", L"AB07AA97", L"0000000B"});
  ui::SetMessagePresenter(nullptr);  // the system's own box this time
  std::wstring caption;
  std::wstring text;
  bool yes_and_no_only = false;
  int default_button = 0;
  int focused_button = 0;
  const bool shown = testing::WithSystemDialog(
      [&] { testing::Click(form->apply_button.Handle()); },
      [&](HWND dialog) {
        caption = testing::TextOf(dialog);
        text = testing::TextOf(GetDlgItem(dialog, 0xFFFF));
        yes_and_no_only = GetDlgItem(dialog, IDYES) && GetDlgItem(dialog, IDNO) &&
                          !GetDlgItem(dialog, IDOK) && !GetDlgItem(dialog, IDCANCEL);
        for (const int id : {IDYES, IDNO}) {
          const HWND button = GetDlgItem(dialog, id);
          if ((GetWindowLongW(button, GWL_STYLE) & BS_TYPEMASK) == BS_DEFPUSHBUTTON)
            default_button = id;
          if (GetFocus() == button) focused_button = id;
        }
        // Enter, through the box's own message loop.
        PostMessageW(GetFocus(), WM_KEYDOWN, VK_RETURN, 1);
        PostMessageW(GetFocus(), WM_KEYUP, VK_RETURN, 0xC0000001);
      });
  EXPECT_TRUE(shown);
  EXPECT_EQ(caption, L"Warning");
  EXPECT_EQ(text, kUnknownLayout);
  EXPECT_TRUE(yes_and_no_only);
  EXPECT_EQ(default_button, IDNO);
  EXPECT_EQ(focused_button, IDNO);
  EXPECT_EQ(ReadFile(library), LibraryOfAnotherLayout());
}

// What has the backup's name and is no copy of the library, and what the window says it is.
struct BadBackup {
  const char* name;
  Bytes bytes;
  bool folder;
  std::wstring what;
};

TEST_F(MainWindow, ApplyWritesNothingWhileTheBackupIsNoCopyOfTheLibrary) {
  const Bytes unchanged = UnchangedLibrary();
  Bytes another_build = unchanged;
  another_build[0x100] ^= 0xFF;
  const std::string text = "old UIDs: 102072C3 101F8599\r\n";
  const testing::ExpectedTexts& russian = testing::kRussianTexts;
  const std::wstring& too_short = russian.backup_too_short;
  const std::wstring& differs = russian.backup_differs;
  const std::wstring& not_a_library = russian.backup_not_a_library;
  const BadBackup cases[] = {
      {"an empty file", {}, false, too_short},
      {"a library cut one byte short", Bytes(unchanged.begin(), unchanged.begin() + 0x17DB), false,
       too_short},
      {"a text", Bytes(text.begin(), text.end()), false, too_short},
      {"another build", another_build, false, differs},
      {"another build, longer", UnchangedLibrary(0x1A40), false, differs},
      {"another build of exactly the shortest length", UnchangedLibrary(0x17DC), false, differs},
      {"a text as long as a library", Bytes(0x1A00, 'n'), false, not_a_library},
      {"a folder", {}, true, russian.backup_folder},
  };
  const std::filesystem::path library = WriteLibrary();
  const std::filesystem::path backup = BackupOf(library);
  auto form = Start(library.wstring());
  TypeUids(*form, kNewUids);
  const auto refusal = [&](const std::wstring& what) {
    return testing::ShownMessage{
        MessageKind::kError,
        russian.apply_refused(BackupOf(std::filesystem::path(library).make_preferred()).wstring(),
                              what)};
  };
  // A question answered Yes would let a write through.
  messages_.AnswerQuestionsWith(true);
  for (const BadBackup& c : cases) {
    SCOPED_TRACE(c.name);
    std::filesystem::remove_all(backup);
    if (c.folder) {
      std::filesystem::create_directory(backup);
    } else {
      phone_folder_.Write("sys/bin/frMediaToolbar.dll.bak", c.bytes);
    }
    messages_.clear();
    testing::Click(form->apply_button.Handle());
    EXPECT_EQ(messages_.shown(), std::vector<testing::ShownMessage>{refusal(c.what)});
    EXPECT_EQ(ReadFile(library), unchanged);
    if (c.folder) {
      EXPECT_TRUE(std::filesystem::is_empty(backup));
    } else {
      EXPECT_EQ(ReadFile(backup), c.bytes);
    }
  }

  // Refused before the layout question: nothing is asked about a write that will not happen.
  WriteLibrary(LibraryOfAnotherLayout());
  messages_.clear();
  testing::Click(form->apply_button.Handle());
  EXPECT_EQ(messages_.shown(), std::vector<testing::ShownMessage>{refusal(russian.backup_folder)});
  EXPECT_EQ(ReadFile(library), LibraryOfAnotherLayout());
}

// The user answers the layout question after another program has put a fresh library in place.
TEST_F(MainWindow, ApplyWritesNothingIntoALibraryReplacedWhileTheLayoutQuestionIsOpen) {
  const std::filesystem::path library = WriteLibrary(LibraryOfAnotherLayout());
  auto form = Start(library.wstring());
  TypeUids(*form, kNewUids);
  Bytes replacement = UnchangedLibrary();
  replacement[0x100] ^= 0xFF;
  messages_.AnswerQuestionsWith(true);
  messages_.WhileNextQuestionIsOpen([&] { WriteLibrary(replacement); });
  testing::Click(form->apply_button.Handle());
  EXPECT_EQ(
      messages_.shown(),
      (std::vector<testing::ShownMessage>{
          {MessageKind::kWarningQuestion, kUnknownLayout},
          {MessageKind::kError, L"Cannot write file \"" +
                                    std::filesystem::path(library).make_preferred().wstring() +
                                    L"\". It changed after it was read; nothing was written."}}));
  EXPECT_EQ(ReadFile(library), replacement);
  EXPECT_FALSE(std::filesystem::exists(BackupOf(library)));
}

TEST_F(MainWindow, ApplyWritesNothingWhenABackupAppearsWhileTheLayoutQuestionIsOpen) {
  // The plan found no backup; another program puts a file of the backup's name there meanwhile.
  const std::filesystem::path library = WriteLibrary(LibraryOfAnotherLayout());
  const std::filesystem::path backup = BackupOf(library);
  auto form = Start(library.wstring());
  TypeUids(*form, kNewUids);
  const Bytes theirs = UnchangedLibrary();
  messages_.AnswerQuestionsWith(true);
  messages_.WhileNextQuestionIsOpen(
      [&] { phone_folder_.Write("sys/bin/frMediaToolbar.dll.bak", theirs); });
  testing::Click(form->apply_button.Handle());
  EXPECT_EQ(
      messages_.shown(),
      (std::vector<testing::ShownMessage>{
          {MessageKind::kWarningQuestion, kUnknownLayout},
          {MessageKind::kError,
           L"Cannot create file \"" + std::filesystem::path(backup).make_preferred().wstring() +
               L"\". Something took this name after the library was read; nothing was "
               L"written."}}));
  EXPECT_EQ(ReadFile(library), LibraryOfAnotherLayout());
  EXPECT_EQ(ReadFile(backup), theirs);
}

TEST_F(MainWindow, AFailedLoadKeepsThePreviousWorkingFile) {
  const std::filesystem::path library = WriteLibrary();
  auto form = Start(library.wstring());
  testing::DropFiles(form->Handle(), {(phone_ / "gone" / "frMediaToolbar.dll").wstring()});
  ASSERT_EQ(messages_.shown().size(), 1u);
  // The working file as the system resolved it when it was loaded.
  EXPECT_EQ(form->WorkingFile(), std::filesystem::path(library).make_preferred());
  messages_.clear();
  TypeUids(*form, {L"11111111", L"22222222", L"33333333", L"44444444", L"55555555"});
  testing::Click(form->apply_button.Handle());
  EXPECT_EQ(messages_.shown(),
            (std::vector<testing::ShownMessage>{{MessageKind::kInformation, kDone}}));
  EXPECT_EQ(LoadWordLE(ReadFile(library), FirstTableOffset(1)), 0x11111111u);
}

// Two folders, each with a library, for the current folder to move between.
struct TwoFolders {
  TempFolder a;
  TempFolder b;
  std::filesystem::path library_a = a.Write("frMediaToolbar.dll", UnchangedLibrary());
};

TEST_F(MainWindow, ARelativeCommandLineLibraryIsTheOneAppliedWhereverTheCurrentFolderMoves) {
  TwoFolders folders;
  const std::filesystem::path library_b = folders.b.Write("frMediaToolbar.dll", UnchangedLibrary());
  std::unique_ptr<ui::MainWindow> form;
  {
    testing::CurrentFolderScope in_a(folders.a.path());
    form = Start(L"frMediaToolbar.dll");
  }
  EXPECT_TRUE(form->apply_button.Enabled());
  EXPECT_EQ(form->WorkingFile(), folders.library_a);
  testing::CurrentFolderScope in_b(folders.b.path());
  TypeUids(*form, kNewUids);
  testing::Click(form->apply_button.Handle());
  EXPECT_EQ(messages_.shown(),
            (std::vector<testing::ShownMessage>{{MessageKind::kInformation, kDone}}));
  EXPECT_EQ(LoadWordLE(ReadFile(folders.library_a), FirstTableOffset(1)), 0x11111111u);
  EXPECT_EQ(ReadFile(library_b), UnchangedLibrary());
}

// The open dialog moves the current folder while the user browses; a library refused by its name
// there must not become the one Apply writes.
TEST_F(MainWindow, ApplyAfterTheOpenDialogRefusedAFileWritesTheLibraryThatWasLoaded) {
  TwoFolders folders;
  const std::filesystem::path lower_b = folders.b.Write("frmediatoolbar.dll", UnchangedLibrary());
  testing::CurrentFolderScope in_a(folders.a.path());
  auto form = Start(L"frMediaToolbar.dll");
  ASSERT_TRUE(form->apply_button.Enabled());

  const bool chosen = testing::WithSystemDialog(
      [&] { testing::Click(form->open_button.Handle()); },
      [&](HWND dialog) {
        // The file-name field is a combo box (cmb13) in the newer dialog, an edit (edt1) in the
        // old.
        HWND name = GetDlgItem(dialog, 0x47C);
        if (!name) name = GetDlgItem(dialog, 0x480);
        const LPARAM open = reinterpret_cast<LPARAM>(GetDlgItem(dialog, IDOK));
        // Into folder B first, as the user browses; then B's file.
        SetWindowTextW(name, folders.b.path().wstring().c_str());
        SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), open);
        SetWindowTextW(name, L"frmediatoolbar.dll");
        PostMessageW(dialog, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), open);
      });
  EXPECT_TRUE(chosen);
  EXPECT_EQ(messages_.shown(),
            (std::vector<testing::ShownMessage>{{MessageKind::kError, kWrongFile}}));
  // The dialog has moved the current folder, as it does when the user browses.
  EXPECT_TRUE(std::filesystem::equivalent(std::filesystem::current_path(), folders.b.path()));

  messages_.clear();
  TypeUids(*form, kNewUids);
  testing::Click(form->apply_button.Handle());
  EXPECT_EQ(messages_.shown(),
            (std::vector<testing::ShownMessage>{{MessageKind::kInformation, kDone}}));
  EXPECT_EQ(LoadWordLE(ReadFile(folders.library_a), FirstTableOffset(1)), 0x11111111u);
  EXPECT_EQ(folders.b.Names(), std::vector<std::string>{"frmediatoolbar.dll"});
  EXPECT_EQ(ReadFile(lower_b), UnchangedLibrary());
}

}  // namespace
}  // namespace slotwright
