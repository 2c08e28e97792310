// The main window: start-up, the three ways a library arrives, loading, Apply, Create patch, the
// pickers and the key filter.
#include "ui/Unit1.h"

#include <shellapi.h>

#include <algorithm>
#include <optional>

#include "core/app_catalogue.h"
#include "core/command_line_target.h"
#include "core/file_names.h"
#include "core/library_apply.h"
#include "core/library_load.h"
#include "core/patch_script.h"
#include "core/picker_sync.h"
#include "core/script_safety.h"
#include "core/text_encoding.h"
#include "core/uid_key_filter.h"
#include "core/window_width.h"
#include "platform/absolute_path.h"
#include "platform/system_dll.h"
#include "slotwright_version.h"
#include "ui/Unit2.h"
#include "ui/application.h"
#include "ui/message_box.h"

namespace slotwright::ui {

FilePath TargetPath;

namespace {

constexpr wchar_t kFileTooShortText[] = L"Неверный файл. Файл слишком короткий.";
constexpr wchar_t kIncompleteUidText[] = L"Один из UIDов введен не до конца";
constexpr wchar_t kAppliedText[] = L"Готово!";
constexpr wchar_t kPatchWrittenText[] = L"Готово! Созданный патч находится в папке с программой.";
constexpr wchar_t kUnsafePatchText[] =
    L"Этот патч небезопасно запускать на телефоне: одна его строка создаёт ещё одно вхождение "
    L"того, что ищет следующая строка, или повторный запуск патча снова изменит файл. Патчер "
    L"может заменить не те байты или отказаться применять патч. Всё равно создать патч?";

std::wstring LibraryName() { return Utf8ToWide(kLibraryFileName); }

// `before`, the library's name, then `after`.
std::wstring AroundLibraryName(const wchar_t* before, const wchar_t* after) {
  std::wstring text = before;
  text += LibraryName();
  text += after;
  return text;
}

std::wstring WrongFileText() {
  return AroundLibraryName(L"Неверный файл. Убедитесь, что Вы открываете файл \"", L"\"");
}

std::wstring UnknownLayoutText() {
  return AroundLibraryName(L"Этот файл не похож на знакомую версию ",
                           L". Запись может его повредить. Всё равно записать?");
}

// The window's outer size limits at 96 dpi: the height is fixed, the width has a minimum.
constexpr int kOuterHeight = 229;
constexpr int kMinOuterWidth = 349;

constexpr FontSpec kSlotNumberFont{16, true, false, CLR_INVALID};
constexpr unsigned kLeftTop = kAnchorLeft | kAnchorTop;
constexpr unsigned kWiden = kAnchorLeft | kAnchorTop | kAnchorRight;
constexpr unsigned kFollowRight = kAnchorTop | kAnchorRight;

void ShowError(HWND owner, const std::wstring& text) {
  ShowMessage(owner, MessageKind::kError, text);
}

// The slot (0 for slot 1) of a control whose id lies in the run of kSlotCount ids from `first`.
std::optional<std::size_t> SlotOfControl(int id, int first) {
  if (id < first || id >= first + kSlotCount) return std::nullopt;
  return static_cast<std::size_t>(id - first);
}

// The handlers of the slots' pickers and fields, slot 1 first.
constexpr std::array<void (TForm1::*)(), kSlotCount> kPickerChanges = {
    &TForm1::ComboBox1Change, &TForm1::ComboBox2Change, &TForm1::ComboBox3Change,
    &TForm1::ComboBox4Change, &TForm1::ComboBox5Change};
constexpr std::array<void (TForm1::*)(wchar_t&), kSlotCount> kKeyPresses = {
    &TForm1::Edit1KeyPress, &TForm1::Edit2KeyPress, &TForm1::Edit3KeyPress, &TForm1::Edit4KeyPress,
    &TForm1::Edit5KeyPress};

// shell32's functions for a drop, loaded by the first drop rather than at start-up.
struct DropFunctions {
  decltype(&DragQueryFileW) query_file;
  decltype(&DragFinish) finish;
};

const DropFunctions& LoadDropFunctions() {
  static const DropFunctions functions{
      SystemFunction<decltype(DragQueryFileW)>(L"shell32.dll", "DragQueryFileW"),
      SystemFunction<decltype(DragFinish)>(L"shell32.dll", "DragFinish")};
  return functions;
}

}  // namespace

const std::vector<ControlSpec>& TForm1Controls() {
  // clang-format off
  static const std::vector<ControlSpec> controls = {
      // id           kind                        left  top  width height text
      {kEdit1,     ControlKind::kEdit,          24,   8,   65,  21, L"", kLeftTop, {}, 8},
      {kEdit2,     ControlKind::kEdit,          24,  33,   65,  21, L"", kLeftTop, {}, 8},
      {kButton2,   ControlKind::kButton,       244, 112,   81,  25, L"Применить", kFollowRight},
      {kButton3,   ControlKind::kButton,       244,   8,   81,  25, L"Открыть", kFollowRight},
      {kEdit3,     ControlKind::kEdit,          24,  62,   65,  21, L"", kLeftTop, {}, 8},
      {kEdit4,     ControlKind::kEdit,          24,  89,   65,  21, L"", kLeftTop, {}, 8},
      {kEdit5,     ControlKind::kEdit,          24, 116,   65,  21, L"", kLeftTop, {}, 8},
      {kComboBox1, ControlKind::kComboList,     95,   8,  137,  21, L"", kWiden},
      {kComboBox2, ControlKind::kComboList,     95,  35,  137,  21, L"", kWiden},
      {kComboBox3, ControlKind::kComboList,     95,  62,  137,  21, L"", kWiden},
      {kComboBox4, ControlKind::kComboList,     95,  89,  137,  21, L"", kWiden},
      {kComboBox5, ControlKind::kComboList,     95, 116,  137,  21, L"", kWiden},
      {kButton1,   ControlKind::kButton,       244,  60,   81,  25, L"Создать патч", kFollowRight},
      {kCheckBox1, ControlKind::kCheckBox,      24, 147,  188,  17, L"Брать иконки из mediabar.mbm"},
      {kCheckBox2, ControlKind::kCheckBox,      24, 170,  121,  17, L"Отключить надписи"},
      {kButton4,   ControlKind::kButton,       244, 157,   81,  25, L"О программе", kFollowRight},
      {kLabel1,    ControlKind::kLabel,          8,  10,   10,  19, L"1", kLeftTop, kSlotNumberFont},
      {kLabel2,    ControlKind::kLabel,          8,  35,   10,  19, L"2", kLeftTop, kSlotNumberFont},
      {kLabel3,    ControlKind::kLabel,          8,  64,   10,  19, L"3", kLeftTop, kSlotNumberFont},
      {kLabel4,    ControlKind::kLabel,          8,  91,   10,  19, L"4", kLeftTop, kSlotNumberFont},
      {kLabel5,    ControlKind::kLabel,          8, 118,   10,  19, L"5", kLeftTop, kSlotNumberFont},
      {kBevel1,    ControlKind::kBevelTopLine,  -3, 143,  339,  56, L"", kWiden},
      {kBevel2,    ControlKind::kBevelLeftLine, 238, -2,   99, 199, L"", kFollowRight},
  };
  // clang-format on
  return controls;
}

TForm1::TForm1(ProgramEnvironment environment)
    : Form({L"" SLOTWRIGHT_NAME_AND_VERSION, 333, 191, true, true}, TForm1Controls()),
      environment_(std::move(environment)) {
  OpenDialog1.FileName = LibraryName();
  OpenDialog1.Filter = AroundLibraryName(L"", L"|") + OpenDialog1.FileName;
  Create(nullptr);
  FormCreate();
}

TForm1::~TForm1() = default;

void TForm1::FormCreate() {
  Button2.SetEnabled(false);
  // The stored width, and the place in the middle of the desktop, in one move.
  CenterOnDesktop(
      OuterWidthFor(ReadWindowWidth(*environment_.files, BesideProgram(kSettingsFileName))),
      Scale(kOuterHeight));

  std::vector<CatalogueEntry> catalogue =
      LoadAppList(*environment_.files, BesideProgram(kCatalogueFileName));
  std::vector<std::wstring> names(catalogue.size());
  for (std::size_t i = 0; i < catalogue.size(); ++i) {
    names[i] = Utf8ToWide(catalogue[i].name);
    Memo1.push_back(std::move(catalogue[i].uid));
  }
  // A list at a time: a name to each of the five in turn took four times as long under Wine.
  for (const TComboBox* picker : Pickers()) picker->AddItems(names);

  if (environment_.arguments.size() < 2 || environment_.arguments[1].empty()) return;
  const FilePath target = CommandLineTarget(environment_.arguments[1]);
  Application::Guard(Handle(), [&] { LoadMediabar(target.native()); });
}

void TForm1::FormClose() {
  // The width the window has when restored, even if it is minimised now.
  WINDOWPLACEMENT placement{};
  placement.length = sizeof(placement);
  GetWindowPlacement(Handle(), &placement);
  const int width = placement.rcNormalPosition.right - placement.rcNormalPosition.left;
  WriteWindowWidth(*environment_.files, BesideProgram(kSettingsFileName), Unscale(width));
}

FilePath TForm1::BesideProgram(std::string_view name) const {
  return environment_.folder / FilePath::FromUtf8(name);
}

int TForm1::OuterWidthFor(int width_at_96_dpi) const {
  // Limited before scaling, so that a huge stored width cannot overflow into a negative one.
  const int widest = std::max(Scale(kMinOuterWidth), GetSystemMetrics(SM_CXMAXTRACK));
  return std::clamp(Scale(std::min(width_at_96_dpi, Unscale(widest) + 1)), Scale(kMinOuterWidth),
                    widest);
}

void TForm1::OnMinMaxInfo(MINMAXINFO& info) {
  info.ptMinTrackSize.x = Scale(kMinOuterWidth);
  info.ptMinTrackSize.y = Scale(kOuterHeight);
  info.ptMaxTrackSize.y = Scale(kOuterHeight);
}

void TForm1::LoadMediabar(const std::wstring& NameF) {
  const LoadResult result = LoadToolbarLibrary(*environment_.files, FilePath(NameF));
  switch (result.status) {
    case LoadStatus::kWrongFileName:
      ShowError(Handle(), WrongFileText());
      return;
    case LoadStatus::kFileTooShort:
      ShowError(Handle(), kFileTooShortText);
      return;
    case LoadStatus::kLoaded:
      break;
  }
  // Kept absolute, so that Apply writes the file that was loaded even after the current folder
  // has moved (the open dialog moves it).
  TargetPath = AbsolutePath(FilePath(NameF));
  const LibraryState& state = result.state;
  for (std::size_t slot = 0; slot < kSlotCount; ++slot)
    Edits()[slot]->SetText(Utf8ToWide(state.slot_texts[slot]));
  // Loading ticks the options it recognises and never unticks them.
  if (state.captions_off) CheckBox2.SetChecked(true);
  if (state.mbm_icons) CheckBox1.SetChecked(true);

  PickerSelections current;
  for (std::size_t slot = 0; slot < kSlotCount; ++slot) {
    const int index = Pickers()[slot]->ItemIndex();
    if (index >= 0) current[slot] = static_cast<std::size_t>(index);
  }
  const PickerSelections synced = SyncPickers(state.slot_texts, Memo1, current);
  for (std::size_t slot = 0; slot < kSlotCount; ++slot) {
    if (synced[slot] != current[slot])
      Pickers()[slot]->SetItemIndex(static_cast<int>(*synced[slot]));
  }
  Button2.SetEnabled(true);
}

void TForm1::Button1Click() {
  const slotwright::SlotTexts texts = SlotTexts();
  const bool captions_off = CheckBox2.Checked();
  const FilePath script = BesideProgram(kPatchScriptFileName);
  // Asked only for complete, hexadecimal UIDs whose script feeds its own lines; any other UIDs
  // meet the write's own checks, in their order.
  if (AllUidTextsComplete(texts)) {
    ValidateUidTexts(texts);
    if (FindScriptHazards(texts, captions_off).Unsafe() &&
        !AskWarning(Handle(), kUnsafePatchText)) {
      return;
    }
  }
  if (WritePatchScript(*environment_.files, script, texts, captions_off, &Memo2) ==
      PatchStatus::kIncompleteUid) {
    ShowIncompleteUid();
    return;
  }
  ShowMessage(Handle(), MessageKind::kInformation, kPatchWrittenText);
}

void TForm1::Button2Click() {
  const ApplyOptions options{CheckBox1.Checked(), CheckBox2.Checked()};
  const ApplyPlan plan = PlanApply(*environment_.files, TargetPath, SlotTexts(), options);
  switch (plan.status) {
    case ApplyStatus::kIncompleteUid:
      ShowIncompleteUid();
      return;
    case ApplyStatus::kFileTooShort:
      ShowError(Handle(), kFileTooShortText);
      return;
    case ApplyStatus::kUnknownLayout:
      // Asked after the library was read, on those same bytes, before anything is written.
      if (!AskWarning(Handle(), UnknownLayoutText())) return;
      break;
    case ApplyStatus::kApplied:
      break;
  }
  CommitApply(*environment_.files, plan, Backup::kKeepFirst);
  ShowMessage(Handle(), MessageKind::kInformation, kAppliedText);
}

void TForm1::ShowIncompleteUid() {
  ShowError(Handle(), kIncompleteUidText);
  // After the box, whose closing gave the focus back to the button that was pressed.
  if (const std::optional<std::size_t> slot = FirstIncompleteUidText(SlotTexts()))
    Edits()[*slot]->FocusAndSelectAll();
}

void TForm1::Button3Click() {
  if (OpenDialog1.Execute(Handle())) LoadMediabar(OpenDialog1.FileName);
}

void TForm1::Button4Click() {
  SystemBeep();
  AboutWindow().ShowModal(Handle());
}

TForm2& TForm1::AboutWindow() {
  if (!about_) about_ = std::make_unique<TForm2>(Handle());
  return *about_;
}

void TForm1::ComboBox1Change() { PickerChange(1); }
void TForm1::ComboBox2Change() { PickerChange(2); }
void TForm1::ComboBox3Change() { PickerChange(3); }
void TForm1::ComboBox4Change() { PickerChange(4); }
void TForm1::ComboBox5Change() { PickerChange(5); }

void TForm1::PickerChange(int slot) {
  const int index = Pickers()[slot - 1]->ItemIndex();
  if (index < 0 || static_cast<std::size_t>(index) >= Memo1.size()) return;
  Edits()[slot - 1]->SetText(Utf8ToWide(Memo1[static_cast<std::size_t>(index)]));
}

void TForm1::Edit1KeyPress(wchar_t& Key) { KeyFilter(Key); }
void TForm1::Edit2KeyPress(wchar_t& Key) { KeyFilter(Key); }
void TForm1::Edit3KeyPress(wchar_t& Key) { KeyFilter(Key); }
void TForm1::Edit4KeyPress(wchar_t& Key) { KeyFilter(Key); }
void TForm1::Edit5KeyPress(wchar_t& Key) { KeyFilter(Key); }

void TForm1::KeyFilter(wchar_t& key) {
  if (IsUidKeyAccepted(key)) return;
  key = 0;
  SystemBeep();
}

void TForm1::WMDropFiles(HDROP drop) {
  Application::Guard(Handle(), [&] {
    const DropFunctions& shell = LoadDropFunctions();
    const UINT count = shell.query_file(drop, 0xFFFFFFFF, nullptr, 0);
    for (UINT index = 0; index < count; ++index) {
      // The whole path, however long.
      const UINT length = shell.query_file(drop, index, nullptr, 0);
      std::wstring path(static_cast<std::size_t>(length) + 1, L'\0');
      path.resize(shell.query_file(drop, index, path.data(), length + 1));
      // Each file is its own event: an error shows and the next file is still taken.
      Application::Guard(Handle(), [&] {
        if (IsLibraryFileName(WideToUtf8(path))) {
          LoadMediabar(path);
        } else {
          ShowError(Handle(), WrongFileText());
        }
      });
    }
    shell.finish(drop);
  });
}

void TForm1::OnCommand(int id, int notification) {
  if (notification == CBN_SELCHANGE) {
    if (const std::optional<std::size_t> slot = SlotOfControl(id, kComboBox1))
      (this->*kPickerChanges[*slot])();
    return;
  }
  if (notification != BN_CLICKED) return;
  switch (id) {
    case kButton1:
      return Button1Click();
    case kButton2:
      return Button2Click();
    case kButton3:
      return Button3Click();
    case kButton4:
      return Button4Click();
    default:
      return;
  }
}

void TForm1::OnEditChar(int id, wchar_t& key) {
  if (const std::optional<std::size_t> slot = SlotOfControl(id, kEdit1))
    (this->*kKeyPresses[*slot])(key);
}

std::array<const TEdit*, kSlotCount> TForm1::Edits() const {
  return {&Edit1, &Edit2, &Edit3, &Edit4, &Edit5};
}

std::array<const TComboBox*, kSlotCount> TForm1::Pickers() const {
  return {&ComboBox1, &ComboBox2, &ComboBox3, &ComboBox4, &ComboBox5};
}

slotwright::SlotTexts TForm1::SlotTexts() const {
  slotwright::SlotTexts texts;
  for (std::size_t slot = 0; slot < kSlotCount; ++slot)
    texts[slot] = WideToUtf8(Edits()[slot]->Text());
  return texts;
}

}  // namespace slotwright::ui
