// Loading a library by each of its three routes: the command line, a drop and the open dialog.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "core/library_load.h"
#include "tests/ui/main_window_fixture.h"

namespace slotwright {
namespace {

using testing::MainWindow;
using testing::UnchangedLibrary;
using ui::MessageKind;

TEST_F(MainWindow, CommandLineTargets) {
  const std::filesystem::path library = WriteLibrary();
  struct Case {
    std::wstring argument;
    bool loads;
    std::wstring message;
  };
  const Case cases[] = {
      {phone_.wstring() + L"/", true, L""},
      {phone_.wstring() + L"/\\", true, L""},
      {library.wstring(), true, L""},
      // A folder ending in a backslash, as a drive or folder dropped on the program comes.
      {phone_.wstring() + L"\\", true, L""},
      {(phone_ / "sys" / "bin" / "frmediatoolbar.dll").wstring(), false, kWrongFile},
  };
  for (const Case& c : cases) {
    messages_.clear();
    auto form = Start(c.argument);
    EXPECT_EQ(form->apply_button.Enabled(), c.loads) << c.argument;
    if (c.loads) {
      EXPECT_EQ(form->uid_fields[0].Text(), L"102072C3");
      EXPECT_TRUE(std::filesystem::equivalent(form->WorkingFile(), library)) << c.argument;
      EXPECT_TRUE(messages_.shown().empty()) << c.argument;
    } else {
      ASSERT_EQ(messages_.shown().size(), 1u) << c.argument;
      EXPECT_EQ(messages_.shown()[0].text, c.message);
    }
  }
}

// "E:\", as Windows passes a drive dropped on the program: here the drive of the temporary
// folders, given a library where a phone's drive holds it, taken away again afterwards.
TEST_F(MainWindow, ACommandLineDriveEndingInABackslashOpensTheLibraryOnIt) {
  const std::wstring drive = phone_.root_name().wstring();
  const std::filesystem::path system_folder = drive + L"\\sys";
  ASSERT_FALSE(std::filesystem::exists(system_folder)) << "the drive has a folder of that name";
  struct RemoveAfterwards {
    std::filesystem::path folder;
    ~RemoveAfterwards() {
      std::error_code ignored;
      std::filesystem::remove_all(folder, ignored);
    }
  } remove_afterwards{system_folder};
  std::filesystem::create_directories(system_folder / "bin");
  std::filesystem::copy_file(WriteLibrary(), system_folder / "bin" / "frMediaToolbar.dll");

  auto form = Start(drive + L"\\");
  EXPECT_TRUE(messages_.shown().empty());
  EXPECT_TRUE(form->apply_button.Enabled());
  EXPECT_EQ(form->WorkingFile().native(), drive + L"\\sys\\bin\\frMediaToolbar.dll");
  EXPECT_EQ(form->uid_fields[0].Text(), L"102072C3");
  // In a window wide enough for the whole caption.
  RECT outer;
  GetWindowRect(form->Handle(), &outer);
  SetWindowPos(form->Handle(), nullptr, 0, 0, 1200, outer.bottom - outer.top,
               SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  EXPECT_EQ(testing::TextOf(form->Handle()),
            L"Slotwright 0.3 — frMediaToolbar.dll (" + drive + L"\\sys\\bin)");
}

// The caption names the library Apply writes: nothing before a load, the last library loaded
// after, whatever Open refused since. A folder the title bar cannot show whole keeps its start and
// its end, and shows whole once the window is wide enough.
TEST_F(MainWindow, TheCaptionNamesTheLibraryApplyWrites) {
  const std::filesystem::path library = WriteLibrary();
  const std::filesystem::path other_folder = phone_ / "other";
  std::filesystem::create_directory(other_folder);
  const std::filesystem::path too_short =
      phone_folder_.Write("other/frMediaToolbar.dll", std::string("short"));
  const std::filesystem::path wrong_name = phone_folder_.Write("other/notes.txt", std::string());
  std::filesystem::create_directory(phone_ / "phone copy");
  const std::filesystem::path elsewhere =
      phone_folder_.Write("phone copy/frMediaToolbar.dll", UnchangedLibrary());
  auto form = Start();
  EXPECT_EQ(testing::TextOf(form->Handle()), L"Slotwright 0.3");

  // The folder as the caption shows it, after the program's name and the file's.
  const auto shown_folder = [&]() -> std::wstring {
    const std::wstring caption = testing::TextOf(form->Handle());
    const std::wstring start = L"Slotwright 0.3 — frMediaToolbar.dll (";
    if (caption.rfind(start, 0) != 0 || caption.back() != L')') return L"caption: " + caption;
    return caption.substr(start.size(), caption.size() - start.size() - 1);
  };
  testing::FileChoices choices(
      {library.wstring(), too_short.wstring(), wrong_name.wstring(), elsewhere.wstring()});
  testing::Click(form->open_button.Handle());
  const std::wstring folder = std::filesystem::path(library).make_preferred().parent_path();
  const std::wstring shown = shown_folder();
  const std::size_t ellipsis = shown.find(L'…');
  ASSERT_NE(ellipsis, std::wstring::npos) << shown << ": a temporary folder this short fits";
  EXPECT_LT(shown.size(), folder.size()) << shown;
  EXPECT_EQ(shown.substr(0, ellipsis), folder.substr(0, ellipsis)) << shown;
  const std::wstring tail = shown.substr(ellipsis + 1);
  EXPECT_EQ(folder.substr(folder.size() - tail.size()), tail) << shown;
  // Widened, the window shows the folder whole; back at its width, shortened as before.
  RECT outer;
  GetWindowRect(form->Handle(), &outer);
  SetWindowPos(form->Handle(), nullptr, 0, 0, 1200, outer.bottom - outer.top,
               SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  EXPECT_EQ(shown_folder(), folder);
  SetWindowPos(form->Handle(), nullptr, 0, 0, outer.right - outer.left, outer.bottom - outer.top,
               SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  EXPECT_EQ(shown_folder(), shown);

  for (const char* refused : {"too short", "wrong name"}) {
    SCOPED_TRACE(refused);
    messages_.clear();
    testing::Click(form->open_button.Handle());
    EXPECT_EQ(messages_.shown().size(), 1u);
    EXPECT_EQ(shown_folder(), shown);
  }
  testing::Click(form->open_button.Handle());
  SetWindowPos(form->Handle(), nullptr, 0, 0, 1200, outer.bottom - outer.top,
               SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  EXPECT_EQ(shown_folder(), std::filesystem::path(elsewhere).make_preferred().parent_path());
}

TEST_F(MainWindow, ACommandLineLibraryThatCannotBeOpenedShowsTheSystemsReason) {
  const std::wstring missing = (phone_ / "gone" / "frMediaToolbar.dll").wstring();
  auto form = Start(missing);
  ASSERT_EQ(messages_.shown().size(), 1u);
  EXPECT_EQ(messages_.shown()[0].kind, MessageKind::kError);
  const std::wstring prefix = L"Cannot open file \"" + missing + L"\". ";
  EXPECT_EQ(messages_.shown()[0].text.substr(0, prefix.size()), prefix);
  EXPECT_GT(messages_.shown()[0].text.size(), prefix.size());
  EXPECT_FALSE(form->apply_button.Enabled());
  EXPECT_TRUE(form->WorkingFile().empty());
}

TEST_F(MainWindow, DroppedFilesAreCheckedByTheirWholeName) {
  const std::filesystem::path library = WriteLibrary();
  const std::filesystem::path lower = phone_folder_.Write("frmediatoolbar.dll", UnchangedLibrary());
  const std::filesystem::path longer =
      phone_folder_.Write("xfrMediaToolbar.dll", UnchangedLibrary());
  auto form = Start();
  testing::DropFiles(form->Handle(), {lower.wstring(), longer.wstring()});
  EXPECT_EQ(messages_.shown(),
            (std::vector<testing::ShownMessage>{{MessageKind::kError, kWrongFile},
                                                {MessageKind::kError, kWrongFile}}));
  EXPECT_FALSE(form->apply_button.Enabled());

  messages_.clear();
  testing::DropFiles(form->Handle(), {(phone_ / "notes.txt").wstring(), library.wstring()});
  EXPECT_EQ(messages_.shown().size(), 1u);
  EXPECT_TRUE(form->apply_button.Enabled());
  EXPECT_EQ(form->uid_fields[0].Text(), L"102072C3");
}

TEST_F(MainWindow, ADroppedPathLongerThan256CharactersIsReadWhole) {
  std::filesystem::path deep = phone_;
  while (deep.wstring().size() < 300) deep /= std::wstring(40, L'd');
  std::filesystem::create_directories(deep);
  const std::filesystem::path library = deep / "frMediaToolbar.dll";
  std::filesystem::copy_file(WriteLibrary(), library);
  ASSERT_GT(library.wstring().size(), 256u);
  auto form = Start();
  testing::DropFiles(form->Handle(), {library.wstring()});
  EXPECT_TRUE(messages_.shown().empty());
  EXPECT_TRUE(form->apply_button.Enabled());
  EXPECT_EQ(form->WorkingFile(), library);
}

TEST_F(MainWindow, TheOpenDialogLoadsTheChosenFileAndCancelChangesNothing) {
  const std::filesystem::path library = WriteLibrary();
  auto form = Start();
  testing::FileChoices choices({std::nullopt, library.wstring()});
  testing::Click(form->open_button.Handle());
  EXPECT_FALSE(form->apply_button.Enabled());
  EXPECT_EQ(Slots(*form), L"     ");
  EXPECT_TRUE(messages_.shown().empty());

  testing::Click(form->open_button.Handle());
  EXPECT_TRUE(messages_.shown().empty());
  EXPECT_TRUE(form->apply_button.Enabled());
  EXPECT_EQ(form->uid_fields[0].Text(), L"102072C3");
  // Each time the dialog offered the library by its name, with one filter for that name.
  ASSERT_EQ(choices.asked().size(), 2u);
  for (const testing::FileChoices::Asked& asked : choices.asked()) {
    EXPECT_EQ(asked.file_name, L"frMediaToolbar.dll");
    EXPECT_EQ(asked.filter, L"frMediaToolbar.dll|frMediaToolbar.dll");
  }
}

// The dialog's route takes a file whose name ends in the library's name, letter case and all; the
// drop's route would refuse the first of these.
TEST_F(MainWindow, TheOpenDialogTakesAFileWhoseNameEndsInTheLibrarysName) {
  struct Case {
    const char* name;
    bool loads;
  };
  const Case cases[] = {
      {"xfrMediaToolbar.dll", true},
      {"frmediatoolbar.dll", false},
      {"frMediaToolbar.dll.bak", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    messages_.clear();
    const std::filesystem::path file = phone_folder_.Write(c.name, UnchangedLibrary());
    auto form = Start();
    testing::FileChoices choices({file.wstring()});
    testing::Click(form->open_button.Handle());
    EXPECT_EQ(form->apply_button.Enabled(), c.loads);
    if (c.loads) {
      EXPECT_TRUE(messages_.shown().empty());
      EXPECT_TRUE(std::filesystem::equivalent(form->WorkingFile(), file));
    } else {
      EXPECT_EQ(messages_.shown(),
                (std::vector<testing::ShownMessage>{{MessageKind::kError, kWrongFile}}));
      EXPECT_TRUE(form->WorkingFile().empty());
    }
    std::filesystem::remove(file);
  }
}

TEST_F(MainWindow, ATooShortFileIsRefusedAndChangesNothing) {
  const Bytes full = UnchangedLibrary();
  const std::filesystem::path library =
      WriteLibrary(Bytes(full.begin(), full.begin() + MinimumLibrarySize() - 1));
  auto form = Start();
  testing::DropFiles(form->Handle(), {library.wstring()});
  EXPECT_EQ(messages_.shown(), (std::vector<testing::ShownMessage>{
                                   {MessageKind::kError, TooShort(library.wstring(), 6107)}}));
  EXPECT_EQ(Slots(*form), L"     ");
  EXPECT_FALSE(form->apply_button.Enabled());
  EXPECT_TRUE(form->WorkingFile().empty());
}

// A library that opens but cannot be read is said to be unreadable, in either language: here one
// larger than any library, refused before it is read.
TEST_F(MainWindow, ALibraryThatCannotBeReadIsShownAsAReadFailure) {
  const std::filesystem::path library = WriteLibrary();
  std::filesystem::resize_file(library, (16u << 20) + 1);
  for (const WindowLanguage language : {WindowLanguage::kRussian, WindowLanguage::kEnglish}) {
    language_ = language;
    messages_.clear();
    auto form = Start();
    testing::DropFiles(form->Handle(), {library.wstring()});
    EXPECT_EQ(messages_.shown(),
              (std::vector<testing::ShownMessage>{
                  {MessageKind::kError, L"Cannot read file \"" + library.wstring() +
                                            L"\". The file is larger than 16 MiB, too large for "
                                            L"this program."}}));
    EXPECT_FALSE(form->apply_button.Enabled());
    EXPECT_TRUE(form->WorkingFile().empty());
  }
}

}  // namespace
}  // namespace slotwright
