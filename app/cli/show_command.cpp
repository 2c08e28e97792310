// slotwright-cli show: what loading a library finds in it.
#include <nlohmann/json.hpp>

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
  const char* captions = CaptionsWord(state.label_word);
  const char* icons = state.mbm_icons ? "mbm" : "other";
  const char* layout = state.known_layout ? "known" : "unknown";
  if (json) {
    nlohmann::ordered_json document;
    document["slots"] = state.slot_texts;
    document["captions"] = captions;
    document["icons"] = icons;
    document["layout"] = layout;
    out << document.dump() << '\n';
    return;
  }
  for (int slot = 1; slot <= kSlotCount; ++slot)
    out << "slot" << slot << ' ' << state.slot_texts[slot - 1] << '\n';
  out << "captions " << captions << '\n';
  out << "icons " << icons << '\n';
  out << "layout " << layout << '\n';
}

}  // namespace slotwright::cli
