// The words slotwright-cli prints for the values it reports, the same in its lines and its JSON,
// and the one way it writes a JSON document.
#pragma once

#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>

#include "app/cli/written_report.h"
#include "core/code_changes.h"
#include "core/script_in_order.h"

namespace slotwright::cli {

// check: where a run lies ("first slot table", ..., "elsewhere") and a line's verdict ("fine",
// "missing", ...).
const char* PlaceWord(RunPlace place);
const char* VerdictWord(LineVerdict verdict);

// show: the captions a label word gives ("on", "off", "unknown") and the state of the code
// changes ("stock", "patched", "unknown").
const char* CaptionsWord(std::uint32_t label_word);
const char* CodeWord(CodeState state);

// apply and restore: what keeps the library as it was ("made", "kept", "none").
const char* BackupWord(KeptBackup backup);

// `document` on one line, as every --json prints it; text that is not UTF-8 (a path's bytes) is
// shown with replacement characters rather than failing after the work is done.
std::string JsonText(const nlohmann::ordered_json& document);

}  // namespace slotwright::cli
