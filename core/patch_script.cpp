// Building and writing the patch script.
#include "core/patch_script.h"

#include <utility>

#include "core/code_changes.h"
#include "core/errors.h"
#include "core/file_names.h"
#include "core/hex_text.h"
#include "core/layout.h"
#include "core/safe_save.h"
#include "core/word_access.h"

namespace slotwright {
namespace {

// The library as the patching tool names it: relative to the phone's drive, with backslashes.
std::string ScriptLibraryPath() { return LibraryPathOnPhone('\\'); }

// Builds a patch script, both as lines of text and as byte edits, and saves the text. The order is
// fixed: comments, code changes, second slot table, first slot table, label word.
// StandardScriptEdits numbers its edits by that order, so a line added or moved in
// BuildPatchScriptLines must be added or moved there too. WritePatchScript checks the texts,
// builds the lines, then replaces the file.
const char* const kCommentLines[] = {
    "; Patch allows to replace the application in mediabar",
    "; Test 5800. Should work on all 9.4",
    "; Thanks tovik-r patch for port C6",
    "; by brimfast",
};

Bytes WordBytes(std::uint32_t value) {
  Bytes bytes(4);
  StoreWordLE(bytes, 0, value);
  return bytes;
}

Bytes TableBytes(const std::array<std::uint32_t, kSlotCount>& words) {
  Bytes bytes(4 * words.size());
  for (std::size_t i = 0; i < words.size(); ++i) StoreWordLE(bytes, 4 * i, words[i]);
  return bytes;
}

std::string HexText(const Bytes& bytes) { return FormatHexBytes(bytes.data(), bytes.size()); }

std::string EditLine(std::string_view search_hex, std::string_view replacement_hex) {
  std::string line(kEditKeyword);
  line.append(":").append(ScriptLibraryPath()).append(":").append(search_hex).append(":");
  line.append(replacement_hex);
  return line;
}

constexpr std::size_t kCodeChangeFirstLine = std::size(kCommentLines) + 1;

}  // namespace

std::vector<NumberedEdit> StandardScriptEdits() {
  std::vector<NumberedEdit> edits;
  std::size_t line = kCodeChangeFirstLine;
  for (const CodeChange& change : kCodeChanges) {
    edits.push_back(
        {line++,
         {ScriptLibraryPath(), HexTextBytes(change.search), HexTextBytes(change.replacement)}});
  }
  // The table edits carry no replacement, since that depends on the UIDs chosen; CheckEdit then
  // looks for the search run alone.
  edits.push_back(
      {line++, {ScriptLibraryPath(), TableBytes(kSecondTableOriginal), {}}, kSecondSlotTable});
  edits.push_back(
      {line++, {ScriptLibraryPath(), TableBytes(kFirstTableOriginal), {}}, kFirstSlotTable});
  // Listed unconditionally, although BuildPatchScriptLines writes this line only when captions are
  // off.
  edits.push_back({line++,
                   {ScriptLibraryPath(), WordBytes(kCaptionsOnValue), WordBytes(kCaptionsOffValue)},
                   kLabelWordOffset});
  return edits;
}

std::vector<std::string> BuildPatchScriptLines(const SlotTexts& texts, bool captions_off) {
  std::vector<std::string> lines(std::begin(kCommentLines), std::end(kCommentLines));
  for (const CodeChange& change : kCodeChanges)
    lines.push_back(EditLine(change.search, change.replacement));

  std::string second_table;
  // The second table holds the same UIDs in its own slot order. kSecondTableSlotOrder counts slots
  // from 1, hence the subtraction; the first table below takes the texts as they stand.
  for (int slot : kSecondTableSlotOrder) second_table += ReverseHexBytes(texts[slot - 1]);
  lines.push_back(EditLine(HexText(TableBytes(kSecondTableOriginal)), second_table));

  std::string first_table;
  for (const std::string& text : texts) first_table += ReverseHexBytes(text);
  lines.push_back(EditLine(HexText(TableBytes(kFirstTableOriginal)), first_table));

  if (captions_off) {
    lines.push_back(
        EditLine(HexText(WordBytes(kCaptionsOnValue)), HexText(WordBytes(kCaptionsOffValue))));
  }
  return lines;
}

std::string RenderScriptText(const std::vector<std::string>& lines) {
  std::string text;
  // The last line gets an ending too; SplitLines reads CR LF as one ending, so no extra line
  // appears when the script is parsed again.
  for (const std::string& line : lines) text.append(line).append("\r\n");
  return text;
}

std::optional<Refusal> WritePatchScript(FileSystem& files, const FilePath& script,
                                        const SlotTexts& texts, bool captions_off,
                                        std::vector<std::string>* written_lines) {
  // Both checks come before the first file access, so texts that fail them leave an existing
  // script as it was.
  if (std::optional<Refusal> incomplete = IncompleteUidRefusal(texts)) return incomplete;
  ValidateUidTexts(texts);
  std::vector<std::string> lines = BuildPatchScriptLines(texts, captions_off);
  const std::string text = RenderScriptText(lines);
  try {
    // An existing script that cannot be opened for writing (read-only, locked) stays as it is.
    if (files.IsRegularFile(script)) files.ProbeWritable(script);
    SaveReplacing(files, script, Bytes(text.begin(), text.end()));
  } catch (const FileNotDurableError&) {
    throw;  // the script is in place: said as such, not as a failure to make it
  } catch (const FileError& error) {
    // The user knows the script's name, not the temporary file's.
    throw FileCreateError(script, error.reason());
  }
  // Handed over last, so a failed save leaves the caller's list unchanged.
  if (written_lines) *written_lines = std::move(lines);
  return std::nullopt;
}

}  // namespace slotwright
