// Window driving for tests.
#include "tests/ui/window_driver.h"

#include <shlobj.h>

#include <cstdint>
#include <fstream>

#include "ui/application.h"

namespace slotwright::testing {

MessageLog::MessageLog() { ui::SetMessagePresenter(this); }

// The message is recorded before the action runs, so the action finds it in the log. The answer is
// read after it, so the action can still change that. The action is emptied out before it is
// called: a further question raised from inside does not run it again.
bool MessageLog::Present(HWND, ui::MessageKind kind, const std::wstring& text) {
  shown_.push_back({kind, text});
  if (kind == ui::MessageKind::kWarningQuestion && while_asked_) std::exchange(while_asked_, {})();
  return answer_yes_;
}

// No earlier presenter is put back, so a log created while another lives leaves none registered
// when it ends.
MessageLog::~MessageLog() { ui::SetMessagePresenter(nullptr); }

FileChoices::FileChoices(std::vector<std::optional<std::wstring>> answers)
    : answers_(std::move(answers)) {
  ui::SetFileChooser(this);
}

std::optional<std::wstring> FileChoices::Choose(HWND, const std::wstring& filter,
                                                const std::wstring& file_name) {
  // The count of earlier calls picks the answer: with one path given, the first call has index 0
  // and gets it, and the second has index 1 and is cancelled.
  const std::size_t index = asked_.size();
  asked_.push_back({filter, file_name});
  return index < answers_.size() ? answers_[index] : std::nullopt;
}

FileChoices::~FileChoices() { ui::SetFileChooser(nullptr); }

void TypeChars(HWND edit, const std::wstring& characters) {
  for (wchar_t c : characters) SendMessageW(edit, WM_CHAR, c, 1);
}

// Sent, not posted: the parent's click handling, with any message box it raises, is over when this
// returns.
void Click(HWND button) { SendMessageW(button, BM_CLICK, 0, 0); }

void Choose(HWND combo, int index) {
  SetFocus(combo);
  // Setting the selection by message does not notify the parent, so the notification is sent
  // separately afterwards, when the new selection can already be read.
  SendMessageW(combo, CB_SETCURSEL, index, 0);
  SendMessageW(GetParent(combo), WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(combo), CBN_SELCHANGE),
               reinterpret_cast<LPARAM>(combo));
}

void ClickAt(HWND window, POINT point) {
  const LPARAM at = MAKELPARAM(point.x, point.y);
  SendMessageW(window, WM_LBUTTONDOWN, MK_LBUTTON, at);
  SendMessageW(window, WM_LBUTTONUP, 0, at);
}

// The memory holds a DROPFILES header followed by the paths, each ended by a null, and one more
// null after the last. Paths of 4 and 5 characters need 1 + 5 + 6 = 12 characters.
void DropFiles(HWND window, const std::vector<std::wstring>& paths) {
  std::size_t characters = 1;  // the list ends with an empty string
  for (const std::wstring& path : paths) characters += path.size() + 1;
  // GHND zeroes the memory. The copying below writes no terminators and relies on this for them
  // and for the header's remaining fields.
  HGLOBAL memory = GlobalAlloc(GHND, sizeof(DROPFILES) + characters * sizeof(wchar_t));
  auto* drop = static_cast<DROPFILES*>(GlobalLock(memory));
  drop->pFiles = sizeof(DROPFILES);
  drop->fWide = TRUE;
  auto* names = reinterpret_cast<wchar_t*>(reinterpret_cast<char*>(drop) + sizeof(DROPFILES));
  for (const std::wstring& path : paths) {
    path.copy(names, path.size());
    names += path.size() + 1;
  }
  GlobalUnlock(memory);
  // The window releases the drop with DragFinish, as it would one from the shell.
  SendMessageW(window, WM_DROPFILES, reinterpret_cast<WPARAM>(memory), 0);
}

// Returns as soon as the queue is empty, without waiting. Messages go straight to their windows,
// not through the program's dispatch, so dialog keys are not handled here as they are in PressKey.
void PumpMessages() {
  MSG message;
  while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
}

void PressKey(HWND main_window, UINT virtual_key) {
  HWND target = GetFocus();
  if (!target) target = main_window;
  // The scan code belongs in bits 16 to 23 of the message's data, above the repeat count of 1.
  // With scan code 0x0F the press carries 0x000F0001 and the release 0xC00F0001.
  const LPARAM scan_code = static_cast<LPARAM>(MapVirtualKeyW(virtual_key, MAPVK_VK_TO_VSC)) << 16;
  PostMessageW(target, WM_KEYDOWN, virtual_key, scan_code | 1);
  // The release: previous state down, transition up.
  PostMessageW(target, WM_KEYUP, virtual_key, scan_code | 1 | (LPARAM{3} << 30));
  MSG message;
  while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE))
    ui::Application::Dispatch(main_window, message);
}

std::wstring TextOf(HWND control) {
  // Longer text is cut to 4095 characters and the terminating null.
  wchar_t text[4096] = {};
  GetWindowTextW(control, text, 4096);
  return text;
}

RECT ClientRectOf(HWND control) {
  RECT rect;
  GetWindowRect(control, &rect);
  // The rectangle is passed as two points, its top left and bottom right corners, and converted
  // from screen coordinates (the null window) to the parent's.
  MapWindowPoints(nullptr, GetParent(control), reinterpret_cast<POINT*>(&rect), 2);
  return rect;
}

// Windows tells a process that has not declared itself DPI aware 96 whatever the scaling, so the
// value means something only after that declaration.
int SystemDpi() {
  HDC screen = GetDC(nullptr);
  const int dpi = GetDeviceCaps(screen, LOGPIXELSX);
  ReleaseDC(nullptr, screen);
  return dpi;
}

namespace {

// The inversion on entry undoes the one on return, so passing an earlier result as `crc` continues
// the sum over further data.
std::uint32_t Crc32(const std::uint8_t* data, std::size_t size, std::uint32_t crc = 0) {
  crc = ~crc;
  for (std::size_t i = 0; i < size; ++i) {
    crc ^= data[i];
    // The subtraction gives a mask of all ones when the lowest bit is set and zero otherwise, so
    // the constant is applied only for a set bit, without a branch.
    for (int bit = 0; bit < 8; ++bit) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
  }
  return ~crc;
}

void PutBigEndian(std::vector<std::uint8_t>& out, std::uint32_t value) {
  for (int shift = 24; shift >= 0; shift -= 8)
    out.push_back(static_cast<std::uint8_t>(value >> shift));
}

// The length counts the data alone, while the checksum covers the type and the data. An empty
// chunk therefore takes 12 bytes: length 0, four letters, checksum. `type` must have at least four
// characters.
void PutChunk(std::vector<std::uint8_t>& png, const char* type,
              const std::vector<std::uint8_t>& data) {
  PutBigEndian(png, static_cast<std::uint32_t>(data.size()));
  std::vector<std::uint8_t> typed(type, type + 4);
  typed.insert(typed.end(), data.begin(), data.end());
  png.insert(png.end(), typed.begin(), typed.end());
  PutBigEndian(png, Crc32(typed.data(), typed.size()));
}

// An RGB picture as PNG, its pixels in stored (uncompressed) deflate blocks: small code, and the
// screenshots are small.
std::vector<std::uint8_t> EncodePng(int width, int height, const std::vector<std::uint8_t>& rgb) {
  // Every row gets a filter byte in front, so a 2 by 2 picture gives 2 * (1 + 6) = 14 bytes.
  std::vector<std::uint8_t> raw;
  for (int y = 0; y < height; ++y) {
    raw.push_back(0);  // no filter
    raw.insert(raw.end(), rgb.begin() + y * width * 3, rgb.begin() + (y + 1) * width * 3);
  }
  std::vector<std::uint8_t> zlib = {0x78, 0x01};
  // A stored block's length has 16 bits, hence the limit: 100000 bytes become blocks of 65535 and
  // 34465, the second marked last. The test for `done == 0` lets empty input still produce its one
  // final block.
  for (std::size_t done = 0; done < raw.size() || done == 0;) {
    const std::size_t block = std::min<std::size_t>(65535, raw.size() - done);
    const bool last = done + block == raw.size();
    zlib.push_back(last ? 1 : 0);
    // The length goes low byte first, unlike PNG's own numbers, and is followed by its complement,
    // which decoders check.
    zlib.push_back(static_cast<std::uint8_t>(block));
    zlib.push_back(static_cast<std::uint8_t>(block >> 8));
    zlib.push_back(static_cast<std::uint8_t>(~block));
    zlib.push_back(static_cast<std::uint8_t>(~block >> 8));
    zlib.insert(zlib.end(), raw.begin() + done, raw.begin() + done + block);
    done += block;
    if (last) break;
  }
  // The Adler-32 checksum that ends a zlib stream is taken over the unpacked rows, not the blocks.
  // A single zero byte gives a = 1 and b = 1, stored as 0x00010001.
  std::uint32_t a = 1, b = 0;
  for (std::uint8_t byte : raw) {
    a = (a + byte) % 65521;
    b = (b + a) % 65521;
  }
  PutBigEndian(zlib, (b << 16) | a);

  std::vector<std::uint8_t> png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  std::vector<std::uint8_t> header;
  PutBigEndian(header, static_cast<std::uint32_t>(width));
  PutBigEndian(header, static_cast<std::uint32_t>(height));
  header.insert(header.end(), {8, 2, 0, 0, 0});  // 8-bit RGB
  PutChunk(png, "IHDR", header);
  PutChunk(png, "IDAT", zlib);
  PutChunk(png, "IEND", {});
  return png;
}

}  // namespace

// The pixels are copied from the screen, not asked of the window, so anything covering the window
// appears in the picture.
bool SaveScreenshot(HWND window, const std::filesystem::path& png) {
  RECT rect;
  GetWindowRect(window, &rect);
  const int width = rect.right - rect.left;
  const int height = rect.bottom - rect.top;
  if (width <= 0 || height <= 0) return false;
  HDC screen = GetDC(nullptr);
  HDC memory = CreateCompatibleDC(screen);
  HBITMAP bitmap = CreateCompatibleBitmap(screen, width, height);
  HGDIOBJ old = SelectObject(memory, bitmap);
  const bool copied = BitBlt(memory, 0, 0, width, height, screen, rect.left, rect.top, SRCCOPY);
  // GetDIBits requires that the bitmap is not selected into a device context, so it is taken out
  // before the pixels are read.
  SelectObject(memory, old);
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof(info.bmiHeader);
  info.bmiHeader.biWidth = width;
  info.bmiHeader.biHeight = -height;  // top row first
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  // At 32 bits a pixel the rows need no padding, so the pixels lie without gaps and the loop below
  // can step by 4. It swaps blue and red and drops the fourth byte.
  std::vector<std::uint8_t> bgra(static_cast<std::size_t>(width) * height * 4);
  const int rows = GetDIBits(memory, bitmap, 0, height, bgra.data(), &info, DIB_RGB_COLORS);
  DeleteObject(bitmap);
  DeleteDC(memory);
  ReleaseDC(nullptr, screen);
  if (!copied || rows != height) return false;
  std::vector<std::uint8_t> rgb;
  rgb.reserve(static_cast<std::size_t>(width) * height * 3);
  for (std::size_t i = 0; i < bgra.size(); i += 4)
    rgb.insert(rgb.end(), {bgra[i + 2], bgra[i + 1], bgra[i]});
  const std::vector<std::uint8_t> bytes = EncodePng(width, height, rgb);
  std::ofstream(png, std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()),
             static_cast<std::streamsize>(bytes.size()));
  return true;
}

namespace {

struct DialogWatch {
  std::function<void(HWND)> on_dialog;
  bool seen = false;
  int ticks_since_seen = 0;
};
// A timer callback receives no data of the caller's, so the watch is reached through this pointer.
// It allows one watch at a time.
DialogWatch* active_watch = nullptr;
constexpr UINT kWatchIntervalMs = 50;
// A dialog still open this long after it was handled is stuck: it is cancelled so the test fails
// instead of hanging.
constexpr int kStuckTicks = 100;

struct WindowSearch {
  const wchar_t* class_name;
  HWND found = nullptr;
};

// A named CALLBACK function: a lambda has the wrong calling convention on 32-bit Windows.
BOOL CALLBACK FindWindowOfClass(HWND window, LPARAM data) {
  auto* search = reinterpret_cast<WindowSearch*>(data);
  // Room for 15 characters: a longer class name is cut, so only names up to that length can be
  // searched for.
  wchar_t name[16] = {};
  GetClassNameW(window, name, 16);
  if (!IsWindowVisible(window) || std::wstring(name) != search->class_name) return TRUE;
  search->found = window;
  return FALSE;
}

// A visible window of this thread of the system's class `class_name` ("#32770", a dialog).
HWND FindThreadWindow(const wchar_t* class_name) {
  WindowSearch search{class_name};
  EnumThreadWindows(GetCurrentThreadId(), FindWindowOfClass, reinterpret_cast<LPARAM>(&search));
  return search.found;
}

// Runs from the dialog's own message loop, which dispatches the timer while the watched action is
// blocked in it.
void CALLBACK WatchForDialog(HWND, UINT, UINT_PTR, DWORD) {
  if (!active_watch) return;
  const HWND dialog = FindThreadWindow(L"#32770");
  if (!dialog) return;
  if (!active_watch->seen) {
    // Set before the call: if `on_dialog` handles messages, the timer can fire again inside it and
    // must not call it a second time.
    active_watch->seen = true;
    active_watch->on_dialog(dialog);
  } else if (++active_watch->ticks_since_seen > kStuckTicks) {
    PostMessageW(dialog, WM_COMMAND, IDCANCEL, 0);
  }
}

}  // namespace

namespace {

struct MenuWatch {
  HWND window;
  std::function<void(HMENU)> while_open;
  std::optional<wchar_t> key = std::nullopt;  // typed into the menu in place of while_open
  bool seen = false;
};
MenuWatch* active_menu_watch = nullptr;

// With a callback, one tick does everything: it runs the callback and closes the menu. With a key,
// the first tick posts it and the next, 50 ms later, closes a menu that is still open.
void CALLBACK WatchForMenu(HWND, UINT, UINT_PTR, DWORD) {
  MenuWatch* watch = active_menu_watch;
  if (!watch || !FindThreadWindow(L"#32768")) return;
  if (watch->seen) {
    // Still open after the key: it chose no item.
    if (watch->key) EndMenu();
    return;
  }
  watch->seen = true;
  // Tested before `while_open` is used, since that is empty when a key is given and calling it
  // would throw.
  if (watch->key) {
    // The menu's own loop takes the thread's keyboard messages, whatever window they are for.
    PostMessageW(watch->window, WM_CHAR, *watch->key, 0);
    return;
  }
  watch->while_open(GetSystemMenu(watch->window, FALSE));
  EndMenu();
}

bool WatchWindowMenu(MenuWatch& watch) {
  // The pointer and the timer must be in place before the menu opens, because the send below does
  // not return until the menu has closed.
  active_menu_watch = &watch;
  const UINT_PTR timer = SetTimer(nullptr, 0, kWatchIntervalMs, WatchForMenu);
  // Alt+Space, as the window's default handling receives it; returns when the menu has closed.
  // Under Wine, messages a menu leaves behind when it closes close the next one as soon as it
  // opens: they are handled before and after.
  PumpMessages();
  SendMessageW(watch.window, WM_SYSCOMMAND, SC_KEYMENU, L' ');
  PumpMessages();
  // Stopping a timer does not remove a tick already queued. The pointer is cleared as well, so a
  // late one finds no watch instead of one that has gone out of scope.
  KillTimer(nullptr, timer);
  active_menu_watch = nullptr;
  return watch.seen;
}

}  // namespace

bool WithWindowMenu(HWND window, const std::function<void(HMENU menu)>& while_open) {
  MenuWatch watch{window, while_open};
  return WatchWindowMenu(watch);
}

bool TypeIntoWindowMenu(HWND window, wchar_t key) {
  MenuWatch watch{window, nullptr, key};
  return WatchWindowMenu(watch);
}

// `action` has to stay blocked while the dialog is open, as a modal call does, since the watch
// ends when it returns.
bool WithSystemDialog(const std::function<void()>& action,
                      const std::function<void(HWND dialog)>& on_dialog) {
  DialogWatch watch{on_dialog};
  active_watch = &watch;
  const UINT_PTR timer = SetTimer(nullptr, 0, kWatchIntervalMs, WatchForDialog);
  action();
  KillTimer(nullptr, timer);
  active_watch = nullptr;
  // A dialog gone after 40 further ticks gives true. One that had to be cancelled has passed 100
  // ticks, about five seconds, and gives false although it was seen.
  return watch.seen && watch.ticks_since_seen <= kStuckTicks;
}

}  // namespace slotwright::testing
