// The window's texts of the core's refusals, from the table of the window's language.
#include "ui/refusal_message.h"

#include "core/file_names.h"
#include "core/text_encoding.h"

namespace slotwright::ui {

std::wstring RefusalMessage(const Refusal& refusal, const WindowTexts& texts) {
  const std::wstring library_name = Utf8ToWide(kLibraryFileName);
  switch (refusal.kind) {
    case RefusalKind::kWrongFileName:
      return FillIn(texts.wrong_file, {library_name});
    case RefusalKind::kFileTooShort:
      return texts.file_too_short;
    case RefusalKind::kIncompleteUid:
      return texts.incomplete_uid;
    case RefusalKind::kUnknownLayout:
      return FillIn(texts.unknown_layout, {library_name});
    case RefusalKind::kNoBackup:
      return FillIn(texts.no_backup, {Utf8ToWide(PathText(refusal.path))});
    case RefusalKind::kBackupInTheWay:
    case RefusalKind::kBackupNotRestored:
      break;
  }
  return FillIn(texts.backup_not_a_copy, {Utf8ToWide(PathText(refusal.path))});
}

}  // namespace slotwright::ui
