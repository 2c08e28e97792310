// The window's texts in Russian and English, and the error messages made from them.
#include "ui/window_texts.h"

#include "core/errors.h"
#include "core/file_system.h"
#include "core/text_encoding.h"

namespace slotwright::ui {
namespace {

// The errors read as the program's first release showed them, in both languages: the system's
// reason in them is in the system's language anyway.
constexpr ErrorTexts kErrorTexts = {
    L"Cannot open file \"%1\". %2",
    L"Cannot create file \"%1\". %2",
    L"Cannot read file \"%1\". %2",
    L"Cannot write file \"%1\". %2",
    L"''$%1'' is not a valid integer value",
    L"Unable to write to %1",
    L"Out of memory.",
    L"Unexpected error.",
};

constexpr BackupTexts kRussianBackupTexts = {
    L"Восстановить из резервной &копии",
    L"Заменить библиотеку её резервной копией \"%1\"? Все изменения, сделанные после неё, "
    L"пропадут.",
    L"Готово! Библиотека восстановлена из файла \"%1\".",
    L"Ничего не записано: \"%1\" %2, поэтому это не резервная копия этой библиотеки, и её "
    L"нынешнее содержимое нигде бы не сохранилось. Переместите этот файл в другую папку (или "
    L"переименуйте его) и снова нажмите \"%3\".",
    L"Ничего не восстановлено: \"%1\" %2.",
    L"не существует",
    L"— папка",
    L"— ссылка",
    L"— не обычный файл",
    L"— слишком короткий для библиотеки файл",
    L"отличается от этой библиотеки не только UIDами и настройками (другая версия библиотеки)",
    L"отличается от этой библиотеки и вовсе не похож на библиотеку панели",
    L"не удаётся прочитать (%1)",
};

constexpr BackupTexts kEnglishBackupTexts = {
    L"Restore from &backup",
    L"Replace the library with its backup \"%1\"? All changes made since will be lost.",
    L"Done! The library was restored from \"%1\".",
    L"Nothing was written: \"%1\" %2, so it is no backup of this library, and the library's "
    L"present content would be kept nowhere. Move that file to another folder (or rename it), "
    L"then press \"%3\" again.",
    L"Nothing was restored: \"%1\" %2.",
    L"does not exist",
    L"is a folder",
    L"is a link",
    L"is not an ordinary file",
    L"is a file too short to be a library",
    L"differs from this library in more than the UIDs and options (another build of the "
    L"library)",
    L"differs from this library and is no toolbar library at all",
    L"cannot be read (%1)",
};

constexpr WindowTexts kRussian = {
    L"Открыть",
    L"Создать патч",
    L"Применить",
    L"О программе",
    L"Брать иконки из mediabar.mbm",
    L"Отключить надписи",

    L"Error",
    L"Information",
    L"Warning",

    L"Неверный файл. Убедитесь, что Вы открываете файл \"%1\"",
    L"Неверный файл. Файл слишком короткий.",
    L"Файл \"%1\": %2 байт, а в библиотеке их не меньше %3.",
    L"Один из UIDов введен не до конца",
    L"Готово!",
    L"Готово! Созданный патч находится в папке с программой.",
    L"Этот файл не похож на знакомую версию %1. Запись может его повредить. Всё равно записать?",
    L"Этот патч небезопасно запускать на телефоне: одна его строка создаёт ещё одно вхождение "
    L"того, что ищет следующая строка, или повторный запуск патча снова изменит файл. Патчер "
    L"может заменить не те байты или отказаться применять патч. Всё равно создать патч?",

    L"О программе",
    L"Патчинг dll:",
    L"Автор программы:",
    214,
    91,
    141,
    kErrorTexts,
    kRussianBackupTexts,
};

constexpr WindowTexts kEnglish = {
    L"Open",
    L"Create patch",
    L"Apply",
    L"About",
    L"Take icons from mediabar.mbm",
    L"Turn off captions",

    L"Error",
    L"Information",
    L"Warning",

    L"Wrong file. Make sure you are opening the file \"%1\"",
    L"Wrong file. The file is too short.",
    L"File \"%1\": %2 bytes; a library has at least %3.",
    L"One of the UIDs has not been entered completely",
    L"Done!",
    L"Done! The patch created is in the program's folder.",
    L"This file does not look like a known version of %1. Writing may damage it. Write anyway?",
    L"This patch is unsafe to run on the phone: one of its lines makes another copy of what a "
    L"later line looks for, or running the patch a second time would change the file again. The "
    L"phone's patching tool may replace the wrong bytes or refuse the patch. Create it anyway?",

    L"About",
    L"Patching of the dll:",
    L"Author of the program:",
    244,
    140,
    170,
    kErrorTexts,
    kEnglishBackupTexts,
};

WindowLanguage current_language = WindowLanguage::kRussian;

}  // namespace

const WindowTexts& TextsOf(WindowLanguage language) {
  return language == WindowLanguage::kEnglish ? kEnglish : kRussian;
}

const WindowTexts& Texts() { return TextsOf(current_language); }

void SetWindowLanguage(WindowLanguage language) { current_language = language; }

std::wstring FillIn(const wchar_t* pattern, std::initializer_list<std::wstring> facts) {
  std::wstring text;
  for (const wchar_t* c = pattern; *c; ++c) {
    const std::size_t index = static_cast<std::size_t>(c[1] - L'1');
    if (c[0] == L'%' && c[1] >= L'1' && index < facts.size()) {
      text += facts.begin()[index];
      ++c;
    } else {
      text += *c;
    }
  }
  return text;
}

std::wstring ErrorMessage(const std::exception& error, const WindowTexts& texts) {
  if (const auto* file = dynamic_cast<const FileError*>(&error)) {
    const wchar_t* pattern = texts.errors.cannot_write_file;
    if (dynamic_cast<const FileOpenError*>(file)) pattern = texts.errors.cannot_open_file;
    if (dynamic_cast<const FileCreateError*>(file)) pattern = texts.errors.cannot_create_file;
    if (dynamic_cast<const FileReadError*>(file)) pattern = texts.errors.cannot_read_file;
    return FillIn(pattern, {Utf8ToWide(PathText(file->path())), Utf8ToWide(file->reason())});
  }
  if (const auto* number = dynamic_cast<const ConversionError*>(&error))
    return FillIn(texts.errors.not_a_number, {Utf8ToWide(number->text())});
  if (const auto* settings = dynamic_cast<const IniWriteError*>(&error))
    return FillIn(texts.errors.cannot_write_settings, {Utf8ToWide(PathText(settings->path()))});
  return Utf8ToWide(error.what());
}

}  // namespace slotwright::ui
