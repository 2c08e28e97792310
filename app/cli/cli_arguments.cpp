// What several commands take from their arguments.
#include "app/cli/cli_arguments.h"

#include <vector>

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

}  // namespace

std::filesystem::path PathArgument(const std::string& text) {
  return std::filesystem::u8path(text);
}

std::filesystem::path AbsoluteArgument(const std::string& text) {
  return AbsolutePath(PathArgument(text));
}

std::filesystem::path LibraryArgument(const std::string& text) {
  // The system's absolute path drops a trailing dot or space, so the name is checked as given.
  return EndsWithLibraryName(text) ? AbsoluteArgument(text) : PathArgument(text);
}

void AddLibraryArgument(CLI::App& command, std::string& library) {
  command.add_option("LIBRARY", library, "the library file")->required()->type_name("FILE");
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

}  // namespace slotwright::cli
