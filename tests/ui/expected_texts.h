// What the window says, as its user reads it, typed by hand once for all the window tests: per
// language its captions, its messages and the messages' facts filled in.
#pragma once

#include <cstddef>
#include <string>

#include "core/window_language.h"

namespace slotwright::testing {

// Holds one language's window texts as plain strings, and as functions where a path, a size or a
// reason has to be filled in. One builder per language fills a whole table, and the window tests
// compare what is shown with the two shared constants at the end. A refusal is made in two steps:
// one of the backup texts, or the result of backup_unreadable, is passed as `what` to
// apply_refused or restore_refused.
struct ExpectedTexts {
  // The main window's buttons and boxes, the About window's title and headings, the window menu's
  // restore item.
  std::wstring open, create_patch, apply, about, mbm_icons, captions_off;
  std::wstring about_title, dll_heading, program_heading;
  std::wstring restore_item;

  // Messages and questions about frMediaToolbar.dll.
  std::wstring wrong_file, incomplete_uid, applied, patch_written, unknown_layout, unsafe_patch;
  // A library too short: the words the program has always shown, and a line with its facts.
  std::wstring (*too_short)(const std::wstring& path, std::size_t size);
  std::wstring (*restore_question)(const std::wstring& backup);
  std::wstring (*restored)(const std::wstring& backup);
  // What stands at the backup's name stops Apply, or restore; `what` is one of the texts below.
  std::wstring (*apply_refused)(const std::wstring& backup, const std::wstring& what);
  std::wstring (*restore_refused)(const std::wstring& backup, const std::wstring& what);
  std::wstring backup_missing, backup_folder, backup_link, backup_too_short, backup_differs,
      backup_not_a_library;
  // Plain function pointers, so the lambdas assigned to them can capture nothing and get each fact
  // as an argument. A member left unassigned stays null after the builders' `{}`, and calling it
  // would crash the test, whereas a forgotten string would only compare as empty.
  std::wstring (*backup_unreadable)(const std::wstring& problem);
};

inline ExpectedTexts RussianExpected() {
  ExpectedTexts t{};
  t.open = L"Открыть";
  t.create_patch = L"Создать патч";
  t.apply = L"Применить";
  t.about = L"О программе";
  t.mbm_icons = L"Брать иконки из mediabar.mbm";
  t.captions_off = L"Отключить надписи";
  t.about_title = L"О программе";
  t.dll_heading = L"Патчинг dll:";
  t.program_heading = L"Автор программы:";
  // The & marks the next letter as the menu item's access key and belongs to the compared text.
  // The English item has its own, before the b of "backup".
  t.restore_item = L"Восстановить из резервной &копии";

  // Also expected for a real library whose name differs only in case, such as frmediatoolbar.dll.
  t.wrong_file = L"Неверный файл. Убедитесь, что Вы открываете файл \"frMediaToolbar.dll\"";
  t.incomplete_uid = L"Один из UIDов введен не до конца";
  t.applied = L"Готово!";
  t.patch_written = L"Готово! Созданный патч находится в папке с программой.";
  t.unknown_layout =
      L"Этот файл не похож на знакомую версию frMediaToolbar.dll. Запись может его повредить. "
      L"Всё равно записать?";
  t.unsafe_patch =
      L"Этот патч небезопасно запускать на телефоне: одна его строка создаёт ещё одно вхождение "
      L"того, что ищет следующая строка, или повторный запуск патча снова изменит файл. Патчер "
      L"может заменить не те байты или отказаться применять патч. Всё равно создать патч?";
  // 6108 is 0x17DC, the fixture's kShortestLibrary, so a file of 6107 bytes is the longest that
  // gets this message. The number is typed into both languages' texts and must change in both if
  // the limit does.
  t.too_short = [](const std::wstring& path, std::size_t size) {
    return L"Неверный файл. Файл слишком короткий.\nФайл \"" + path + L"\": " +
           std::to_wstring(size) + L" байт, а в библиотеке их не меньше 6108.";
  };
  t.restore_question = [](const std::wstring& backup) {
    return L"Заменить библиотеку её резервной копией \"" + backup +
           L"\"? Все изменения, сделанные после неё, пропадут.";
  };
  t.restored = [](const std::wstring& backup) {
    return L"Готово! Библиотека восстановлена из файла \"" + backup + L"\".";
  };
  // The button is quoted by its caption, so this text has to change together with `apply`. `what`
  // follows the quoted path after a single space and carries no closing punctuation, since the
  // sentence goes on with a comma.
  t.apply_refused = [](const std::wstring& backup, const std::wstring& what) {
    return L"Ничего не записано: \"" + backup + L"\" " + what +
           L", поэтому это не резервная копия этой библиотеки, и её нынешнее содержимое нигде "
           L"бы не сохранилось. Переместите этот файл в другую папку (или переименуйте его) и "
           L"снова нажмите \"Применить\".";
  };
  // Here `what` ends the sentence and the full stop is added after it; a backup text with its own
  // stop would show two.
  t.restore_refused = [](const std::wstring& backup, const std::wstring& what) {
    return L"Ничего не восстановлено: \"" + backup + L"\" " + what + L".";
  };
  t.backup_missing = L"не существует";
  t.backup_folder = L"— папка";
  t.backup_link = L"— ссылка";
  t.backup_too_short = L"— слишком короткий для библиотеки файл";
  // Expected when the backup is long enough and still looks like a library: one changed byte at
  // 0x100, a longer build, or one of exactly 0x17DC bytes. Length alone therefore does not decide
  // between this text and the next.
  t.backup_differs =
      L"отличается от этой библиотеки не только UIDами и настройками (другая версия библиотеки)";
  // Expected for a file with a library's length but nothing of its content, such as 0x1A00 bytes
  // of the letter n.
  t.backup_not_a_library = L"отличается от этой библиотеки и вовсе не похож на библиотеку панели";
  t.backup_unreadable = [](const std::wstring& problem) {
    return L"не удаётся прочитать (" + problem + L")";
  };
  return t;
}

// Must assign the same members as the Russian builder, because nothing in the type notices one
// that is left out.
inline ExpectedTexts EnglishExpected() {
  ExpectedTexts t{};
  t.open = L"Open";
  t.create_patch = L"Create patch";
  t.apply = L"Apply";
  t.about = L"About";
  t.mbm_icons = L"Take icons from mediabar.mbm";
  t.captions_off = L"Turn off captions";
  t.about_title = L"About";
  t.dll_heading = L"Patching of the dll:";
  t.program_heading = L"Author of the program:";
  t.restore_item = L"Restore from &backup";

  t.wrong_file = L"Wrong file. Make sure you are opening the file \"frMediaToolbar.dll\"";
  t.incomplete_uid = L"One of the UIDs has not been entered completely";
  t.applied = L"Done!";
  t.patch_written = L"Done! The patch created is in the program's folder.";
  // Shown as a Yes/No question whose default is No, so the wording has to end by asking for the
  // risky action: Yes writes, No leaves the file alone.
  t.unknown_layout =
      L"This file does not look like a known version of frMediaToolbar.dll. Writing may damage "
      L"it. Write anyway?";
  t.unsafe_patch =
      L"This patch is unsafe to run on the phone: one of its lines makes another copy of what a "
      L"later line looks for, or running the patch a second time would change the file again. "
      L"The phone's patching tool may replace the wrong bytes or refuse the patch. Create it "
      L"anyway?";
  t.too_short = [](const std::wstring& path, std::size_t size) {
    return L"Wrong file. The file is too short.\nFile \"" + path + L"\": " + std::to_wstring(size) +
           L" bytes; a library has at least 6108.";
  };
  t.restore_question = [](const std::wstring& backup) {
    return L"Replace the library with its backup \"" + backup +
           L"\"? All changes made since will be lost.";
  };
  t.restored = [](const std::wstring& backup) {
    return L"Done! The library was restored from \"" + backup + L"\".";
  };
  // The quoted path is followed directly by `what`, so the English backup texts begin with a verb:
  // "is a folder" gives "... is a folder, so it is no backup of this library".
  t.apply_refused = [](const std::wstring& backup, const std::wstring& what) {
    return L"Nothing was written: \"" + backup + L"\" " + what +
           L", so it is no backup of this library, and the library's present content would be "
           L"kept nowhere. Move that file to another folder (or rename it), then press \"Apply\" "
           L"again.";
  };
  t.restore_refused = [](const std::wstring& backup, const std::wstring& what) {
    return L"Nothing was restored: \"" + backup + L"\" " + what + L".";
  };
  t.backup_missing = L"does not exist";
  t.backup_folder = L"is a folder";
  t.backup_link = L"is a link";
  t.backup_too_short = L"is a file too short to be a library";
  t.backup_differs =
      L"differs from this library in more than the UIDs and options (another build of the "
      L"library)";
  t.backup_not_a_library = L"differs from this library and is no toolbar library at all";
  // The result is itself a `what`: for the problem "X", restore_refused then ends in "cannot be
  // read (X).".
  t.backup_unreadable = [](const std::wstring& problem) {
    return L"cannot be read (" + problem + L")";
  };
  return t;
}

// Inline gives all test files one shared object per language, so the main window fixture can keep
// references to these strings instead of copies. They must stay defined ahead of those references
// in each file that includes both.
inline const ExpectedTexts kRussianTexts = RussianExpected();
inline const ExpectedTexts kEnglishTexts = EnglishExpected();

}  // namespace slotwright::testing
