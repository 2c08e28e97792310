// The system's ANSI code page: a list.ini that Notepad saved in it reads back as it was typed.
#include <gtest/gtest.h>
#include <windows.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "core/ansi_code_page.h"
#include "core/app_catalogue.h"
#include "core/ini_profile.h"
#include "tests/support/temp_folder.h"

namespace slotwright {
namespace {

using testing::TempFolder;

struct CodePageCase {
  unsigned code_page;
  std::string name_bytes;  // a name as Notepad saves it in that code page
  std::string name;        // the same name in UTF-8
  std::string lacking;     // a character the code page has no byte for (UTF-8)
};

const CodePageCase kCases[] = {
    {1251, "\xCA\xE0\xEC\xE5\xF0\xE0 \xB9\x31", "Камера №1", "é"},
    {1252, "Caf\xE9 \x80\x35", "Café €5", "Ж"},
    {932, "\x83\x4A\x83\x81\x83\x89", "カメラ", "é"},
};

// A test run may ask for one code page (SLOTWRIGHT_ANSI_CODE_PAGE, set with the locale that gives
// it under Wine); a run that got another one fails rather than test the wrong page.
TEST(SystemAnsiCodePage, ReadsAndWritesTheSystemsCodePage) {
  const unsigned code_page = GetACP();
  if (const char* wanted = std::getenv("SLOTWRIGHT_ANSI_CODE_PAGE")) {
    ASSERT_EQ(code_page, std::stoul(wanted)) << "this run's locale gave another ANSI code page";
  }
  const CodePageCase* found = nullptr;
  for (const CodePageCase& c : kCases)
    if (c.code_page == code_page) found = &c;
  if (!found) GTEST_SKIP() << "no case for the ANSI code page " << code_page;
  const CodePageCase& c = *found;

  TempFolder folder;
  const auto list_ini =
      folder.Write("list.ini", "[1]\r\nName=" + c.name_bytes + "\r\nUID=101f857a\r\n");
  const std::vector<CatalogueEntry> catalogue = LoadAppList(SystemFileSystem(), list_ini);
  ASSERT_EQ(catalogue.size(), 1u);
  EXPECT_EQ(catalogue[0].name, c.name);
  EXPECT_EQ(catalogue[0].uid, "101F857A");

  const std::string file = "[1]\r\nName=" + c.name_bytes + "\r\n";
  const Bytes written = SetProfileValue(Bytes(file.begin(), file.end()), "1", "Other",
                                        c.name + c.lacking, SystemAnsiCodePage());
  const std::string expected = file + "Other=" + c.name_bytes + "?\r\n";
  EXPECT_EQ(std::string(written.begin(), written.end()), expected);
}

}  // namespace
}  // namespace slotwright
