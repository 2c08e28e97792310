// The commands of slotwright-cli, each run after its arguments have been read.
#pragma once

#include <filesystem>
#include <optional>
#include <ostream>
#include <stdexcept>
#include <string>

#include "core/file_names.h"
#include "core/slot_texts.h"

namespace slotwright::cli {

// A refusal of the program's own (wrong name, incomplete UID, file too short): nothing was changed.
class Refusal : public std::runtime_error {
 public:
  explicit Refusal(const std::string& message) : std::runtime_error(message) {}
};

inline std::string WrongNameMessage() {
  return "not a toolbar library: the file name must end in " + std::string(kLibraryFileName);
}
inline constexpr char kIncompleteUidMessage[] =
    "each of the five UIDs must be exactly 8 hexadecimal digits";
inline constexpr char kTooShortMessage[] = "the file is too short to be the toolbar library";

// Prints the loaded state: eight lines, or one JSON object.
void ShowLibrary(const std::filesystem::path& library, bool json, std::ostream& out);

struct ApplyArguments {
  std::filesystem::path library;
  SlotTexts uids;
  bool mbm_icons = false;
  bool captions_off = false;
  bool force = false;    // write even into a library whose layout is not the known one
  bool dry_run = false;  // check and print the words that would change, write nothing
};
// Writes the slots and options into the library, all or nothing; refuses a library whose layout
// is not the known one unless forced. A dry run makes the same checks and prints each word that
// would change as "OFFSET OLD NEW", 8 hexadecimal digits each.
void ApplyLibrary(const ApplyArguments& arguments, std::ostream& out);

// Writes the patch script to `script` and prints its path.
void WritePatch(const SlotTexts& uids, bool captions_off, const std::filesystem::path& script,
                std::ostream& out);

// Prints the catalogue of `list_ini`, one entry a line: number, tab, UID text, tab, name. A file
// that cannot be read is an error here, unlike in the window.
void ListCatalogue(const std::filesystem::path& list_ini, std::ostream& out);

// Reports, line by line, where the script's search runs lie in the library; `script` absent means
// the script this program writes. Returns 0 only when every search run occurs exactly once.
int CheckScript(const std::filesystem::path& library,
                const std::optional<std::filesystem::path>& script, std::ostream& out,
                std::ostream& err);

// The prefix of every message on the error stream.
inline constexpr char kMessagePrefix[] = "slotwright-cli: ";

}  // namespace slotwright::cli
