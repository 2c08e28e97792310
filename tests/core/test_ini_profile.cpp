// The INI reader and writer: encodings, the profile functions' matching rules, and writes that
// keep every other byte.
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/ini_profile.h"
#include "core/text_encoding.h"
#include "tests/support/utf16_file.h"

namespace slotwright {
namespace {

using testing::Utf16File;

// Builds small INI files in memory, passes them to the reader or to SetProfileValue, and compares
// the values found or the whole resulting file. Most checks are tables of cases, with the
// description traced so that a failure names its case. Writes are checked twice in the main table:
// byte for byte, and by reading the new value back through the same lookup. Section, key and value
// are given in UTF-8 whatever the file's encoding is.
Bytes AsBytes(std::string_view text) { return Bytes(text.begin(), text.end()); }

// Files without a Unicode encoding are read here as away from Windows, in Windows-1251.
IniProfile Parse(const Bytes& file) { return IniProfile::Parse(file, Windows1251()); }

// Returns the new file as a separate buffer and leaves `file` unchanged, so one starting file can
// serve several writes.
Bytes SetValue(const Bytes& file, std::string_view section, std::string_view key,
               std::string_view value) {
  return SetProfileValue(file, section, key, value, Windows1251());
}

// `encoding` is what the reader must detect from the bytes alone; `value` is the expected text
// after decoding.
struct EncodingCase {
  const char* description;
  Bytes file;
  TextEncoding encoding;
  const char* section;
  const char* key;
  const char* value;
};

// The same kind of damage has different results. After a UTF-8 BOM the encoding is settled, so a
// stray 0xFF becomes U+FFFD. Without a BOM, one invalid sequence such as C0 AF turns the whole
// file into ANSI, where those two bytes are two letters.
TEST(IniProfileEncoding, EachEncodingReadsToTheSameText) {
  const EncodingCase cases[] = {
      {"UTF-16LE with Cyrillic names", Utf16File(u"[1]\r\nName=Камера\r\nUID=101F86E3\r\n"),
       TextEncoding::kUtf16LE, "1", "Name", "Камера"},
      {"UTF-16LE Cyrillic section name", Utf16File(u"[Окно]\r\nШирина=300\r\n"),
       TextEncoding::kUtf16LE, "Окно", "Ширина", "300"},
      {"UTF-16LE character beyond the basic plane", Utf16File(u"[1]\r\nName=a\U0001F600b\r\n"),
       TextEncoding::kUtf16LE, "1", "Name", "a\U0001F600b"},
      {"UTF-16LE lone surrogate", Utf16File(std::u16string(u"[1]\r\nName=a") + u'\xD800' + u"b"),
       TextEncoding::kUtf16LE, "1", "Name", "a\uFFFDb"},
      {"UTF-8 with BOM, section on the first line", AsBytes("\xEF\xBB\xBF[1]\r\nName=Камера\r\n"),
       TextEncoding::kUtf8Bom, "1", "Name", "Камера"},
      {"UTF-8 with BOM and a broken sequence", AsBytes("\xEF\xBB\xBF[1]\r\nName=a\xFF"),
       TextEncoding::kUtf8Bom, "1", "Name", "a\uFFFD"},
      {"UTF-8 without BOM", AsBytes("[1]\nName=Камера\n"), TextEncoding::kUtf8, "1", "Name",
       "Камера"},
      {"plain ASCII", AsBytes("[1]\nName=Camera\n"), TextEncoding::kUtf8, "1", "Name", "Camera"},
      {"Windows-1251", AsBytes("[1]\r\nName=\xCA\xE0\xEC\xE5\xF0\xE0\r\n"), TextEncoding::kAnsi,
       "1", "Name", "Камера"},
      {"Windows-1251 symbols and the undefined 0x98", AsBytes("[1]\r\nName=\x88\x98\xB9\xA8\r\n"),
       TextEncoding::kAnsi, "1", "Name", "€\u0098№Ё"},
      // An overlong form is not valid UTF-8, so the whole file is read as Windows-1251.
      {"overlong UTF-8 means ANSI", AsBytes("[1]\r\nName=\xC0\xAF\r\n"), TextEncoding::kAnsi, "1",
       "Name", "АЇ"},
  };
  for (const EncodingCase& c : cases) {
    SCOPED_TRACE(c.description);
    const IniProfile profile = Parse(c.file);
    // The value alone would not show a wrong guess: plain ASCII reads the same in UTF-8 and in
    // Windows-1251. Being valid UTF-8, it must be reported as kUtf8.
    EXPECT_EQ(profile.encoding(), c.encoding);
    EXPECT_EQ(profile.Value(c.section, c.key), std::optional<std::string>(c.value));
  }
}

// A double-byte code page in miniature: 0x81 and the byte after it are one character,
// U+3000 plus that byte, so the second byte may look like "]", "=" or ";", as in Shift-JIS.
class DoubleByteCodePage : public AnsiCodePage {
 public:
  std::string Decode(std::string_view bytes) const override {
    std::string text;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
      // A lead byte at the very end has no second byte to take, so it falls through to the other
      // branch and becomes '?'.
      if (bytes[i] == '\x81' && i + 1 < bytes.size()) {
        // The increment consumes the second byte so that it is not read again as a character of
        // its own. The bytes 81 5D give U+305D. The cast keeps a second byte of 0x80 or more from
        // turning negative where char is signed.
        AppendUtf8(text, 0x3000 + static_cast<std::uint8_t>(bytes[++i]));
      } else {
        AppendUtf8(text, static_cast<std::uint8_t>(bytes[i]) < 0x80 ? bytes[i] : U'?');
      }
    }
    return text;
  }
  // The inverse of Decode for the characters this page has: U+3042 becomes 81 42. It goes by
  // UTF-16 units, so a character beyond the basic plane gives two '?', one for each surrogate.
  std::string Encode(std::string_view utf8) const override {
    std::string bytes;
    for (char16_t unit : Utf8ToUtf16(utf8)) {
      if (unit < 0x80) {
        // The upper bound U+30FF keeps the difference from 0x3000 within one byte.
        bytes += static_cast<char>(unit);
      } else if (unit >= 0x3000 && unit <= 0x30FF) {
        bytes += '\x81';
        bytes += static_cast<char>(unit - 0x3000);
      } else {
        bytes += '?';
      }
    }
    return bytes;
  }
};

// Separators must be looked for in decoded text. In "Name\x81==x" the first '=' is the second half
// of U+303D; a search of the raw bytes would split there and give the value "=x".
TEST(IniProfileEncoding, AFileWithoutUnicodeIsReadAndWrittenInTheCodePageGiven) {
  const DoubleByteCodePage code_page;
  struct Case {
    const char* description;
    const char* file;
    const char* section;
    const char* key;
    std::optional<std::string> value;
  };
  const Case cases[] = {
      {"a character's second byte is no section end", "[A\x81]]\r\nK=1\r\n[B]\r\nK=2\r\n",
       "A\u305D", "K", "1"},
      {"a character's second byte is no key end", "[1]\r\nName\x81==x\r\n", "1", "Name\u303D", "x"},
      {"valid UTF-8 does not go through the code page", "[1]\r\nName=\xD0\x9A\r\n", "1", "Name",
       "\u041A"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.description);
    EXPECT_EQ(IniProfile::Parse(AsBytes(c.file), code_page).Value(c.section, c.key), c.value);
  }

  // A lone 0x81 is not valid UTF-8, so this file goes through the code page. The existing 81 41
  // must come back unchanged, while the new value is encoded in the same page: U+3042 as 81 42,
  // and U+00E9, which the page lacks, as '?'.
  const Bytes written =
      SetProfileValue(AsBytes("[1]\r\nName=\x81\x41\r\n"), "1", "UID", "\u3042\u00E9", code_page);
  EXPECT_EQ(written, AsBytes("[1]\r\nName=\x81\x41\r\nUID=\x81\x42?\r\n"));
}

// nullopt means that the section or key is missing. An empty string means that the key is there
// with nothing after its '='.
struct LookupCase {
  const char* description;
  const char* file;
  const char* section;
  const char* key;
  std::optional<std::string> value;
};

// Two orders matter here. A value is trimmed before its quotes are stripped, so blanks inside the
// quotes survive: `" a b "` gives " a b ". And the first section of a name is chosen before the
// key is looked for, so a key found only in a later section of the same name counts as missing.
TEST(IniProfileLookup, FollowsTheProfileFunctionsRules) {
  const LookupCase cases[] = {
      // Line breaks.
      {"CR LF", "[W]\r\nA=1\r\nB=2\r\n", "W", "B", "2"},
      {"LF", "[W]\nA=1\nB=2\n", "W", "B", "2"},
      {"CR", "[W]\rA=1\rB=2\r", "W", "B", "2"},
      {"mixed, last line unended", "[W]\r\nA=1\nB=2\rC=3", "W", "C", "3"},
      // Names.
      {"section name in other case", "[Window]\nWidth=1\n", "WINDOW", "Width", "1"},
      {"key name in other case", "[Window]\nwIdTh=1\n", "Window", "WIDTH", "1"},
      {"non-ASCII letters keep their case", "[Окно]\nA=1\n", "ОКНО", "A", std::nullopt},
      {"blanks and tabs around names", " \t[ \tWindow\t ] \n \t Width \t= 1\n", "Window", "Width",
       "1"},
      {"blanks around the looked-up names", "[Window]\nWidth=1\n", " Window ", "\tWidth ", "1"},
      {"text after the last ']' is ignored", "[Win]dow] x\nA=1\n", "Win]dow", "A", "1"},
      {"'[' without ']' opens no section", "[1]\nName=a\n[2\nName=b\n", "1", "Name", "a"},
      {"'[' without ']' opens no section (2)", "[1]\nName=a\n[2\nName=b\n", "2", "Name",
       std::nullopt},
      {"keys before any section belong to none", "Width=1\n[Window]\n", "Window", "Width",
       std::nullopt},
      {"a line without '=' is no key", "[W]\nWidth\nWidth=2\n", "W", "Width", "2"},
      // First section and first key win.
      {"first key wins", "[W]\nA=1\nA=2\n", "W", "A", "1"},
      {"first section wins", "[W]\nA=1\n[w]\nA=2\n", "W", "A", "1"},
      {"later section's keys are not seen", "[W]\nA=1\n[W]\nB=2\n", "W", "B", std::nullopt},
      // Values.
      {"value trimmed", "[W]\nA= \t 1 2 \t \n", "W", "A", "1 2"},
      {"empty value is a value", "[W]\nA=\n", "W", "A", ""},
      {"double quotes stripped", "[W]\nA=\" a b \"\n", "W", "A", " a b "},
      {"single quotes stripped", "[W]\nA=' a '\n", "W", "A", " a "},
      {"empty quotes", "[W]\nA=\"\"\n", "W", "A", ""},
      {"one quote alone kept", "[W]\nA=\"\n", "W", "A", "\""},
      {"mismatched quotes kept", "[W]\nA=\"a'\n", "W", "A", "\"a'"},
      {"only the outer pair stripped", "[W]\nA=\"a\"b\"\n", "W", "A", "a\"b"},
      {"quotes inside kept", "[W]\nA=a \"b\"\n", "W", "A", "a \"b\""},
      {"'=' inside a value kept", "[W]\nA=b=c\n", "W", "A", "b=c"},
      // Comments.
      {"';' line is a comment", "[W]\n;A=1\nA=2\n", "W", "A", "2"},
      {"indented ';' line is a comment", "[W]\n  ;A=1\nA=2\n", "W", "A", "2"},
      {"';' inside a value is part of it", "[W]\nA=1 ; note\n", "W", "A", "1 ; note"},
      {"'#' line is a key line", "[W]\n#A=1\n", "W", "#A", "1"},
      {"'#' line does not hide the key", "[W]\n#A=1\nA=2\n", "W", "A", "2"},
      {"commented section header", "[W]\nA=1\n;[X]\nB=2\n", "W", "B", "2"},
      // Missing things.
      {"empty file", "", "W", "A", std::nullopt},
      {"missing section", "[W]\nA=1\n", "X", "A", std::nullopt},
      {"missing key", "[W]\nA=1\n", "W", "B", std::nullopt},
  };
  // Letter case is ignored for ASCII only, so "WINDOW" finds [Window] but "ОКНО" does not find
  // [Окно].
  for (const LookupCase& c : cases) {
    SCOPED_TRACE(c.description);
    EXPECT_EQ(Parse(AsBytes(c.file)).Value(c.section, c.key), c.value);
  }
}

TEST(IniProfileLookup, ReadStringGivesTheFallbackOnlyWhenMissing) {
  const IniProfile profile = Parse(AsBytes("[W]\nEmpty=\nA=1\n"));
  EXPECT_EQ(profile.ReadString("W", "A", "d"), "1");
  // An empty value is still a value, so the fallback must not replace it.
  EXPECT_EQ(profile.ReadString("W", "Empty", "d"), "");
  EXPECT_EQ(profile.ReadString("W", "B", "d"), "d");
  EXPECT_EQ(profile.ReadString("X", "A", "d"), "d");
  // A default-constructed profile has no sections and answers each lookup as missing.
  EXPECT_EQ(IniProfile().ReadString("W", "A", "d"), "d");
}

// Embedded NUL: an ordinary character in names and lines, the end of a value.
TEST(IniProfileLookup, NulBytesAreReadSafely) {
  // The length is spelled out because a string built from the pointer alone would end at the first
  // NUL. The lines take 4 + 8 + 6 + 4 + 4 = 26 bytes.
  const std::string utf8("[W]\nA=ab\0cd\n[X\0Y]\nB=1\nC=\0\n", 26);
  const IniProfile profile = Parse(AsBytes(utf8));
  EXPECT_EQ(profile.Value("W", "A"), "ab");
  EXPECT_EQ(profile.Value(std::string("X\0Y", 3), "B"), "1");
  // A value that starts with NUL is empty, not missing.
  EXPECT_EQ(profile.Value(std::string("X\0Y", 3), "C"), "");

  // Ten units: five for the section line with its CR LF, five for "A=x", the NUL and "y".
  const IniProfile utf16 = Parse(Utf16File(std::u16string(u"[W]\r\nA=x\0y", 10)));
  EXPECT_EQ(utf16.Value("W", "A"), "x");
  // A stray odd byte at the end of a UTF-16 file is no character.
  Bytes odd = Utf16File(u"[W]\r\nA=1");
  // Half a unit. Were it taken as a character, the value would no longer be "1".
  odd.push_back('2');
  EXPECT_EQ(Parse(odd).Value("W", "A"), "1");
}

// Works for both string types. `times` counts pieces, not units: 1023 repeats of the smile are
// 2046 UTF-16 units, or 4092 bytes in UTF-8.
template <typename Text>
Text Repeat(const Text& piece, std::size_t times) {
  Text text;
  for (std::size_t i = 0; i < times; ++i) text += piece;
  return text;
}

// The limit is in UTF-16 units, not bytes: 2047 Cyrillic letters stay although they take 4094
// bytes in UTF-8. One "a" and 1023 pairs make exactly 2047 units. After two "a", 1022 pairs reach
// 2046, and the next pair would need units 2047 and 2048, so it goes as a whole and no half pair
// is left.
TEST(IniProfileLookup, ValuesAreCutAt2047Utf16Units) {
  struct CutCase {
    const char* description;
    std::string value;       // as UTF-8
    std::u16string value16;  // the same as UTF-16
    std::string expected;
  };
  // The quoted case is 2049 units long with its quotes. Cutting before stripping would lose the
  // closing quote and one "a", and the opening quote would then stay in the value.
  const std::string a = "a", zhe = "ж", smile = "\U0001F600", quote = "\"";
  const std::u16string a16 = u"a", zhe16 = u"ж", smile16 = u"\U0001F600", quote16 = u"\"";
  const CutCase cases[] = {
      {"2047 ASCII kept whole", Repeat(a, 2047), Repeat(a16, 2047), Repeat(a, 2047)},
      {"3000 ASCII cut", Repeat(a, 3000), Repeat(a16, 3000), Repeat(a, 2047)},
      {"Cyrillic counts one unit each", Repeat(zhe, 3000), Repeat(zhe16, 3000), Repeat(zhe, 2047)},
      {"a pair fills 2046 and 2047", a + Repeat(smile, 1100), a16 + Repeat(smile16, 1100),
       a + Repeat(smile, 1023)},
      {"a pair across 2047 is dropped whole", a + a + Repeat(smile, 1100),
       a16 + a16 + Repeat(smile16, 1100), a + a + Repeat(smile, 1022)},
      {"quotes stripped before the cut", quote + Repeat(a, 2047) + quote,
       quote16 + Repeat(a16, 2047) + quote16, Repeat(a, 2047)},
  };
  for (const CutCase& c : cases) {
    SCOPED_TRACE(c.description);
    // Both encodings must give the same result, so the cut cannot depend on how many bytes the
    // file spends on a character.
    EXPECT_EQ(Parse(AsBytes("[W]\r\nA=" + c.value + "\r\n")).Value("W", "A"), c.expected);
    EXPECT_EQ(Parse(Utf16File(u"[W]\r\nA=" + c.value16 + u"\r\n")).Value("W", "A"), c.expected);
  }
}

TEST(IniProfileLookup, ACatalogueSizedFileIsIndexed) {
  std::string file;
  for (int i = 1; i <= 1000; ++i)
    file += "[" + std::to_string(i) + "]\r\nName=App " + std::to_string(i) +
            "\r\nUID=" + std::to_string(10000000 + i) + "\r\n";
  const IniProfile profile = Parse(AsBytes(file));
  for (int i = 1; i <= 1000; ++i) {
    // The keys are asked for in lower case while the file has "Name" and "UID", so matching
    // without regard to case is checked across all 1000 sections. ASSERT stops at the first
    // mismatch instead of reporting up to 2000.
    ASSERT_EQ(profile.Value(std::to_string(i), "name"), "App " + std::to_string(i));
    ASSERT_EQ(profile.Value(std::to_string(i), "uid"), std::to_string(10000000 + i));
  }
  EXPECT_EQ(profile.Value("1001", "Name"), std::nullopt);
}

// `before` and `after` are std::string because one case holds NUL bytes, which a plain C string
// could not carry. `read_back` is set only where encoding loses a character: "aéb" is written to a
// Windows-1251 file as "a?b".
struct WriteCase {
  const char* description;
  std::string before;
  const char* section;
  const char* key;
  const char* value;
  std::string after;
  // What the reader then finds, when not `value`.
  std::optional<std::string> read_back = std::nullopt;
};

// A changed line is rewritten as key=value without the blanks around its parts, but with the key
// as the file spells it: "  width \t= 300  " becomes "width=349". If the value found is already
// the wanted one, nothing is rewritten and even the blanks stay.
TEST(SetProfileValue, ChangesOneLineAndKeepsTheRest) {
  // New lines take their line break from the file, and CR LF where it has none. A key added after
  // an unended last line leaves the file unended, as it was: "Height=10" becomes
  // "Height=10\nWidth=349". An appended section always ends with a break.
  const WriteCase cases[] = {
      {"new file", "", "Window", "Width", "349", "[Window]\r\nWidth=349\r\n"},
      {"key replaced, other lines kept",
       "; settings\r\n[Other]\r\nWidth=1\r\n\r\n[Window]\r\nHeight = \"10\"\r\nWidth=300\r\n"
       "# note\r\n\r\n[Tail]\r\nB=2\r\n",
       "Window", "Width", "349",
       "; settings\r\n[Other]\r\nWidth=1\r\n\r\n[Window]\r\nHeight = \"10\"\r\nWidth=349\r\n"
       "# note\r\n\r\n[Tail]\r\nB=2\r\n"},
      {"key matched without regard to case, spelled as the file has it",
       "[window]\r\n  width \t= 300  \r\n", "Window", "Width", "349", "[window]\r\nwidth=349\r\n"},
      {"first of two keys changed", "[W]\nA=1\nA=2\n", "W", "A", "3", "[W]\nA=3\nA=2\n"},
      {"first of two sections changed", "[W]\nB=1\n[W]\nA=2\n", "W", "A", "3",
       "[W]\nB=1\nA=3\n[W]\nA=2\n"},
      {"key added after the section's last line, before its blank lines",
       "[Window]\r\nHeight=10\r\n\r\n\r\n[Tail]\r\nB=2\r\n", "Window", "Width", "349",
       "[Window]\r\nHeight=10\r\nWidth=349\r\n\r\n\r\n[Tail]\r\nB=2\r\n"},
      {"key added to an empty section", "[Window]\n[Tail]\n", "Window", "Width", "349",
       "[Window]\nWidth=349\n[Tail]\n"},
      {"key added after an unended last line", "[Window]\nHeight=10", "Window", "Width", "349",
       "[Window]\nHeight=10\nWidth=349"},
      {"commented key is no key", "[Window]\r\n;Width=300\r\n", "Window", "Width", "349",
       "[Window]\r\n;Width=300\r\nWidth=349\r\n"},
      {"section appended, LF kept", "[Other]\nA=1\n", "Window", "Width", "349",
       "[Other]\nA=1\n[Window]\nWidth=349\n"},
      {"section appended, CR kept", "[Other]\rA=1\r", "Window", "Width", "349",
       "[Other]\rA=1\r[Window]\rWidth=349\r"},
      {"section appended after an unended line", "[Other]\r\nA=1", "Window", "Width", "349",
       "[Other]\r\nA=1\r\n[Window]\r\nWidth=349\r\n"},
      {"unended file without line breaks gets CR LF", "A=1", "Window", "Width", "349",
       "A=1\r\n[Window]\r\nWidth=349\r\n"},
      {"commented section is no section", ";[Window]\r\n", "Window", "Width", "349",
       ";[Window]\r\n[Window]\r\nWidth=349\r\n"},
      {"same value leaves the file as it is", "[Window]\r\n Width = 349 \r\n", "Window", "Width",
       "349", "[Window]\r\n Width = 349 \r\n"},
      {"UTF-8 BOM kept", "\xEF\xBB\xBF[Window]\r\nWidth=300\r\n", "Window", "Width", "349",
       "\xEF\xBB\xBF[Window]\r\nWidth=349\r\n"},
      {"BOM-only file", "\xEF\xBB\xBF", "Window", "Width", "349",
       "\xEF\xBB\xBF[Window]\r\nWidth=349\r\n"},
      {"Windows-1251 file stays Windows-1251", "[1]\r\nName=\xCA\xE0\xEC\r\n", "1", "UID",
       "Ёж€\u0098", "[1]\r\nName=\xCA\xE0\xEC\r\nUID=\xA8\xE6\x88\x98\r\n"},
      {"characters Windows-1251 lacks become '?'", "[1]\r\nName=\xCA\r\n", "1", "UID", "a\u00E9b",
       "[1]\r\nName=\xCA\r\nUID=a?b\r\n", "a?b"},
      {"UTF-8 file stays UTF-8", "[1]\nName=Кам\n", "1", "Name", "Ёж", "[1]\nName=Ёж\n"},
      {"NUL bytes elsewhere kept", std::string("[X\0]\nA=\0\n", 9), "W", "A", "1",
       std::string("[X\0]\nA=\0\n[W]\nA=1\n", 17)},
  };
  for (const WriteCase& c : cases) {
    SCOPED_TRACE(c.description);
    const Bytes after = SetValue(AsBytes(c.before), c.section, c.key, c.value);
    // Comparing strings by their full length includes NUL bytes, and a failure shows text rather
    // than a list of numbers.
    EXPECT_EQ(std::string(after.begin(), after.end()), c.after);
    // Shows that writer and reader pick the same line. With A=1 and A=2 in one section, changing
    // the second would leave the reader still finding 1.
    EXPECT_EQ(Parse(after).Value(c.section, c.key), c.read_back.value_or(c.value));
  }
}

TEST(SetProfileValue, Utf16FileStaysUtf16) {
  const Bytes before = Utf16File(u"[Окно]\r\nИмя=Камера\r\n[Window]\r\nWidth=300\r\n");
  const Bytes replaced = SetValue(before, "Window", "Width", "349");
  EXPECT_EQ(replaced, Utf16File(u"[Окно]\r\nИмя=Камера\r\n[Window]\r\nWidth=349\r\n"));

  // The new key belongs at the end of its own section, before [Window], not at the end of the
  // file. The value is a surrogate pair in UTF-16 and must be written as two units.
  const Bytes added = SetValue(before, "Окно", "Ширина", "\U0001F600");
  EXPECT_EQ(added,
            Utf16File(u"[Окно]\r\nИмя=Камера\r\nШирина=\U0001F600\r\n[Window]\r\nWidth=300\r\n"));
  EXPECT_EQ(Parse(added).Value("Окно", "Ширина"), "\U0001F600");
  EXPECT_EQ(Parse(added).encoding(), TextEncoding::kUtf16LE);

  // The last line is unended, so it needs a break before the new section. The file's only break is
  // LF, and the added lines follow it.
  const Bytes appended = SetValue(Utf16File(u"[A]\nB=1"), "Window", "Width", "349");
  EXPECT_EQ(appended, Utf16File(u"[A]\nB=1\n[Window]\nWidth=349\n"));

  // The stray last byte stays last; the new text keeps to whole units before it.
  Bytes odd = Utf16File(u"[A]\r\n");
  // Half a unit at the end. Text placed after it would start at an odd offset, and each of its
  // units would be read from the wrong pair of bytes.
  odd.push_back(0x41);
  Bytes expected = Utf16File(u"[A]\r\n[Window]\r\nWidth=349\r\n");
  expected.push_back(0x41);
  EXPECT_EQ(SetValue(odd, "Window", "Width", "349"), expected);
}

}  // namespace
}  // namespace slotwright
