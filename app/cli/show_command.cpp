// slotwright-cli show: what loading a library finds in it.
#include <array>
#include <nlohmann/json.hpp>
#include <string>

#include "app/cli/cli_commands.h"
#include "core/layout.h"
#include "core/library_load.h"

namespace slotwright::cli {
namespace {

const char* CaptionsWord(std::uint32_t label_word) {
  if (label_word == kCaptionsOffValue) return "off";
  if (label_word == kCaptionsOnValue) return "on";
  return "unknown";
}

// Loading gives the window's texts, without leading zeros; the tool prints all 8 digits, as apply
// --uids takes them.
std::string EightDigitUid(const std::string& text) {
  return std::string(text.size() < 8 ? 8 - text.size() : 0, '0') + text;
}

}  // namespace

void ShowLibrary(const std::filesystem::path& library, bool json, std::ostream& out) {
  const LoadResult loaded = LoadToolbarLibrary(SystemFileSystem(), library);
  switch (loaded.status) {
    case LoadStatus::kWrongFileName:
      throw Refusal(WrongNameMessage());
    case LoadStatus::kFileTooShort:
      throw Refusal(kTooShortMessage);
    case LoadStatus::kLoaded:
      break;
  }
  const LibraryState& state = loaded.state;
  std::array<std::string, kSlotCount> uids;
  for (std::size_t i = 0; i < uids.size(); ++i) uids[i] = EightDigitUid(state.slot_texts[i]);
  const char* captions = CaptionsWord(state.label_word);
  const char* icons = state.mbm_icons ? "mbm" : "other";
  const char* layout = state.known_layout ? "known" : "unknown";
  if (json) {
    nlohmann::ordered_json document;
    document["slots"] = uids;
    document["captions"] = captions;
    document["icons"] = icons;
    document["layout"] = layout;
    out << document.dump() << '\n';
    return;
  }
  for (int slot = 1; slot <= kSlotCount; ++slot)
    out << "slot" << slot << ' ' << uids[slot - 1] << '\n';
  out << "captions " << captions << '\n';
  out << "icons " << icons << '\n';
  out << "layout " << layout << '\n';
}

}  // namespace slotwright::cli
