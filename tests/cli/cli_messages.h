// The command-line tool's refusals as its tests expect them, each wording typed here once, by hand.
// A message is the text after "slotwright-cli: "; ErrorLine makes the line the tool prints.
#pragma once

#include <cstddef>
#include <string>

namespace slotwright::testing {

// What the tool puts before each message on stderr.
inline constexpr char kToolPrefix[] = "slotwright-cli: ";

// The line the tool prints for `message`: the prefix, the message, the line's end.
inline std::string ErrorLine(const std::string& message) { return kToolPrefix + message + "\n"; }

// A library (or backup) of `size` bytes at `path`, too short to hold the words the program uses.
inline std::string TooShortMessage(const std::string& path, std::size_t size) {
  return path + " is " + std::to_string(size) +
         " bytes long, too short to be a toolbar library (at least 6108)";
}

// A UID text that is not 8 characters long.
inline constexpr char kIncompleteUidMessage[] =
    "each of the five UIDs must be exactly 8 hexadecimal digits";

// A path whose file name is not the library's.
inline constexpr char kWrongFileNameMessage[] =
    "not a toolbar library: the file name must end in frMediaToolbar.dll";

// A path that names nothing and does not end in a separator.
inline std::string NoSuchFileOrFolderMessage(const std::string& path) {
  return "no such file or folder: " + path;
}

}  // namespace slotwright::testing
