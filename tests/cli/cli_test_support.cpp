// What the command-line tests share, and show's output typed by hand.
#include "tests/cli/cli_test_support.h"

#include <algorithm>
#include <chrono>

#include "core/word_access.h"
#include "tests/support/applied_word_table.h"
#include "tests/support/hex_bytes.h"
#include "tests/support/library_fixture.h"

namespace slotwright::testing {

// Builds the files that the command-line tests start from and the texts they expect. Library bytes
// go in by value and come back changed, so these calls can be nested, while the texts of `show`
// are put together from ExpectedShow without running the tool. Files are dated 48 hours back,
// because a file made just now would have nearly the same time as a rewrite of it.
std::filesystem::path WriteDated(const TempFolder& folder, const std::string& name,
                                 const Bytes& content) {
  const std::filesystem::path path = folder.Write(name, content);
  std::filesystem::last_write_time(
      path, std::filesystem::file_time_type::clock::now() - std::chrono::hours(48));
  return path;
}

std::filesystem::path WriteLibrary(const TempFolder& folder, const Bytes& bytes,
                                   const std::string& name) {
  return WriteDated(folder, name, bytes);
}

std::string Lines(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += line + "\n";
  return text;
}

CliRun RunCheck(const TempFolder& folder, const std::filesystem::path& library,
                const std::string& script, bool json) {
  std::vector<std::string> arguments = {"check", library.string(),
                                        folder.Write("s.rmp", script).string()};
  if (json) arguments.push_back("--json");
  return RunTool(arguments);
}

// The words are laid over a new fixture, so the result does not depend on a file that the tool
// wrote.
Bytes Applied(const std::array<std::uint32_t, 5>& uids, ApplyOptions options) {
  return WithAppliedWords(UnchangedLibrary(), uids, options.mbm_icons, options.captions_off);
}

Bytes WithWord(Bytes bytes, std::uint32_t offset, std::uint32_t value) {
  StoreWordLE(bytes, offset, value);
  return bytes;
}

// Overwrites in place and keeps the length, so the run must end within `bytes`.
Bytes WithRun(Bytes bytes, std::size_t offset, const std::string& hex) {
  const Bytes run = HexBytes(hex);
  std::copy(run.begin(), run.end(), bytes.begin() + static_cast<std::ptrdiff_t>(offset));
  return bytes;
}

// The run is 25 bytes long; the bytes after it stay as they were.
Bytes WithCodeLine5Patched(Bytes bytes) {
  return WithRun(std::move(bytes), kFirstCodeRunOffset,
                 "F0B5C046FFB091429EB014D0C046454A91427BD0444A914203");
}

Bytes WithCodeLine6Patched(Bytes bytes) {
  return WithRun(std::move(bytes), kSecondCodeRunOffset, "4A91426DD0414A9142");
}

// Returning the object lets the setters be chained on a temporary, as in
// ShowText(ExpectedShow().Captions("off")).
ExpectedShow& ExpectedShow::Slots(const std::array<std::string, 5>& value) {
  slots = value;
  return *this;
}
ExpectedShow& ExpectedShow::Captions(const std::string& value) {
  captions = value;
  return *this;
}
ExpectedShow& ExpectedShow::Icons(const std::string& value) {
  icons = value;
  return *this;
}
ExpectedShow& ExpectedShow::Layout(const std::string& value) {
  layout = value;
  return *this;
}
ExpectedShow& ExpectedShow::Code(const std::string& value) {
  code = value;
  return *this;
}

std::string ShowText(const ExpectedShow& shown) {
  std::string text;
  // The output counts slots from 1, the array from 0.
  for (std::size_t slot = 0; slot < shown.slots.size(); ++slot)
    text += "slot" + std::to_string(slot + 1) + " " + shown.slots[slot] + "\n";
  text += "captions " + shown.captions + "\n";
  text += "icons " + shown.icons + "\n";
  text += "layout " + shown.layout + "\n";
  text += "code " + shown.code + "\n";
  return text;
}

std::string ShowJson(const ExpectedShow& shown) {
  std::string json = "{\"slots\":[";
  // A comma goes before each slot but the first. Values are put in unescaped, so they must hold no
  // quote or backslash.
  for (std::size_t slot = 0; slot < shown.slots.size(); ++slot)
    json += (slot == 0 ? "\"" : ",\"") + shown.slots[slot] + "\"";
  json += "]";
  json += ",\"captions\":\"" + shown.captions + "\"";
  json += ",\"icons\":\"" + shown.icons + "\"";
  json += ",\"layout\":\"" + shown.layout + "\"";
  json += ",\"code\":\"" + shown.code + "\"";
  json += "}\n";
  return json;
}

}  // namespace slotwright::testing
