// The search-and-replace script a patching tool on the phone applies to its own library.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/file_path.h"
#include "core/file_system.h"
#include "core/refusal.h"
#include "core/slot_texts.h"

namespace slotwright {

// The first field of a search-and-replace line.
inline constexpr std::string_view kEditKeyword = "SnR";

// One search-and-replace edit; the slot-table lines of the script this program writes have no
// known replacement when the script is checked rather than written.
struct ScriptEdit {
  std::string library_path;  // relative to the phone's drive, with backslashes
  Bytes search;
  std::optional<Bytes> replacement;
};

// The edits of the script, with its line numbers counted from 1: the two code changes, the second
// and first slot tables (replacement unknown) and, last, the label word.
struct NumberedEdit {
  std::size_t line_number;
  ScriptEdit edit;
  // Where an unchanged library holds the search run; none for the code changes, whose place is
  // not fixed.
  std::optional<std::uint32_t> offset = std::nullopt;
};
std::vector<NumberedEdit> StandardScriptEdits();

// The script's lines for five complete UID texts; the label line only when `captions_off`. UID
// texts go in byte-reversed with their letter case kept.
std::vector<std::string> BuildPatchScriptLines(const SlotTexts& texts, bool captions_off);

// The lines as the file holds them: CR LF after every line, no byte-order mark.
std::string RenderScriptText(const std::vector<std::string>& lines);

// Checks the texts (completeness, then hexadecimal: throws ConversionError) and writes the script
// to `script`, replacing a writable file there in one step; the lines written go to
// `written_lines` when it is given. Returns the refusal when it refuses (nothing is written), none
// once the script is written. Throws FileCreateError when it cannot be written.
[[nodiscard]] std::optional<Refusal> WritePatchScript(
    FileSystem& files, const FilePath& script, const SlotTexts& texts, bool captions_off,
    std::vector<std::string>* written_lines = nullptr);

}  // namespace slotwright
