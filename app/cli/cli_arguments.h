// What several commands take from their arguments: paths, the library and the five UIDs.
#pragma once

#include <CLI/CLI.hpp>
#include <filesystem>
#include <string>

#include "core/slot_texts.h"

namespace slotwright::cli {

// A path argument; arguments arrive as UTF-8 on every system.
std::filesystem::path PathArgument(const std::string& text);

// A path argument made absolute, so that it names the same file whatever the current folder is
// later.
std::filesystem::path AbsoluteArgument(const std::string& text);

// The library a LIBRARY argument names, made absolute, for every command that takes one. A path
// ending in the library's name is the library. A drive or folder, named with a trailing separator
// ("E:/", and on Windows "E:\" too) or existing, stands for the library below it,
// sys/bin/frMediaToolbar.dll; on Windows a trailing \" (a quoted "E:\" as a console passes it)
// names the folder too. Anything else is refused: an existing file of another name as a wrong
// file name, a name nothing has as no such file or folder.
std::filesystem::path LibraryArgument(const std::string& typed);

// Declares the required positional LIBRARY on `command`.
void AddLibraryArgument(CLI::App& command, std::string& library);

// Declares the required --uids on `command`: five fields separated by commas, or a usage error.
void AddUidsOption(CLI::App& command, std::string& uids);

// The five fields of a --uids value; what they hold is checked by the command.
SlotTexts UidTexts(const std::string& uids);

// Refuses the first UID, in slot order, that is 8 characters long but not 8 hexadecimal digits,
// naming its slot and its text; does nothing while any UID is not 8 characters long, which the
// command refuses first.
void RefuseNonHexadecimalUid(const SlotTexts& texts);

}  // namespace slotwright::cli
