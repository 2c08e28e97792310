// The window's text of each refusal, in Russian and in English.
#include <gtest/gtest.h>

#include <string>

#include "ui/refusal_message.h"

namespace slotwright {
namespace {

const FilePath kLibrary = FilePath::FromUtf8("C:\\Телефон\\frMediaToolbar.dll");
const FilePath kBackup = FilePath::FromUtf8("C:\\Телефон\\frMediaToolbar.dll.bak");

TEST(WindowRefusalMessages, EachRefusalInBothLanguages) {
  struct Case {
    const char* name;
    Refusal refusal;
    std::wstring russian;
    std::wstring english;
  };
  Refusal incomplete(RefusalKind::kIncompleteUid, FilePath());
  incomplete.slot = 4;
  Refusal layout(RefusalKind::kUnknownLayout, kLibrary);
  layout.layout = {true, false};
  // What stands at the backup's name, with the facts the core gives of it.
  const auto backup_refusal = [](RefusalKind kind, BackupCheck check) {
    Refusal refusal(kind, kBackup);
    refusal.backup = check;
    return refusal;
  };
  Refusal folder = backup_refusal(RefusalKind::kBackupInTheWay, BackupCheck::kNotAFile);
  folder.file_kind = FileKind::kFolder;
  const Refusal other_build = backup_refusal(RefusalKind::kBackupInTheWay, BackupCheck::kDiffers);
  const Refusal other_file =
      backup_refusal(RefusalKind::kBackupNotRestored, BackupCheck::kNotALibrary);
  Refusal too_short_library(RefusalKind::kFileTooShort, kLibrary);
  too_short_library.file_size = 100;
  too_short_library.needed_size = 6108;
  Refusal link = backup_refusal(RefusalKind::kBackupNotRestored, BackupCheck::kNotAFile);
  link.file_kind = FileKind::kLink;
  const Refusal too_short = backup_refusal(RefusalKind::kBackupNotRestored, BackupCheck::kTooShort);
  Refusal unreadable = backup_refusal(RefusalKind::kBackupNotRestored, BackupCheck::kUnreadable);
  unreadable.problem = "Access denied";
  const Refusal no_backup = backup_refusal(RefusalKind::kNoBackup, BackupCheck::kMissing);
  const Case cases[] = {
      {"wrong name", Refusal(RefusalKind::kWrongFileName, FilePath::FromUtf8("C:\\list.ini")),
       L"Неверный файл. Убедитесь, что Вы открываете файл \"frMediaToolbar.dll\"",
       L"Wrong file. Make sure you are opening the file \"frMediaToolbar.dll\""},
      {"too short", too_short_library,
       L"Неверный файл. Файл слишком короткий.\nФайл \"C:\\Телефон\\frMediaToolbar.dll\": 100 "
       L"байт, а в библиотеке их не меньше 6108.",
       L"Wrong file. The file is too short.\nFile \"C:\\Телефон\\frMediaToolbar.dll\": 100 "
       L"bytes; a library has at least 6108."},
      {"incomplete UID", incomplete, L"Один из UIDов введен не до конца",
       L"One of the UIDs has not been entered completely"},
      {"unknown layout", layout,
       L"Этот файл не похож на знакомую версию frMediaToolbar.dll. Запись может его повредить. "
       L"Всё равно записать?",
       L"This file does not look like a known version of frMediaToolbar.dll. Writing may damage "
       L"it. Write anyway?"},
      {"apply: a folder in the backup's place", folder,
       L"Ничего не записано: \"C:\\Телефон\\frMediaToolbar.dll.bak\" — папка, поэтому это не "
       L"резервная копия этой библиотеки, и её нынешнее содержимое нигде бы не сохранилось. "
       L"Переместите этот файл в другую папку (или переименуйте его) и снова нажмите "
       L"\"Применить\".",
       L"Nothing was written: \"C:\\Телефон\\frMediaToolbar.dll.bak\" is a folder, so it is no "
       L"backup of this library, and the library's present content would be kept nowhere. Move "
       L"that file to another folder (or rename it), then press \"Apply\" again."},
      {"apply: another build in the backup's place", other_build,
       L"Ничего не записано: \"C:\\Телефон\\frMediaToolbar.dll.bak\" отличается от этой "
       L"библиотеки не только UIDами и настройками (другая версия библиотеки), "
       L"поэтому это не резервная копия этой библиотеки, и её нынешнее содержимое нигде бы не "
       L"сохранилось. Переместите этот файл в другую папку (или переименуйте его) и снова нажмите "
       L"\"Применить\".",
       L"Nothing was written: \"C:\\Телефон\\frMediaToolbar.dll.bak\" differs from this library "
       L"in more than the UIDs and options (another build of the library), so it "
       L"is no backup of this library, and the library's present content would be kept nowhere. "
       L"Move that file to another folder (or rename it), then press \"Apply\" again."},
      {"restore: another file in the backup's place", other_file,
       L"Ничего не восстановлено: \"C:\\Телефон\\frMediaToolbar.dll.bak\" отличается от этой "
       L"библиотеки и вовсе не похож на библиотеку панели.",
       L"Nothing was restored: \"C:\\Телефон\\frMediaToolbar.dll.bak\" differs from this library "
       L"and is no toolbar library at all."},
      {"restore: a link in the backup's place", link,
       L"Ничего не восстановлено: \"C:\\Телефон\\frMediaToolbar.dll.bak\" — ссылка.",
       L"Nothing was restored: \"C:\\Телефон\\frMediaToolbar.dll.bak\" is a link."},
      {"restore: a backup too short", too_short,
       L"Ничего не восстановлено: \"C:\\Телефон\\frMediaToolbar.dll.bak\" — слишком короткий "
       L"для библиотеки файл.",
       L"Nothing was restored: \"C:\\Телефон\\frMediaToolbar.dll.bak\" is a file too short to "
       L"be a library."},
      {"restore: a backup that cannot be read", unreadable,
       L"Ничего не восстановлено: \"C:\\Телефон\\frMediaToolbar.dll.bak\" не удаётся прочитать "
       L"(Access denied).",
       L"Nothing was restored: \"C:\\Телефон\\frMediaToolbar.dll.bak\" cannot be read (Access "
       L"denied)."},
      {"restore: no backup", no_backup,
       L"Ничего не восстановлено: \"C:\\Телефон\\frMediaToolbar.dll.bak\" не существует.",
       L"Nothing was restored: \"C:\\Телефон\\frMediaToolbar.dll.bak\" does not exist."},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ui::RefusalMessage(c.refusal, ui::TextsOf(WindowLanguage::kRussian)), c.russian)
        << c.name;
    EXPECT_EQ(ui::RefusalMessage(c.refusal, ui::TextsOf(WindowLanguage::kEnglish)), c.english)
        << c.name;
  }
}

}  // namespace
}  // namespace slotwright
