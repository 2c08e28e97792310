// The names of the files the program depends on: the phone's library and its folder on the phone,
// and the files beside the program.
#pragma once

#include <string>
#include <string_view>

namespace slotwright {

// The phone's media toolbar library, the file the program reads and changes.
inline constexpr std::string_view kLibraryFileName = "frMediaToolbar.dll";
// The library's folder below the phone's drive, with the phone's separator.
inline constexpr std::string_view kLibraryFolderOnPhone = "sys\\bin";
// The application catalogue beside the program.
inline constexpr std::string_view kCatalogueFileName = "list.ini";
// The window's remembered width beside the program.
inline constexpr std::string_view kSettingsFileName = "cfg.ini";
// What the first Apply adds to the library's name for the copy it keeps of it.
inline constexpr std::string_view kBackupSuffix = ".bak";
// The patch script the program writes.
inline constexpr std::string_view kPatchScriptFileName = "Mediabar MOD.rmp";

// The library's path below the phone's drive, its parts joined by `separator`:
// "sys\bin\frMediaToolbar.dll" with a backslash.
std::string LibraryPathOnPhone(char separator);

}  // namespace slotwright
