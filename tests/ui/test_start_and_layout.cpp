// The main window as it starts: its controls where the design puts them, its width from the
// settings file and back into it on closing, the About window, real message boxes and the
// screenshots.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <iterator>
#include <string>

#include "tests/support/folder_snapshot.h"
#include "tests/ui/main_window_fixture.h"

namespace slotwright {
namespace {

using testing::AboutCloser;
using testing::MainWindow;
using testing::ReadFile;
using testing::Scaled;
using ui::MessageKind;

TEST_F(MainWindow, StartsEmptyWithApplyDisabled) {
  auto form = Start();
  EXPECT_FALSE(form->apply_button.Enabled());
  EXPECT_TRUE(form->create_patch_button.Enabled());
  EXPECT_FALSE(form->mbm_icons_box.Checked());
  EXPECT_FALSE(form->captions_off_box.Checked());
  EXPECT_EQ(Slots(*form), L"     ");
  EXPECT_EQ(form->pickers[0].ItemCount(), 0);
  EXPECT_TRUE(messages_.shown().empty());
  EXPECT_EQ(testing::TextOf(form->Handle()), L"Slotwright 0.3");
  const LONG style = GetWindowLongW(form->Handle(), GWL_STYLE);
  EXPECT_TRUE(style & WS_MINIMIZEBOX);
  EXPECT_FALSE(style & WS_MAXIMIZEBOX);
  EXPECT_TRUE(style & WS_THICKFRAME);
  // Offered the files dropped on it.
  EXPECT_TRUE(GetWindowLongW(form->Handle(), GWL_EXSTYLE) & WS_EX_ACCEPTFILES);
}

// What of a control's place the design fixes: a label takes the size of its text, a drop-down
// list's closed height comes from its font, and a check box or button is wider where its caption
// needs it (the captions' own test).
enum class Fixed { kWhole, kTopLeft, kAllButHeight, kAllButWidth };

// A control's place in the client area at 96 dpi (as designed), 120 dpi (each length, left,
// top, width and height, times 1.25) and 144 dpi (times 1.5), the scaled lengths rounded to the
// nearest pixel, halves away from zero.
struct Places {
  RECT at96;
  RECT at120;
  RECT at144;
};

// The places typed for each scaling the window tests run at, and the designed client width there.
const RECT& AtDpi(const Places& places, int dpi) {
  return dpi == 120 ? places.at120 : dpi == 144 ? places.at144 : places.at96;
}

int DesignedClientWidth(int dpi) { return dpi == 120 ? 416 : dpi == 144 ? 500 : 333; }

// A control as designed: its text and font, and its places.
struct DesignedControl {
  int id;
  const wchar_t* text;
  int font_height;  // pixels at 96 dpi
  bool bold;
  Fixed fixed;
  Places places;
};

// clang-format off
const DesignedControl kDesign[] = {
    // id                    text                             font bold  fixed                  at 96 dpi             at 120 dpi            at 144 dpi
    {ui::kSlotNumber1,       L"1",                            16, true,  Fixed::kTopLeft,      {{8, 10, 18, 29},      {10, 13, 23, 37},     {12, 15, 27, 44}}},
    {ui::kSlotNumber2,       L"2",                            16, true,  Fixed::kTopLeft,      {{8, 35, 18, 54},      {10, 44, 23, 68},     {12, 53, 27, 82}}},
    {ui::kSlotNumber3,       L"3",                            16, true,  Fixed::kTopLeft,      {{8, 64, 18, 83},      {10, 80, 23, 104},    {12, 96, 27, 125}}},
    {ui::kSlotNumber4,       L"4",                            16, true,  Fixed::kTopLeft,      {{8, 91, 18, 110},     {10, 114, 23, 138},   {12, 137, 27, 166}}},
    {ui::kSlotNumber5,       L"5",                            16, true,  Fixed::kTopLeft,      {{8, 118, 18, 137},    {10, 148, 23, 172},   {12, 177, 27, 206}}},
    {ui::kUidField1,         L"",                             11, false, Fixed::kWhole,        {{24, 8, 102, 29},     {30, 10, 128, 36},    {36, 12, 153, 44}}},
    {ui::kUidField2,         L"",                             11, false, Fixed::kWhole,        {{24, 33, 102, 54},    {30, 41, 128, 67},    {36, 50, 153, 82}}},
    {ui::kUidField3,         L"",                             11, false, Fixed::kWhole,        {{24, 62, 102, 83},    {30, 78, 128, 104},   {36, 93, 153, 125}}},
    {ui::kUidField4,         L"",                             11, false, Fixed::kWhole,        {{24, 89, 102, 110},   {30, 111, 128, 137},  {36, 134, 153, 166}}},
    {ui::kUidField5,         L"",                             11, false, Fixed::kWhole,        {{24, 116, 102, 137},  {30, 145, 128, 171},  {36, 174, 153, 206}}},
    {ui::kPicker1,           L"",                             11, false, Fixed::kAllButHeight, {{108, 8, 232, 29},    {135, 10, 290, 36},   {162, 12, 348, 44}}},
    {ui::kPicker2,           L"",                             11, false, Fixed::kAllButHeight, {{108, 35, 232, 56},   {135, 44, 290, 70},   {162, 53, 348, 85}}},
    {ui::kPicker3,           L"",                             11, false, Fixed::kAllButHeight, {{108, 62, 232, 83},   {135, 78, 290, 104},  {162, 93, 348, 125}}},
    {ui::kPicker4,           L"",                             11, false, Fixed::kAllButHeight, {{108, 89, 232, 110},  {135, 111, 290, 137}, {162, 134, 348, 166}}},
    {ui::kPicker5,           L"",                             11, false, Fixed::kAllButHeight, {{108, 116, 232, 137}, {135, 145, 290, 171}, {162, 174, 348, 206}}},
    {ui::kOpenButton,        L"Открыть",                      11, false, Fixed::kAllButWidth,  {{244, 8, 325, 33},    {305, 10, 406, 41},   {366, 12, 488, 50}}},
    {ui::kCreatePatchButton, L"Создать патч",                 11, false, Fixed::kAllButWidth,  {{244, 60, 325, 85},   {305, 75, 406, 106},  {366, 90, 488, 128}}},
    {ui::kApplyButton,       L"Применить",                    11, false, Fixed::kAllButWidth,  {{244, 112, 325, 137}, {305, 140, 406, 171}, {366, 168, 488, 206}}},
    {ui::kAboutButton,       L"О программе",                  11, false, Fixed::kAllButWidth,  {{244, 157, 325, 182}, {305, 196, 406, 227}, {366, 236, 488, 274}}},
    {ui::kMbmIconsBox,       L"Брать иконки из mediabar.mbm", 11, false, Fixed::kAllButWidth,  {{24, 147, 212, 164},  {30, 184, 265, 205},  {36, 221, 318, 247}}},
    {ui::kCaptionsOffBox,    L"Отключить надписи",            11, false, Fixed::kAllButWidth,  {{24, 170, 145, 187},  {30, 213, 181, 234},  {36, 255, 218, 281}}},
    {ui::kOptionsBevel,      nullptr,                         0,  false, Fixed::kWhole,        {{-3, 143, 336, 199},  {-4, 179, 420, 249},  {-5, 215, 504, 299}}},
    {ui::kButtonsBevel,      nullptr,                         0,  false, Fixed::kWhole,        {{238, -2, 337, 197},  {298, -3, 422, 246},  {357, -3, 506, 296}}},
};

// In a client area 120 pixels wider than designed (453 pixels, at 120 dpi 536, at 144 dpi 620),
// the controls anchored to its right edge: the pickers and the rule above the options widen, the
// buttons and the rule left of them move. The rest stay.
struct WidenedPlace {
  int id;
  Places places;
};

const WidenedPlace kWidened[] = {
    // id                    at 96 dpi              at 120 dpi            at 144 dpi
    {ui::kPicker1,           {{108, 8, 352, 29},    {135, 10, 410, 36},   {162, 12, 468, 44}}},
    {ui::kPicker2,           {{108, 35, 352, 56},   {135, 44, 410, 70},   {162, 53, 468, 85}}},
    {ui::kPicker3,           {{108, 62, 352, 83},   {135, 78, 410, 104},  {162, 93, 468, 125}}},
    {ui::kPicker4,           {{108, 89, 352, 110},  {135, 111, 410, 137}, {162, 134, 468, 166}}},
    {ui::kPicker5,           {{108, 116, 352, 137}, {135, 145, 410, 171}, {162, 174, 468, 206}}},
    {ui::kOpenButton,        {{364, 8, 445, 33},    {425, 10, 526, 41},   {486, 12, 608, 50}}},
    {ui::kCreatePatchButton, {{364, 60, 445, 85},   {425, 75, 526, 106},  {486, 90, 608, 128}}},
    {ui::kApplyButton,       {{364, 112, 445, 137}, {425, 140, 526, 171}, {486, 168, 608, 206}}},
    {ui::kAboutButton,       {{364, 157, 445, 182}, {425, 196, 526, 227}, {486, 236, 608, 274}}},
    {ui::kOptionsBevel,      {{-3, 143, 456, 199},  {-4, 179, 540, 249},  {-5, 215, 624, 299}}},
    {ui::kButtonsBevel,      {{358, -2, 457, 197},  {418, -3, 542, 246},  {477, -3, 626, 296}}},
};

// The English captions of the controls that have words.
const std::pair<int, const wchar_t*> kEnglishCaptions[] = {
    {ui::kOpenButton,        L"Open"},
    {ui::kCreatePatchButton, L"Create patch"},
    {ui::kApplyButton,       L"Apply"},
    {ui::kAboutButton,       L"About"},
    {ui::kMbmIconsBox,       L"Take icons from mediabar.mbm"},
    {ui::kCaptionsOffBox,    L"Turn off captions"},
};
// clang-format on

const wchar_t* CaptionIn(WindowLanguage language, const DesignedControl& control) {
  if (language == WindowLanguage::kEnglish) {
    for (const auto& [id, english] : kEnglishCaptions)
      if (id == control.id) return english;
  }
  return control.text;
}

void ExpectPlace(const ui::MainWindow& form, const DesignedControl& control, const RECT& expected) {
  SCOPED_TRACE(::testing::Message() << "control " << control.id);
  const bool bevel = control.text == nullptr;
  const RECT rect =
      bevel ? form.BevelRect(control.id) : testing::ClientRectOf(form.Item(control.id));
  EXPECT_EQ(rect.left, expected.left);
  EXPECT_EQ(rect.top, expected.top);
  if (control.fixed == Fixed::kTopLeft) return;
  if (control.fixed == Fixed::kAllButWidth) {
    EXPECT_GE(rect.right, expected.right);
  } else {
    EXPECT_EQ(rect.right, expected.right);
  }
  if (control.fixed != Fixed::kAllButHeight) {
    EXPECT_EQ(rect.bottom, expected.bottom);
  }
}

const WidenedPlace* WidenedPlaceOf(int id) {
  for (const WidenedPlace& place : kWidened)
    if (place.id == id) return &place;
  return nullptr;
}

// The window opens at its narrowest outer width, of which the system's frame takes its share: the
// controls anchored to the left only are checked there, every control in a client area 120 pixels
// wider than designed. In both languages: the captions change, the places do not.
TEST_F(MainWindow, ControlsSitWhereTheDesignPutsThem) {
  const int dpi = testing::SystemDpi();
  // A scaling added to cmake/window-test-dpis.txt fails here until its places are typed.
  if (dpi != 96 && dpi != 120 && dpi != 144) {
    FAIL() << "the window tests run at " << dpi << " dpi, but the places here are typed for 96, "
           << "120 and 144 dpi only: type a column of rectangles at " << dpi << " dpi into "
           << "kDesign and kWidened (Places, AtDpi) and the client width (DesignedClientWidth)";
  }
  const int designed_width = DesignedClientWidth(dpi);
  for (const WindowLanguage language : {WindowLanguage::kRussian, WindowLanguage::kEnglish}) {
    SCOPED_TRACE(language == WindowLanguage::kRussian ? "Russian" : "English");
    language_ = language;
    auto form = Start();
    RECT client;
    GetClientRect(form->Handle(), &client);
    EXPECT_GE(client.right, designed_width);
    for (const DesignedControl& control : kDesign) {
      if (!WidenedPlaceOf(control.id)) ExpectPlace(*form, control, AtDpi(control.places, dpi));
      if (!control.text) continue;
      SCOPED_TRACE(::testing::Message() << "control " << control.id);
      EXPECT_EQ(testing::TextOf(form->Item(control.id)), CaptionIn(language, control));
      LOGFONTW font{};
      GetObjectW(reinterpret_cast<HFONT>(SendMessageW(form->Item(control.id), WM_GETFONT, 0, 0)),
                 sizeof(font), &font);
      EXPECT_EQ(font.lfHeight, -Scaled(control.font_height));
      EXPECT_EQ(font.lfWeight, control.bold ? FW_BOLD : FW_NORMAL);
      EXPECT_STREQ(font.lfFaceName, L"Tahoma");
    }

    SetWindowPos(form->Handle(), nullptr, 0, 0,
                 OuterWidth(*form) + designed_width + 120 - client.right, Scaled(229),
                 SWP_NOMOVE | SWP_NOZORDER);
    GetClientRect(form->Handle(), &client);
    ASSERT_EQ(client.right, designed_width + 120);
    for (const DesignedControl& control : kDesign) {
      const WidenedPlace* widened = WidenedPlaceOf(control.id);
      ExpectPlace(*form, control, AtDpi(widened ? widened->places : control.places, dpi));
    }
  }
}

TEST_F(MainWindow, WideningMovesTheButtonsAndWidensThePickersButNeverTheHeight) {
  auto form = Start();
  RECT before_window;
  GetWindowRect(form->Handle(), &before_window);
  const RECT picker = testing::ClientRectOf(form->pickers[2].Handle());
  const RECT button = testing::ClientRectOf(form->create_patch_button.Handle());
  const RECT edit = testing::ClientRectOf(form->uid_fields[2].Handle());
  const RECT bevel = form->BevelRect(ui::kOptionsBevel);
  SetWindowPos(form->Handle(), nullptr, 0, 0, before_window.right - before_window.left + 100, 400,
               SWP_NOMOVE | SWP_NOZORDER);
  RECT after_window;
  GetWindowRect(form->Handle(), &after_window);
  EXPECT_EQ(after_window.bottom - after_window.top, Scaled(229));
  const RECT wider_picker = testing::ClientRectOf(form->pickers[2].Handle());
  EXPECT_EQ(wider_picker.left, picker.left);
  EXPECT_EQ(wider_picker.right, picker.right + 100);
  EXPECT_EQ(testing::ClientRectOf(form->create_patch_button.Handle()).left, button.left + 100);
  EXPECT_EQ(testing::ClientRectOf(form->uid_fields[2].Handle()).left, edit.left);
  EXPECT_EQ(form->BevelRect(ui::kOptionsBevel).right, bevel.right + 100);
}

// The window starts at its stored width, in the middle of the work area at that width.
TEST_F(MainWindow, WidthComesFromTheSettingsFile) {
  const std::pair<const char*, int> cases[] = {
      {nullptr, 349},
      {"[Window]\r\nWidth=0x200\r\n", 512},
      {"[Window]\r\nWidth=abc\r\n", 349},
      {"[window]\r\nwidth=400\r\n", 400},
      {"[Window]\r\nWidth=100\r\n", 349},
  };
  for (const auto& [cfg, width] : cases) {
    std::filesystem::remove(program_ / "cfg.ini");
    if (cfg) program_.Write("cfg.ini", std::string(cfg));
    auto form = Start();
    EXPECT_EQ(OuterWidth(*form), Scaled(width)) << (cfg ? cfg : "no cfg.ini");
    RECT work, window;
    SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
    GetWindowRect(form->Handle(), &window);
    EXPECT_NEAR(window.left + window.right, work.left + work.right, 1)
        << (cfg ? cfg : "no cfg.ini");
    EXPECT_NEAR(window.top + window.bottom, work.top + work.bottom, 1)
        << (cfg ? cfg : "no cfg.ini");
  }
}

// cfg.ini holds the width at 96 dpi, whatever the scaling.
TEST_F(MainWindow, ClosingStoresTheRestoredWidth) {
  {
    auto form = Start();
    SetWindowPos(form->Handle(), nullptr, 0, 0, Scaled(420), Scaled(229),
                 SWP_NOMOVE | SWP_NOZORDER);
    ShowWindow(form->Handle(), SW_MINIMIZE);
    SendMessageW(form->Handle(), WM_CLOSE, 0, 0);
    EXPECT_FALSE(IsWindow(form->Handle()));
  }
  const Bytes cfg = ReadFile(program_ / "cfg.ini");
  EXPECT_EQ(std::string(cfg.begin(), cfg.end()), "[Window]\r\nWidth=420\r\n");
  auto reopened = Start();
  EXPECT_EQ(OuterWidth(*reopened), Scaled(420));
}

TEST_F(MainWindow, ASettingsFileThatCannotBeWrittenIsReportedAndTheWindowStillCloses) {
  std::filesystem::create_directories(program_ / "cfg.ini");
  auto form = Start();
  SendMessageW(form->Handle(), WM_CLOSE, 0, 0);
  EXPECT_FALSE(IsWindow(form->Handle()));
  ASSERT_EQ(messages_.shown().size(), 1u);
  EXPECT_EQ(messages_.shown()[0].kind, MessageKind::kError);
  EXPECT_EQ(messages_.shown()[0].text, L"Unable to write to " + (program_ / "cfg.ini").wstring());
}

// A named CALLBACK function: a lambda has the wrong calling convention on 32-bit Windows.
BOOL CALLBACK CountAboutWindow(HWND window, LPARAM count) {
  if (testing::TextOf(window) == testing::kRussianTexts.about_title)
    ++*reinterpret_cast<int*>(count);
  return TRUE;
}

// The windows of this thread with the About window's title.
int AboutWindowsOfThisThread() {
  int count = 0;
  EnumThreadWindows(GetCurrentThreadId(), CountAboutWindow, reinterpret_cast<LPARAM>(&count));
  return count;
}

TEST_F(MainWindow, AboutBeepsAndShowsTheCreditsEachTime) {
  auto form = Start();
  // Made when first needed, not at start-up; one window, shown each time.
  EXPECT_EQ(AboutWindowsOfThisThread(), 0);
  ui::AboutWindow& about = form->About();
  EXPECT_EQ(AboutWindowsOfThisThread(), 1);
  EXPECT_EQ(testing::TextOf(about.Handle()), testing::kRussianTexts.about_title);
  EXPECT_EQ(testing::TextOf(about.dll_heading.Handle()), testing::kRussianTexts.dll_heading);
  EXPECT_EQ(testing::TextOf(about.program_author.Handle()), L"brimfast");
  RECT client;
  GetClientRect(about.Handle(), &client);
  EXPECT_EQ(client.right, Scaled(214));
  EXPECT_EQ(client.bottom, Scaled(53));
  const LONG style = GetWindowLongW(about.Handle(), GWL_STYLE);
  EXPECT_FALSE(style & (WS_THICKFRAME | WS_MINIMIZEBOX | WS_MAXIMIZEBOX));
  EXPECT_TRUE(style & WS_SYSMENU);
  for (int time = 0; time < 2; ++time) {
    const unsigned beeps = ui::SystemBeepCount();
    AboutCloser closer(about);
    testing::Click(form->about_button.Handle());
    EXPECT_TRUE(closer.shown());
    EXPECT_FALSE(IsWindowVisible(about.Handle()));
    EXPECT_TRUE(IsWindowEnabled(form->Handle()));
    EXPECT_EQ(ui::SystemBeepCount() - beeps, 1u);
    EXPECT_EQ(&form->About(), &about);
  }
  EXPECT_EQ(AboutWindowsOfThisThread(), 1);
}

TEST_F(MainWindow, RealMessageBoxesCarryTheirKindAndText) {
  auto form = Start();
  SetWindowPos(form->Handle(), nullptr, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
  ui::SetMessagePresenter(nullptr);  // the system's own box this time
  std::wstring caption;
  std::wstring text;
  RECT box{};
  const bool shown =
      testing::WithSystemDialog([&] { testing::Click(form->create_patch_button.Handle()); },
                                [&](HWND dialog) {
                                  caption = testing::TextOf(dialog);
                                  text = testing::TextOf(GetDlgItem(dialog, 0xFFFF));
                                  GetWindowRect(dialog, &box);
                                  PostMessageW(dialog, WM_COMMAND, IDOK, 0);
                                });
  EXPECT_TRUE(shown);
  EXPECT_EQ(caption, L"Error");
  EXPECT_EQ(text, kIncomplete);
  // In the middle of the screen, wherever the main window is.
  RECT work;
  SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
  EXPECT_NEAR((box.left + box.right) / 2, (work.left + work.right) / 2, 1);
  EXPECT_NEAR((box.top + box.bottom) / 2, (work.top + work.bottom) / 2, 1);
}

// Pictures of both windows in both languages for people to look at, named by the language and the
// scaling: main-window-150.png in Russian, main-window-en-150.png in English.
TEST_F(MainWindow, Screenshots) {
  WriteCatalogue(
      "[1]\nName=Музыка\nUID=102072C3\n[2]\nName=Галерея\nUID=101F8599\n[3]\nName=Интернет\n"
      "UID=10008D39\n");
  const std::filesystem::path library = WriteLibrary();
  const char* graphics = std::getenv("SLOTWRIGHT_WINE_GRAPHICS");
  if (graphics && std::string(graphics) == "null") GTEST_SKIP() << "no display to capture";
  const std::string scaling = std::to_string(MulDiv(testing::SystemDpi(), 100, 96));
  for (const auto& [language, suffix] :
       {std::pair{WindowLanguage::kRussian, ""}, std::pair{WindowLanguage::kEnglish, "-en"}}) {
    language_ = language;
    auto form = Start(library.wstring());
    ui::AboutWindow about(form->Handle(), language);
    for (const auto& [window, name] :
         {std::pair{form->Handle(), "main-window"}, std::pair{about.Handle(), "about-window"}}) {
      ShowWindow(window, SW_SHOW);
      SetForegroundWindow(window);
      UpdateWindow(window);
      testing::PumpMessages();
      const std::string file = name + (suffix + ("-" + scaling)) + ".png";
      EXPECT_TRUE(testing::SaveScreenshot(window, file)) << file;
    }
  }
}

}  // namespace
}  // namespace slotwright
