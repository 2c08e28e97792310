// What several commands take from their arguments.
#include "app/cli/cli_arguments.h"

#include <string>
#include <system_error>
#include <vector>

#include "app/cli/cli_commands.h"
#include "app/cli/refusal_text.h"
#include "core/file_names.h"
#include "core/hex_text.h"
#include "core/layout.h"
#include "core/library_load.h"
#include "platform/absolute_path.h"

namespace slotwright::cli {
namespace {

std::vector<std::string> SplitOnCommas(const std::string& text) {
  std::vector<std::string> fields;
  std::size_t start = 0;
  for (;;) {
    const std::size_t comma = text.find(',', start);
    fields.push_back(text.substr(start, comma - start));
    if (comma == std::string::npos) return fields;
    start = comma + 1;
  }
}

// The system's separator, which the library's folders below a folder are joined with.
constexpr char kPreferredSeparator = static_cast<char>(std::filesystem::path::preferred_separator);

// Whether `text` ends in a folder separator: "/", and on Windows "\" too.
bool EndsInSeparator(const std::string& text) {
  if (text.empty()) return false;
  return text.back() == '/' || text.back() == kPreferredSeparator;
}

}  // namespace

std::filesystem::path PathArgument(const std::string& text) {
  return std::filesystem::u8path(text);
}

std::filesystem::path AbsoluteArgument(const std::string& text) {
  return AbsolutePath(PathArgument(text));
}

std::filesystem::path LibraryArgument(const std::string& typed) {
  std::string text = typed;
  // A Windows console passes "D:\phone copy\" as D:\phone copy": the backslash escapes the
  // closing quote, which stays in the argument. No Windows path ends so, so it is the folder.
  if (kPreferredSeparator == '\\' && text.size() >= 2 && text.back() == '"' &&
      text[text.size() - 2] == '\\')
    text.pop_back();
  // The system's absolute path drops a trailing dot or space, so the name is checked as given.
  if (EndsWithLibraryName(text)) return AbsoluteArgument(text);
  const std::filesystem::path given = PathArgument(text);
  std::error_code no_folder;
  if (!EndsInSeparator(text) && !std::filesystem::is_directory(given, no_folder)) {
    // A name mistyped is no file of another name: the user looks for the typing slip.
    std::error_code unknown;
    if (!std::filesystem::exists(std::filesystem::symlink_status(given, unknown)))
      throw RefusalError("no such file or folder: " + PathText(AbsolutePath(given)));
    Refuse(Refusal{RefusalKind::kWrongFileName, given});
  }
  // A drive or folder: the library's path on the phone below it.
  return AbsolutePath(given / PathArgument(LibraryPathOnPhone(kPreferredSeparator)));
}

void AddLibraryArgument(CLI::App& command, std::string& library) {
  command
      .add_option("LIBRARY", library,
                  "the library file, or a folder that holds " + LibraryPathOnPhone('/'))
      ->required()
      ->type_name("PATH");
}

void AddUidsOption(CLI::App& command, std::string& uids) {
  static const CLI::Validator five_uids(
      [](std::string& text) {
        return SplitOnCommas(text).size() == kSlotCount
                   ? std::string()
                   : std::string("needs five UIDs separated by commas");
      },
      "");
  command.add_option("--uids", uids, "the five slot UIDs, 8 hexadecimal digits each")
      ->required()
      ->type_name("U1,U2,U3,U4,U5")
      ->check(five_uids);
}

SlotTexts UidTexts(const std::string& uids) {
  const std::vector<std::string> fields = SplitOnCommas(uids);
  SlotTexts texts;
  for (std::size_t i = 0; i < texts.size() && i < fields.size(); ++i) texts[i] = fields[i];
  return texts;
}

void RefuseNonHexadecimalUid(const SlotTexts& texts) {
  if (!AllUidTextsComplete(texts)) return;
  for (std::size_t i = 0; i < texts.size(); ++i) {
    if (!ParseHexWord(texts[i])) {
      throw RefusalError("slot " + std::to_string(i + 1) + ": \"" + texts[i] +
                         "\" is not 8 hexadecimal digits");
    }
  }
}

}  // namespace slotwright::cli
