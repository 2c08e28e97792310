// The whole typed patch script, and its lines.
#include "tests/support/expected_script.h"

namespace slotwright::testing {

// Joins the typed pieces in script order, and cuts a script's text into lines at each CR LF.
std::string ExpectedScript(bool captions_off) {
  return std::string(kExpectedScriptStart) + kExpectedSlotTableLines +
         (captions_off ? kExpectedLabelLine : "");
}

std::vector<std::string> LinesOf(const std::string& script) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  // The search resumes two characters on, past the CR LF. Text after the last CR LF is dropped:
  // "a\r\nb" gives only "a".
  for (std::size_t end; (end = script.find("\r\n", start)) != std::string::npos; start = end + 2)
    lines.push_back(script.substr(start, end - start));
  return lines;
}

}  // namespace slotwright::testing
