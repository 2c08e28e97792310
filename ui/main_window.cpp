// The main window: start-up, the three ways a library arrives, loading, Apply, Create patch,
// restoring the backup, the pickers and the key filter.
#include "ui/main_window.h"

#include <shellapi.h>

#include <algorithm>
#include <optional>
#include <utility>

#include "core/app_catalogue.h"
#include "core/command_line_target.h"
#include "core/errors.h"
#include "core/file_names.h"
#include "core/library_apply.h"
#include "core/library_backup.h"
#include "core/library_load.h"
#include "core/patch_script.h"
#include "core/picker_sync.h"
#include "core/script_safety.h"
#include "core/text_encoding.h"
#include "core/uid_key_filter.h"
#include "core/window_caption.h"
#include "core/window_language.h"
#include "core/window_width.h"
#include "platform/absolute_path.h"
#include "platform/system_dll.h"
#include "slotwright_version.h"
#include "ui/about_window.h"
#include "ui/application.h"
#include "ui/message_box.h"
#include "ui/refusal_message.h"
#include "ui/title_bar.h"
#include "ui/window_texts.h"

namespace slotwright::ui {

namespace {

std::wstring LibraryName() { return Utf8ToWide(kLibraryFileName); }

// The window's outer size limits at 96 dpi: the height is fixed, the width has a minimum.
constexpr int kOuterHeight = 229;
constexpr int kMinOuterWidth = 349;

constexpr FontSpec kSlotNumberFont{16, true, false, CLR_INVALID};
constexpr unsigned kLeftTop = kAnchorLeft | kAnchorTop;
constexpr unsigned kWiden = kAnchorLeft | kAnchorTop | kAnchorRight;
constexpr unsigned kFollowRight = kAnchorTop | kAnchorRight;

// The slot (0 for slot 1) of a control whose id lies in the run of kSlotCount ids from `first`.
std::optional<std::size_t> SlotOfControl(int id, int first) {
  if (id < first || id >= first + kSlotCount) return std::nullopt;
  return static_cast<std::size_t>(id - first);
}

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

// The language of the environment, else of cfg.ini's setting, else of the system's user interface.
WindowLanguage ChooseLanguage(const ProgramEnvironment& environment) {
  if (environment.language) return *environment.language;
  const FilePath cfg_ini = environment.folder / FilePath::FromUtf8(kSettingsFileName);
  return ChooseWindowLanguage(ReadLanguageSetting(*environment.files, cfg_ini),
                              environment.ui_language_id());
}

}  // namespace

LANGID SystemUiLanguageId() { return GetUserDefaultUILanguage(); }

std::vector<ControlSpec> MainWindowControls(const WindowTexts& texts) {
  // clang-format off
  return {
      // id                kind                        left  top  width height text
      {kUidField1,         ControlKind::kEdit,          24,   8,   78,  21, L"", kLeftTop, {}, 8},
      {kUidField2,         ControlKind::kEdit,          24,  33,   78,  21, L"", kLeftTop, {}, 8},
      {kApplyButton,       ControlKind::kButton,       244, 112,   81,  25, texts.apply,        kFollowRight},
      {kOpenButton,        ControlKind::kButton,       244,   8,   81,  25, texts.open,         kFollowRight},
      {kUidField3,         ControlKind::kEdit,          24,  62,   78,  21, L"", kLeftTop, {}, 8},
      {kUidField4,         ControlKind::kEdit,          24,  89,   78,  21, L"", kLeftTop, {}, 8},
      {kUidField5,         ControlKind::kEdit,          24, 116,   78,  21, L"", kLeftTop, {}, 8},
      {kPicker1,           ControlKind::kComboList,    108,   8,  124,  21, L"", kWiden},
      {kPicker2,           ControlKind::kComboList,    108,  35,  124,  21, L"", kWiden},
      {kPicker3,           ControlKind::kComboList,    108,  62,  124,  21, L"", kWiden},
      {kPicker4,           ControlKind::kComboList,    108,  89,  124,  21, L"", kWiden},
      {kPicker5,           ControlKind::kComboList,    108, 116,  124,  21, L"", kWiden},
      {kCreatePatchButton, ControlKind::kButton,       244,  60,   81,  25, texts.create_patch, kFollowRight},
      {kMbmIconsBox,       ControlKind::kCheckBox,      24, 147,  188,  17, texts.mbm_icons},
      {kCaptionsOffBox,    ControlKind::kCheckBox,      24, 170,  121,  17, texts.captions_off},
      {kAboutButton,       ControlKind::kButton,       244, 157,   81,  25, texts.about,        kFollowRight},
      {kSlotNumber1,       ControlKind::kLabel,          8,  10,   10,  19, L"1", kLeftTop, kSlotNumberFont},
      {kSlotNumber2,       ControlKind::kLabel,          8,  35,   10,  19, L"2", kLeftTop, kSlotNumberFont},
      {kSlotNumber3,       ControlKind::kLabel,          8,  64,   10,  19, L"3", kLeftTop, kSlotNumberFont},
      {kSlotNumber4,       ControlKind::kLabel,          8,  91,   10,  19, L"4", kLeftTop, kSlotNumberFont},
      {kSlotNumber5,       ControlKind::kLabel,          8, 118,   10,  19, L"5", kLeftTop, kSlotNumberFont},
      {kOptionsBevel,      ControlKind::kBevelTopLine,  -3, 143,  339,  56, L"", kWiden},
      {kButtonsBevel,      ControlKind::kBevelLeftLine, 238, -2,   99, 199, L"", kFollowRight},
  };
  // clang-format on
}

MainWindow::MainWindow(ProgramEnvironment environment)
    // The language is chosen before the environment is moved: binding it moves nothing.
    : MainWindow(std::move(environment), ChooseLanguage(environment)) {}

MainWindow::MainWindow(ProgramEnvironment&& environment, WindowLanguage language)
    : Form(TextsOf(language), {L"" SLOTWRIGHT_NAME_AND_VERSION, 333, 191, true, true},
           MainWindowControls(TextsOf(language))),
      environment_(std::move(environment)),
      language_(language) {
  open_dialog.FileName = LibraryName();
  open_dialog.Filter = open_dialog.FileName + L"|" + open_dialog.FileName;
  Create(nullptr);
  // The way back from Apply, in the window menu so that the controls stay as they are; made
  // current each time the menu opens.
  const HMENU menu = GetSystemMenu(Handle(), FALSE);
  AppendMenuW(menu, MF_SEPARATOR, 0, nullptr);
  AppendMenuW(menu, MF_STRING | MF_GRAYED, kRestoreItem, Texts().backup.restore_item);
  FormCreate();
}

MainWindow::~MainWindow() = default;

void MainWindow::FormCreate() {
  apply_button.SetEnabled(false);
  // The stored width, and the place in the middle of the desktop, in one move.
  CenterOnDesktop(
      OuterWidthFor(ReadWindowWidth(*environment_.files, BesideProgram(kSettingsFileName))),
      Scale(kOuterHeight));
  if (environment_.arguments.size() < 2 || environment_.arguments[1].empty()) return;
  const FilePath target = CommandLineTarget(environment_.arguments[1]);
  Application::Guard(Handle(), Texts(), [&] { OpenLibrary(target.native()); });
}

void MainWindow::FormClose() {
  // The width the window has when restored, even if it is minimised now.
  WINDOWPLACEMENT placement{};
  placement.length = sizeof(placement);
  GetWindowPlacement(Handle(), &placement);
  const int width = placement.rcNormalPosition.right - placement.rcNormalPosition.left;
  WriteWindowWidth(*environment_.files, BesideProgram(kSettingsFileName), Unscale(width));
}

FilePath MainWindow::BesideProgram(std::string_view name) const {
  return environment_.folder / FilePath::FromUtf8(name);
}

void MainWindow::ReadCatalogue() {
  if (std::exchange(catalogue_read_, true)) return;
  std::vector<CatalogueEntry> catalogue =
      LoadAppList(*environment_.files, BesideProgram(kCatalogueFileName));
  catalogue_names_.resize(catalogue.size());
  for (std::size_t i = 0; i < catalogue.size(); ++i) {
    catalogue_names_[i] = Utf8ToWide(DisplayName(catalogue[i], language_));
    catalogue_uids.push_back(std::move(catalogue[i].uid));
  }
}

void MainWindow::FillPicker(std::size_t slot) {
  ReadCatalogue();
  // A list at a time: a name to each of the five in turn took four times as long under Wine.
  if (!catalogue_names_.empty() && pickers[slot].ItemCount() == 0)
    pickers[slot].AddItems(catalogue_names_);
}

int MainWindow::OuterWidthFor(int width_at_96_dpi) const {
  // Limited before scaling, so that a huge stored width cannot overflow into a negative one.
  const int widest = std::max(Scale(kMinOuterWidth), GetSystemMetrics(SM_CXMAXTRACK));
  return std::clamp(Scale(std::min(width_at_96_dpi, Unscale(widest) + 1)), Scale(kMinOuterWidth),
                    widest);
}

void MainWindow::OnMinMaxInfo(MINMAXINFO& info) {
  info.ptMinTrackSize.x = Scale(kMinOuterWidth);
  info.ptMinTrackSize.y = Scale(kOuterHeight);
  info.ptMaxTrackSize.y = Scale(kOuterHeight);
}

void MainWindow::ShowWorkingFileInCaption() {
  if (working_file_.empty()) return;
  const TitleBarRoom title_bar(Handle());
  const auto fits = [&](std::string_view caption) { return title_bar.Fits(Utf8ToWide(caption)); };
  const std::wstring caption =
      Utf8ToWide(LoadedLibraryCaption(SLOTWRIGHT_NAME_AND_VERSION, working_file_, fits));
  // Set only when it changes: each step of a resize asks again.
  std::wstring shown(static_cast<std::size_t>(GetWindowTextLengthW(Handle())) + 1, L'\0');
  shown.resize(static_cast<std::size_t>(
      GetWindowTextW(Handle(), shown.data(), static_cast<int>(shown.size()))));
  if (shown != caption) SetWindowTextW(Handle(), caption.c_str());
}

void MainWindow::OpenLibrary(const std::wstring& path, LoadView view) {
  const LoadResult result = LoadToolbarLibrary(*environment_.files, FilePath(path));
  if (result.refusal) return ShowRefusal(*result.refusal);
  // Kept absolute, so that Apply writes the file that was loaded even after the current folder
  // has moved (the open dialog moves it).
  working_file_ = AbsolutePath(FilePath(path));
  ShowWorkingFileInCaption();
  const LibraryState& state = result.state;
  for (std::size_t slot = 0; slot < kSlotCount; ++slot)
    uid_fields[slot].SetText(Utf8ToWide(state.slot_texts[slot]));
  // Open ticks the options it recognises and never unticks them; shown as the file holds them,
  // both boxes follow the file.
  const bool as_held = view == LoadView::kAsTheFileHolds;
  if (state.captions_off || as_held) captions_off_box.SetChecked(state.captions_off);
  if (state.mbm_icons || as_held) mbm_icons_box.SetChecked(state.mbm_icons);

  ReadCatalogue();
  PickerSelections shown;
  for (std::size_t slot = 0; slot < kSlotCount; ++slot) {
    const int index = pickers[slot].ItemIndex();
    if (index >= 0) shown[slot] = static_cast<std::size_t>(index);
  }
  // Open keeps the choice of a picker whose slot the catalogue lacks; the file as it is shows none.
  const PickerSelections synced =
      SyncPickers(state.slot_texts, catalogue_uids, as_held ? PickerSelections{} : shown);
  for (std::size_t slot = 0; slot < kSlotCount; ++slot) {
    if (synced[slot] == shown[slot]) continue;
    if (!synced[slot]) {
      pickers[slot].SetItemIndex(-1);
      continue;
    }
    FillPicker(slot);
    pickers[slot].SetItemIndex(static_cast<int>(*synced[slot]));
  }
  apply_button.SetEnabled(true);
}

void MainWindow::CreatePatchClick() {
  const slotwright::SlotTexts texts = SlotTexts();
  const bool captions_off = captions_off_box.Checked();
  const FilePath script = BesideProgram(kPatchScriptFileName);
  // Asked only for complete, hexadecimal UIDs whose script feeds its own lines; any other UIDs
  // meet the write's own checks, in their order.
  if (AllUidTextsComplete(texts)) {
    ValidateUidTexts(texts);
    if (FindScriptHazards(texts, captions_off).Unsafe() &&
        !AskWarning(Handle(), Texts(), Texts().unsafe_patch)) {
      return;
    }
  }
  if (const std::optional<Refusal> refusal =
          WritePatchScript(*environment_.files, script, texts, captions_off, &script_lines))
    return ShowRefusal(*refusal);
  ShowMessage(Handle(), Texts(), MessageKind::kInformation, Texts().patch_written);
}

void MainWindow::ApplyClick() {
  const ApplyOptions options{mbm_icons_box.Checked(), captions_off_box.Checked()};
  const ApplyPlan plan = PlanApply(*environment_.files, working_file_, SlotTexts(), options);
  if (plan.refusal && !plan.CanCommit()) return ShowRefusal(*plan.refusal);
  // Apply keeps the library's own bytes only where nothing has the backup's name; anything there
  // but a copy of the library stops it, before the layout question asks about a write that would
  // not happen.
  if (plan.backup_refusal) return ShowRefusal(*plan.backup_refusal);
  // An unknown layout is asked about after the library was read, on those same bytes, before
  // anything is written.
  if (plan.refusal && !AskWarning(Handle(), Texts(), RefusalMessage(*plan.refusal, Texts())))
    return;
  CommitApply(*environment_.files, plan, Backup::kKeepFirst);
  ShowMessage(Handle(), Texts(), MessageKind::kInformation, Texts().applied);
}

void MainWindow::ShowRefusal(const Refusal& refusal) {
  ShowMessage(Handle(), Texts(), MessageKind::kError, RefusalMessage(refusal, Texts()));
  // After the box, whose closing gave the focus back to the button that was pressed.
  if (refusal.slot) uid_fields[*refusal.slot].FocusAndSelectAll();
}

void MainWindow::OpenClick() {
  if (open_dialog.Execute(Handle())) OpenLibrary(open_dialog.FileName);
}

void MainWindow::AboutClick() {
  SystemBeep();
  About().ShowModal(Handle());
}

void MainWindow::RestoreClick() {
  if (working_file_.empty()) return;  // the item is off until a library is loaded
  const BackupTexts& texts = Texts().backup;
  const std::wstring backup = BackupPathOf(working_file_).native();
  // Both files are read before the question and again after it, as Apply reads the library: the
  // user agreed to replace the library as it was when asked.
  const RestorePlan asked = PlanRestore(*environment_.files, working_file_);
  if (!AskWarning(Handle(), Texts(), FillIn(texts.restore_question, {backup}))) return;
  const RestorePlan plan = PlanRestore(*environment_.files, working_file_);
  if (plan.library_present != asked.library_present || plan.library_before != asked.library_before)
    throw FileChangedError(working_file_);
  // The menu offered a copy of this library, but the backup may have changed since.
  if (const std::optional<Refusal> refusal = plan.Refused(/*force=*/false))
    return ShowRefusal(*refusal);
  CommitRestore(*environment_.files, plan);
  OpenLibrary(working_file_.native(), LoadView::kAsTheFileHolds);
  ShowMessage(Handle(), Texts(), MessageKind::kInformation, FillIn(texts.restored, {backup}));
}

bool MainWindow::BackupRestorable() const noexcept {
  if (working_file_.empty()) return false;
  try {
    const Bytes library = environment_.files->ReadWholeFile(working_file_);
    return ExamineBackup(*environment_.files, working_file_, &library).check ==
           BackupCheck::kAccepted;
  } catch (...) {
    return false;  // the item stays off; choosing it would only meet the same failure
  }
}

void MainWindow::OnSystemMenuOpening() {
  EnableMenuItem(GetSystemMenu(Handle(), FALSE), kRestoreItem,
                 MF_BYCOMMAND | (BackupRestorable() ? MF_ENABLED : MF_GRAYED));
}

void MainWindow::OnSystemMenuCommand(UINT id) {
  if (id == kRestoreItem) RestoreClick();
}

AboutWindow& MainWindow::About() {
  if (!about_) about_ = std::make_unique<AboutWindow>(Handle(), language_);
  return *about_;
}

void MainWindow::PickerChange(std::size_t slot) {
  const int index = pickers[slot].ItemIndex();
  if (index < 0 || static_cast<std::size_t>(index) >= catalogue_uids.size()) return;
  uid_fields[slot].SetText(Utf8ToWide(catalogue_uids[static_cast<std::size_t>(index)]));
}

void MainWindow::UidKeyPress(wchar_t& key) {
  if (IsUidKeyAccepted(key)) return;
  key = 0;
  SystemBeep();
}

void MainWindow::WMDropFiles(HDROP drop) {
  Application::Guard(Handle(), Texts(), [&] {
    const DropFunctions& shell = LoadDropFunctions();
    const UINT count = shell.query_file(drop, 0xFFFFFFFF, nullptr, 0);
    for (UINT index = 0; index < count; ++index) {
      // The whole path, however long.
      const UINT length = shell.query_file(drop, index, nullptr, 0);
      std::wstring path(static_cast<std::size_t>(length) + 1, L'\0');
      path.resize(shell.query_file(drop, index, path.data(), length + 1));
      // Each file is its own event: an error shows and the next file is still taken.
      Application::Guard(Handle(), Texts(), [&] {
        if (IsLibraryFileName(WideToUtf8(path))) {
          OpenLibrary(path);
        } else {
          ShowRefusal(Refusal(RefusalKind::kWrongFileName, FilePath(path)));
        }
      });
    }
    shell.finish(drop);
  });
}

void MainWindow::OnCommand(int id, int notification) {
  if (const std::optional<std::size_t> slot = SlotOfControl(id, kPicker1)) {
    // A picker is filled as the user comes to it: by the keyboard or a click, either of which
    // gives it the focus first, or by opening its list.
    if (notification == CBN_SETFOCUS || notification == CBN_DROPDOWN) FillPicker(*slot);
    if (notification == CBN_DROPDOWN) pickers[*slot].FitListToItems();
    if (notification == CBN_SELCHANGE) PickerChange(*slot);
    return;
  }
  if (notification != BN_CLICKED) return;
  switch (id) {
    case kCreatePatchButton:
      return CreatePatchClick();
    case kApplyButton:
      return ApplyClick();
    case kOpenButton:
      return OpenClick();
    case kAboutButton:
      return AboutClick();
    default:
      return;
  }
}

void MainWindow::OnEditChar(int id, wchar_t& key) {
  if (SlotOfControl(id, kUidField1)) UidKeyPress(key);
}

slotwright::SlotTexts MainWindow::SlotTexts() const {
  slotwright::SlotTexts texts;
  for (std::size_t slot = 0; slot < kSlotCount; ++slot)
    texts[slot] = WideToUtf8(uid_fields[slot].Text());
  return texts;
}

}  // namespace slotwright::ui
