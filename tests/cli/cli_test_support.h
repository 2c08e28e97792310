// What the command-line tests share: the library files they write, the UIDs they apply and the
// output of `show` as it must read, typed here once.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "core/bytes.h"
#include "core/library_apply.h"
#include "tests/cli/cli_runner.h"
#include "tests/support/temp_folder.h"

namespace slotwright::testing {

inline constexpr char kLibraryName[] = "frMediaToolbar.dll";
// The fixture's own slot words, so that applying them leaves the first table as it was.
inline constexpr char kFixtureUids[] = "102072C3,101F8599,2000BB53,102750E2,10008D39";
inline constexpr std::array<std::uint32_t, 5> kFixtureUidWords = {
    0x102072C3, 0x101F8599, 0x2000BB53, 0x102750E2, 0x10008D39};
inline constexpr char kNewUids[] = "101F86E3,20009a9a,0000000B,AB07AA97,10281234";
inline constexpr std::array<std::uint32_t, 5> kNewUidWords = {0x101F86E3, 0x20009A9A, 0xB,
                                                              0xAB07AA97, 0x10281234};

// Writes a file and dates it in the past, so that any rewrite shows in its time.
std::filesystem::path WriteDated(const TempFolder& folder, const std::string& name,
                                 const Bytes& content);
// Writes a library, dated in the past.
std::filesystem::path WriteLibrary(const TempFolder& folder, const Bytes& bytes,
                                   const std::string& name = kLibraryName);

// The lines, each ended by "\n".
std::string Lines(const std::vector<std::string>& lines);

// `check` of `library` against a script of the text `script`, written into `folder` first; with
// --json when `json`.
CliRun RunCheck(const TempFolder& folder, const std::filesystem::path& library,
                const std::string& script, bool json = false);

// The unchanged library with these UIDs and options written as Apply writes them (the typed table
// of applied_word_table.h).
Bytes Applied(const std::array<std::uint32_t, 5>& uids, ApplyOptions options);
// `bytes` with the word `value` at `offset`.
Bytes WithWord(Bytes bytes, std::uint32_t offset, std::uint32_t value);
// `bytes` with the run typed in hexadecimal written at `offset`.
Bytes WithRun(Bytes bytes, std::size_t offset, const std::string& hex);
// The patch script's replacements of its two code runs, as the patching tool writes them.
Bytes WithCodeLine5Patched(Bytes bytes);
Bytes WithCodeLine6Patched(Bytes bytes);

// What `show` reports of a library; by default, of the unchanged fixture. A new field of `show`
// is one member here and one line in each of ShowText and ShowJson.
struct ExpectedShow {
  std::array<std::string, 5> slots = {"102072C3", "101F8599", "2000BB53", "102750E2", "10008D39"};
  std::string captions = "on";
  std::string icons = "other";
  std::string layout = "known";
  std::string code = "stock";

  ExpectedShow& Slots(const std::array<std::string, 5>& value);
  ExpectedShow& Captions(const std::string& value);
  ExpectedShow& Icons(const std::string& value);
  ExpectedShow& Layout(const std::string& value);
  ExpectedShow& Code(const std::string& value);
};
// `show LIBRARY` and `show LIBRARY --json`, byte for byte.
std::string ShowText(const ExpectedShow& shown);
std::string ShowJson(const ExpectedShow& shown);

}  // namespace slotwright::testing
