// Both windows at the scalings users have (100, 125, 150 and 200 %): the designed places and fonts
// scaled, every caption whole in its control's font, every UID field wide enough for eight of the
// widest digits in its own font, no control over another or outside the window.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "platform/system_dll.h"
#include "tests/support/temp_folder.h"
#include "tests/ui/window_driver.h"
#include "ui/about_window.h"
#include "ui/main_window.h"

namespace slotwright {
namespace {

using testing::Scaled;

int SystemMetricForDpi(int index, int dpi) {
  using ForDpi = int WINAPI(int, UINT);
  static const auto for_dpi =
      OptionalSystemFunction<ForDpi>(L"user32.dll", "GetSystemMetricsForDpi");
  if (for_dpi) return for_dpi(index, static_cast<UINT>(dpi));
  return MulDiv(GetSystemMetrics(index), dpi, testing::SystemDpi());
}

// The room a control needs to show its caption whole, measured in the control's own font: a
// label's text; a check box's box, the gap after it and the text; a button's text within its
// edge and focus line.
SIZE CaptionRoom(HWND control, ui::ControlKind kind, int dpi) {
  const std::wstring text = testing::TextOf(control);
  HDC dc = GetDC(control);
  const HGDIOBJ old_font =
      SelectObject(dc, reinterpret_cast<HFONT>(SendMessageW(control, WM_GETFONT, 0, 0)));
  SIZE room{};
  GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(text.size()), &room);
  INT zero_width = 0;
  GetCharWidth32W(dc, L'0', L'0', &zero_width);
  SelectObject(dc, old_font);
  ReleaseDC(control, dc);
  const int edge = SystemMetricForDpi(SM_CXEDGE, dpi);
  if (kind == ui::ControlKind::kCheckBox) {
    // The system draws the caption half a digit after the box.
    room.cx += SystemMetricForDpi(SM_CXMENUCHECK, dpi) + zero_width / 2;
  } else if (kind == ui::ControlKind::kButton) {
    // The button's edge and, inside it, the focus rectangle's line.
    room.cx += 2 * (edge + 1);
    room.cy += 2 * (edge + 1);
  }
  return room;
}

// The widest a UID can be: eight of the widest hex digit, in the field's own font.
int WidestUidWidth(HWND field) {
  HDC dc = GetDC(field);
  const HGDIOBJ old_font =
      SelectObject(dc, reinterpret_cast<HFONT>(SendMessageW(field, WM_GETFONT, 0, 0)));
  int widest = 0;
  for (const wchar_t digit : std::wstring_view(L"0123456789ABCDEF")) {
    const std::wstring uid(8, digit);
    SIZE size{};
    GetTextExtentPoint32W(dc, uid.c_str(), static_cast<int>(uid.size()), &size);
    widest = std::max(widest, static_cast<int>(size.cx));
  }
  SelectObject(dc, old_font);
  ReleaseDC(field, dc);
  return widest;
}

// The width of the area an edit field draws its text in, inside its edge and margins.
int TextAreaWidth(HWND field) {
  RECT area{};
  SendMessageW(field, EM_GETRECT, 0, reinterpret_cast<LPARAM>(&area));
  return area.right - area.left;
}

// Gives a window the DPI of another monitor, as the system does when it is moved there, with its
// client area the designed one at that DPI.
void MoveToDpi(const ui::Form& form, int dpi, SIZE designed_client) {
  RECT window;
  GetWindowRect(form.Handle(), &window);
  RECT client;
  GetClientRect(form.Handle(), &client);
  RECT suggested = window;
  suggested.right += Scaled(designed_client.cx, dpi) - client.right;
  suggested.bottom += Scaled(designed_client.cy, dpi) - client.bottom;
  SendMessageW(form.Handle(), WM_DPICHANGED, MAKEWPARAM(dpi, dpi),
               reinterpret_cast<LPARAM>(&suggested));
}

bool Overlap(const RECT& a, const RECT& b) {
  RECT both;
  return IntersectRect(&both, &a, &b) != FALSE;
}

// A control as the form designer drew it at 96 dpi: its kind, its left and top edges, its width,
// its font's pixel height and whether its left edge stays where it is (the buttons and the rule
// beside them follow the window's right edge instead).
struct DesignedControl {
  int id;
  ui::ControlKind kind;
  int left;
  int top;
  int width;
  int font_height;
  bool keeps_left;
};

using Kind = ui::ControlKind;

// clang-format off
const std::vector<DesignedControl> kMainWindow = {
    // id                    kind                  left  top width font keeps left
    {ui::kSlotNumber1,       Kind::kLabel,            8,  10,  10,  16, true},
    {ui::kSlotNumber2,       Kind::kLabel,            8,  35,  10,  16, true},
    {ui::kSlotNumber3,       Kind::kLabel,            8,  64,  10,  16, true},
    {ui::kSlotNumber4,       Kind::kLabel,            8,  91,  10,  16, true},
    {ui::kSlotNumber5,       Kind::kLabel,            8, 118,  10,  16, true},
    {ui::kUidField1,         Kind::kEdit,            24,   8,  78,  11, true},
    {ui::kUidField2,         Kind::kEdit,            24,  33,  78,  11, true},
    {ui::kUidField3,         Kind::kEdit,            24,  62,  78,  11, true},
    {ui::kUidField4,         Kind::kEdit,            24,  89,  78,  11, true},
    {ui::kUidField5,         Kind::kEdit,            24, 116,  78,  11, true},
    {ui::kPicker1,           Kind::kComboList,      108,   8, 124,  11, true},
    {ui::kPicker2,           Kind::kComboList,      108,  35, 124,  11, true},
    {ui::kPicker3,           Kind::kComboList,      108,  62, 124,  11, true},
    {ui::kPicker4,           Kind::kComboList,      108,  89, 124,  11, true},
    {ui::kPicker5,           Kind::kComboList,      108, 116, 124,  11, true},
    {ui::kOpenButton,        Kind::kButton,         244,   8,  81,  11, false},
    {ui::kCreatePatchButton, Kind::kButton,         244,  60,  81,  11, false},
    {ui::kApplyButton,       Kind::kButton,         244, 112,  81,  11, false},
    {ui::kAboutButton,       Kind::kButton,         244, 157,  81,  11, false},
    {ui::kMbmIconsBox,       Kind::kCheckBox,        24, 147, 188,  11, true},
    {ui::kCaptionsOffBox,    Kind::kCheckBox,        24, 170, 121,  11, true},
    {ui::kOptionsBevel,      Kind::kBevelTopLine,    -3, 143, 339,   0, true},
    {ui::kButtonsBevel,      Kind::kBevelLeftLine,  238,  -2,  99,   0, false},
};

const std::vector<DesignedControl> kAboutWindow = {
    // id                      kind           left  top width font keeps left
    {ui::kAboutDllHeading,     Kind::kLabel,     8,   6,  77,  13, true},
    {ui::kAboutDllAuthor,      Kind::kLabel,    91,   7,  42,  12, true},
    {ui::kAboutProgramHeading, Kind::kLabel,     8,  27, 127,  13, true},
    {ui::kAboutProgramAuthor,  Kind::kLabel,   141,  28,  66,  12, true},
};

// The English headings are longer: the nicknames follow them in a wider window.
const std::vector<DesignedControl> kEnglishAboutWindow = {
    // id                      kind           left  top width font keeps left
    {ui::kAboutDllHeading,     Kind::kLabel,     8,   6,  77,  13, true},
    {ui::kAboutDllAuthor,      Kind::kLabel,   140,   7,  42,  12, true},
    {ui::kAboutProgramHeading, Kind::kLabel,     8,  27, 127,  13, true},
    {ui::kAboutProgramAuthor,  Kind::kLabel,   170,  28,  66,  12, true},
};
// clang-format on

void ExpectCaptionsFit(const ui::Form& form, const std::vector<DesignedControl>& controls,
                       SIZE designed_client, int dpi) {
  RECT client;
  GetClientRect(form.Handle(), &client);
  // The designed height: under Wine a window's frame keeps the system's DPI when only the
  // window's DPI changes, and the main window's outer height is fixed.
  const RECT area{0, 0, client.right, Scaled(designed_client.cy, dpi)};
  struct Placed {
    int id;
    RECT rect;
  };
  std::vector<Placed> placed;
  for (const DesignedControl& entry : controls) {
    if (entry.kind == Kind::kBevelTopLine) continue;  // crosses the window by design
    if (entry.kind == Kind::kBevelLeftLine) {
      // Only its line is drawn.
      RECT line = form.BevelRect(entry.id);
      line.right = line.left + 2;
      placed.push_back({entry.id, line});
      continue;
    }
    const RECT rect = testing::ClientRectOf(form.Item(entry.id));
    placed.push_back({entry.id, rect});
    // The designed place and font, scaled.
    EXPECT_EQ(rect.top, Scaled(entry.top, dpi)) << entry.id;
    if (entry.keeps_left) {
      EXPECT_EQ(rect.left, Scaled(entry.left, dpi)) << entry.id;
    }
    LOGFONTW font{};
    GetObjectW(reinterpret_cast<HFONT>(SendMessageW(form.Item(entry.id), WM_GETFONT, 0, 0)),
               sizeof(font), &font);
    EXPECT_EQ(font.lfHeight, -Scaled(entry.font_height, dpi)) << entry.id;
    RECT inside;
    IntersectRect(&inside, &rect, &area);
    EXPECT_TRUE(EqualRect(&inside, &rect)) << entry.id << " leaves the window";
    if (entry.kind == Kind::kEdit) {
      // A whole UID in view: no typed digit scrolls out of the field.
      EXPECT_LE(WidestUidWidth(form.Item(entry.id)), TextAreaWidth(form.Item(entry.id)))
          << entry.id << " hides a digit of the widest UID";
    }
    if (entry.kind != Kind::kLabel && entry.kind != Kind::kCheckBox && entry.kind != Kind::kButton)
      continue;
    const SIZE room = CaptionRoom(form.Item(entry.id), entry.kind, dpi);
    const int width = rect.right - rect.left;
    EXPECT_GE(width, room.cx) << entry.id << " is too narrow for its caption";
    EXPECT_GE(rect.bottom - rect.top, room.cy) << entry.id << " is too low for its caption";
    // A label is as large as its text; a check box or button is no wider than it must be.
    if (entry.kind == Kind::kLabel) {
      EXPECT_EQ(width, room.cx) << entry.id;
      EXPECT_EQ(rect.bottom - rect.top, room.cy) << entry.id;
    } else {
      EXPECT_EQ(width, std::max(Scaled(entry.width, dpi), static_cast<int>(room.cx))) << entry.id;
    }
  }
  for (std::size_t a = 0; a < placed.size(); ++a) {
    for (std::size_t b = a + 1; b < placed.size(); ++b) {
      EXPECT_FALSE(Overlap(placed[a].rect, placed[b].rect))
          << placed[a].id << " overlaps " << placed[b].id;
    }
  }
}

// At the system's own DPI as the windows are created, and at the others as the windows are moved
// to monitors of those DPIs; in both languages.
TEST(Scaling, EveryCaptionShowsWholeAndNoControlOverlapsAnother) {
  testing::TempFolder program;
  const SIZE main_client{333, 191};
  for (const WindowLanguage language : {WindowLanguage::kRussian, WindowLanguage::kEnglish}) {
    const bool english = language == WindowLanguage::kEnglish;
    const SIZE about_client{english ? 244 : 214, 53};
    for (int dpi : {96, 120, 144, 192}) {
      SCOPED_TRACE(std::to_string(dpi) + " dpi, " + (english ? "English" : "Russian"));
      ui::MainWindow main(ui::ProgramEnvironment{
          program.path(), {L"slotwright.exe"}, &SystemFileSystem(), language});
      ui::AboutWindow about(main.Handle(), language);
      if (dpi != testing::SystemDpi()) {
        MoveToDpi(main, dpi, main_client);
        MoveToDpi(about, dpi, about_client);
      }
      ExpectCaptionsFit(main, kMainWindow, main_client, dpi);
      ExpectCaptionsFit(about, english ? kEnglishAboutWindow : kAboutWindow, about_client, dpi);
    }
  }
}

}  // namespace
}  // namespace slotwright
