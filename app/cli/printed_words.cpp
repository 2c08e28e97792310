// The tool's words for the values it reports: a table a kind of value, read by one lookup.
#include "app/cli/printed_words.h"

#include <cstddef>

#include "core/layout.h"

namespace slotwright::cli {
namespace {

template <typename Value>
struct WordRow {
  Value value;
  const char* word;
};

// The word of `value`: each table has a row for every value of its kind.
template <typename Value, std::size_t kRows>
const char* WordOf(Value value, const WordRow<Value> (&rows)[kRows]) {
  for (const WordRow<Value>& row : rows)
    if (row.value == value) return row.word;
  return "?";
}

constexpr WordRow<RunPlace> kPlaceWords[] = {
    {RunPlace::kFirstSlotTable, "first slot table"},
    {RunPlace::kSecondSlotTable, "second slot table"},
    {RunPlace::kLabelWord, "label word"},
    {RunPlace::kIconBlock, "icon block"},
    {RunPlace::kCode, "code"},
    {RunPlace::kElsewhere, "elsewhere"},
};

constexpr WordRow<LineVerdict> kVerdictWords[] = {
    {LineVerdict::kAnotherFile, "another file"},       {LineVerdict::kFine, "fine"},
    {LineVerdict::kAlreadyApplied, "already applied"}, {LineVerdict::kMissing, "missing"},
    {LineVerdict::kMoreThanOnce, "more than once"},    {LineVerdict::kWrongPlace, "wrong place"},
};

constexpr WordRow<CodeState> kCodeWords[] = {
    {CodeState::kStock, "stock"},
    {CodeState::kPatched, "patched"},
    {CodeState::kUnknown, "unknown"},
};

constexpr WordRow<KeptBackup> kBackupWords[] = {
    {KeptBackup::kMade, "made"},
    {KeptBackup::kKept, "kept"},
    {KeptBackup::kNone, "none"},
};

}  // namespace

const char* PlaceWord(RunPlace place) { return WordOf(place, kPlaceWords); }
const char* VerdictWord(LineVerdict verdict) { return WordOf(verdict, kVerdictWords); }
const char* CodeWord(CodeState state) { return WordOf(state, kCodeWords); }
const char* BackupWord(KeptBackup backup) { return WordOf(backup, kBackupWords); }

const char* CaptionsWord(std::uint32_t label_word) {
  if (label_word == kCaptionsOffValue) return "off";
  if (label_word == kCaptionsOnValue) return "on";
  return "unknown";  // another build's word, or no library's
}

std::string JsonText(const nlohmann::ordered_json& document) {
  return document.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

}  // namespace slotwright::cli
