// The window's texts of the core's refusals, from the table of the window's language.
#include "ui/refusal_message.h"

#include <string>

#include "core/file_names.h"
#include "core/file_system.h"
#include "core/text_encoding.h"

namespace slotwright::ui {

namespace {

// What has the backup's name, said of it: "is a folder", "is a file too short to be a library".
std::wstring WhatTheBackupIs(const Refusal& refusal, const BackupTexts& texts) {
  switch (refusal.backup) {
    case BackupCheck::kMissing:
      return texts.missing;
    case BackupCheck::kNotAFile:
      if (refusal.file_kind == FileKind::kFolder) return texts.folder;
      if (refusal.file_kind == FileKind::kLink) return texts.link;
      return texts.not_a_file;
    case BackupCheck::kTooShort:
      return texts.too_short;
    case BackupCheck::kUnreadable:
      return FillIn(texts.unreadable, {Utf8ToWide(refusal.problem)});
    case BackupCheck::kNotALibrary:
      return texts.not_a_library;
    case BackupCheck::kDiffers:
    case BackupCheck::kAccepted:
      break;
  }
  return texts.differs;
}

}  // namespace

std::wstring RefusalMessage(const Refusal& refusal, const WindowTexts& texts) {
  const std::wstring library_name = Utf8ToWide(kLibraryFileName);
  switch (refusal.kind) {
    case RefusalKind::kWrongFileName:
      return FillIn(texts.wrong_file, {library_name});
    case RefusalKind::kFileTooShort:
      // The facts on a line of their own, after the words the program has always shown.
      return std::wstring(texts.file_too_short) + L"\n" +
             FillIn(texts.file_too_short_facts,
                    {refusal.path.native(), std::to_wstring(refusal.file_size),
                     std::to_wstring(refusal.needed_size)});
    case RefusalKind::kIncompleteUid:
      return texts.incomplete_uid;
    case RefusalKind::kUnknownLayout:
      return FillIn(texts.unknown_layout, {library_name});
    case RefusalKind::kBackupInTheWay:
      return FillIn(texts.backup.apply_refused,
                    {refusal.path.native(), WhatTheBackupIs(refusal, texts.backup), texts.apply});
    case RefusalKind::kNoBackup:
    case RefusalKind::kBackupNotRestored:
      break;
  }
  return FillIn(texts.backup.restore_refused,
                {refusal.path.native(), WhatTheBackupIs(refusal, texts.backup)});
}

}  // namespace slotwright::ui
