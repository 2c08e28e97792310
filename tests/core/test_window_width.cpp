// The remembered window width: converting the stored text, reading cfg.ini, writing it safely.
#include <gtest/gtest.h>

#include <string>

#include "core/errors.h"
#include "core/window_width.h"
#include "tests/support/temp_folder.h"
#include "tests/support/utf16_file.h"

namespace slotwright {
namespace {

using testing::ReadFile;
using testing::TempFolder;
using testing::Utf16File;

// Built from iterators, so the zero bytes in UTF-16 content are kept and a mismatch is shown as
// text.
std::string AsText(const Bytes& bytes) { return std::string(bytes.begin(), bytes.end()); }

TEST(ParseWidthText, ConvertsAsTheSettingsReaderDoes) {
  // A missing value (nullopt) is a case apart from an empty string, though both must end in the
  // default, 287.
  struct Case {
    std::optional<std::string_view> text;
    int width;
  };
  // Hexadecimal follows 0x or $ and fills 32 bits, so 0xFFFFFFFF wraps to -1, while a ninth
  // significant digit gives 287; leading zeros do not count, so 0x0000000200 is 512. Decimal must
  // fit a signed int. A minus goes with $ but not with 0x. Blanks are not trimmed here, so " 300 "
  // gives 287.
  const Case cases[] = {
      {std::nullopt, 287},
      {"", 287},
      {"349", 349},
      {"0", 0},
      {"012", 12},
      {"-5", -5},
      {"+5", 5},
      {"-", 287},
      {"+", 287},
      {"0x", 287},
      {"0x5", 5},
      {"0x200", 512},
      {"0X1f", 31},
      {"0x7FFFFFFF", 2147483647},
      {"0xFFFFFFFF", -1},
      {"0x80000000", -2147483647 - 1},
      {"0x100000000", 287},
      {"0x0000000200", 512},
      {"0xg", 287},
      {"00x5", 287},
      {"$10", 16},
      {"$", 287},
      {"-$10", -16},
      {"-0x10", 287},
      {"x10", 287},
      {"abc", 287},
      {"12abc", 287},
      {"2147483647", 2147483647},
      {"2147483648", 287},
      {"-2147483648", -2147483647 - 1},
      {"-2147483649", 287},
      {"99999999999", 287},
      {" 300 ", 287},
      {"300 ", 287},
      {"3 00", 287},
  };
  for (const Case& c : cases) {
    // The quotes make blanks at either end of the text visible in a failure message.
    SCOPED_TRACE(c.text ? std::string("\"") + std::string(*c.text) + "\"" : "missing");
    EXPECT_EQ(ParseWidthText(c.text), c.width);
  }
}

TEST(ReadWindowWidth, ReadsSectionWindowKeyWidth) {
  struct Case {
    const char* description;
    std::string cfg_ini;
    int width;
  };
  // Blanks around the value and quotes are gone before the conversion, so " width = 300 " gives
  // 300 here although ParseWidthText alone refuses " 300 ". Section and key match in either case.
  const Case cases[] = {
      {"decimal", "[Window]\r\nWidth=612\r\n", 612},
      {"hex", "[Window]\r\nWidth=0x200\r\n", 512},
      {"not a number", "[Window]\r\nWidth=abc\r\n", 287},
      {"blanks trimmed by the reader", "[window]\r\n width = 300 \r\n", 300},
      {"quotes stripped by the reader", "[Window]\r\nWidth=\"400\"\r\n", 400},
      {"no key", "[Window]\r\nHeight=400\r\n", 287},
      {"no section", "[Other]\r\nWidth=400\r\n", 287},
      {"empty file", "", 287},
      {"empty value", "[Window]\r\nWidth=", 287},
      {"hex after $, no line end", "[Window]\r\nWidth=$1F4", 500},
      {"blank inside", "[Window]\r\nWidth=4 00\r\n", 287},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.description);
    TempFolder folder;
    EXPECT_EQ(ReadWindowWidth(SystemFileSystem(), folder.Write("cfg.ini", c.cfg_ini)), c.width);
  }
}

TEST(ReadWindowWidth, AMissingOrUnreadableFileGivesTheDefault) {
  TempFolder folder;
  // A folder under the file's name exists but has no text to read, unlike cfg.ini, which is not
  // there at all.
  std::filesystem::create_directory(folder / "folder.ini");
  EXPECT_EQ(ReadWindowWidth(SystemFileSystem(), folder / "cfg.ini"), 287);
  EXPECT_EQ(ReadWindowWidth(SystemFileSystem(), folder / "folder.ini"), 287);
}

TEST(WriteWindowWidth, CreatesTheFileOnFirstRun) {
  TempFolder folder;
  WriteWindowWidth(SystemFileSystem(), folder / "cfg.ini", 349);
  EXPECT_EQ(AsText(ReadFile(folder / "cfg.ini")), "[Window]\r\nWidth=349\r\n");
  EXPECT_EQ(ReadWindowWidth(SystemFileSystem(), folder / "cfg.ini"), 349);
  // Nothing but cfg.ini may remain, so a temporary file left by the write would fail here.
  EXPECT_EQ(folder.Names(), std::vector<std::string>{"cfg.ini"});
}

TEST(WriteWindowWidth, KeepsTheFilesOtherLinesAndEncoding) {
  struct Case {
    const char* description;
    std::string before;
    int width;
    std::string after;
  };
  // Only the Width line may differ afterwards. The old 0x200 is replaced by decimal 640, an added
  // section takes the file's own \n line ends, and a last line without an end gets one before the
  // new key, which then stays without one itself.
  const Case cases[] = {
      {"other sections and lines kept",
       "; window\r\n[Fonts]\r\nSize=8\r\n\r\n[Window]\r\nHeight=500\r\nWidth=0x200\r\n"
       "[Tail]\r\nX=1",
       640,
       "; window\r\n[Fonts]\r\nSize=8\r\n\r\n[Window]\r\nHeight=500\r\nWidth=640\r\n"
       "[Tail]\r\nX=1"},
      {"section added", "[Fonts]\nSize=8\n", 349, "[Fonts]\nSize=8\n[Window]\nWidth=349\n"},
      {"negative width as decimal", "[Window]\r\nWidth=1\r\n", -5, "[Window]\r\nWidth=-5\r\n"},
      {"UTF-16 stays UTF-16", AsText(Utf16File(u"[Window]\r\nИмя=1")), 349,
       AsText(Utf16File(u"[Window]\r\nИмя=1\r\nWidth=349"))},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.description);
    TempFolder folder;
    const auto cfg_ini = folder.Write("cfg.ini", c.before);
    WriteWindowWidth(SystemFileSystem(), cfg_ini, c.width);
    EXPECT_EQ(AsText(ReadFile(cfg_ini)), c.after);
    // Reading the file back shows that writer and reader agree, also for -5 and for UTF-16.
    EXPECT_EQ(ReadWindowWidth(SystemFileSystem(), cfg_ini), c.width);
    EXPECT_EQ(folder.Names(), std::vector<std::string>{"cfg.ini"});
  }
}

void ExpectIniWriteError(const std::filesystem::path& cfg_ini) {
  try {
    WriteWindowWidth(SystemFileSystem(), cfg_ini, 349);
    // Without this, a write that returned normally would pass unnoticed. An exception of another
    // type is not caught here and fails the test too.
    ADD_FAILURE() << "no error";
  } catch (const IniWriteError& error) {
    EXPECT_EQ(std::string(error.what()), "Unable to write to " + cfg_ini.u8string());
  }
}

TEST(WriteWindowWidth, AnUnwritablePlaceGivesIniWriteError) {
  TempFolder folder;
  ExpectIniWriteError(folder / "missing" / "cfg.ini");
  // The missing parent folder must not be created as a side effect.
  EXPECT_TRUE(folder.Names().empty());

  // Here the name itself is taken by a folder, which must survive with nothing added beside it.
  std::filesystem::create_directory(folder / "cfg.ini");
  ExpectIniWriteError(folder / "cfg.ini");
  EXPECT_TRUE(std::filesystem::is_directory(folder / "cfg.ini"));
  EXPECT_EQ(folder.Names(), std::vector<std::string>{"cfg.ini"});
}

}  // namespace
}  // namespace slotwright
