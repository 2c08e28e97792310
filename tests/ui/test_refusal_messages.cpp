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
  const Case cases[] = {
      {"wrong name", Refusal(RefusalKind::kWrongFileName, FilePath::FromUtf8("C:\\list.ini")),
       L"Неверный файл. Убедитесь, что Вы открываете файл \"frMediaToolbar.dll\"",
       L"Wrong file. Make sure you are opening the file \"frMediaToolbar.dll\""},
      {"too short", Refusal(RefusalKind::kFileTooShort, kLibrary),
       L"Неверный файл. Файл слишком короткий.", L"Wrong file. The file is too short."},
      {"incomplete UID", incomplete, L"Один из UIDов введен не до конца",
       L"One of the UIDs has not been entered completely"},
      {"unknown layout", layout,
       L"Этот файл не похож на знакомую версию frMediaToolbar.dll. Запись может его повредить. "
       L"Всё равно записать?",
       L"This file does not look like a known version of frMediaToolbar.dll. Writing may damage "
       L"it. Write anyway?"},
      {"apply: a backup that is no copy", Refusal(RefusalKind::kBackupInTheWay, kBackup),
       L"Файл \"C:\\Телефон\\frMediaToolbar.dll.bak\" не является резервной копией этого файла. "
       L"Ничего не изменено.",
       L"\"C:\\Телефон\\frMediaToolbar.dll.bak\" is not a backup of this file. Nothing was "
       L"changed."},
      {"restore: a backup too short", Refusal(RefusalKind::kBackupNotRestored, kBackup),
       L"Файл \"C:\\Телефон\\frMediaToolbar.dll.bak\" не является резервной копией этого файла. "
       L"Ничего не изменено.",
       L"\"C:\\Телефон\\frMediaToolbar.dll.bak\" is not a backup of this file. Nothing was "
       L"changed."},
      {"restore: no backup", Refusal(RefusalKind::kNoBackup, kBackup),
       L"Резервной копии \"C:\\Телефон\\frMediaToolbar.dll.bak\" нет. Ничего не изменено.",
       L"There is no backup \"C:\\Телефон\\frMediaToolbar.dll.bak\". Nothing was changed."},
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
