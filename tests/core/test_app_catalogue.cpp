// The application catalogue: where reading stops, default and upper-cased UIDs, a missing file.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <tuple>
#include <vector>

#include "core/app_catalogue.h"
#include "core/errors.h"
#include "tests/support/temp_folder.h"

namespace slotwright {

// Every member of an entry, bound by name: a member added to CatalogueEntry stops this from
// compiling until it is listed here, so no comparison passes over it.
auto Fields(const CatalogueEntry& entry) {
  const auto& [name, uid, name_en, name_ru] = entry;
  return std::tie(name, uid, name_en, name_ru);
}

// Found by argument-dependent lookup, so in the namespace of the type.
bool operator==(const CatalogueEntry& a, const CatalogueEntry& b) { return Fields(a) == Fields(b); }

void PrintTo(const CatalogueEntry& entry, std::ostream* out) {
  *out << "{" << entry.name << ", " << entry.uid << ", en: " << entry.name_en
       << ", ru: " << entry.name_ru << "}";
}

namespace {

using testing::TempFolder;

std::vector<CatalogueEntry> Load(std::string_view list_ini) {
  return LoadAppList(IniProfile::Parse(Bytes(list_ini.begin(), list_ini.end()), Windows1251()));
}

struct CatalogueCase {
  const char* description;
  const char* list_ini;
  std::vector<CatalogueEntry> expected;
};

TEST(LoadAppList, ReadsNumberedSectionsUntilTheFirstMissingOne) {
  const CatalogueCase cases[] = {
      {"empty file", "", {}},
      {"sections 1, 2 and 4",
       "[1]\r\nName=Camera\r\nUID=101F857A\r\n[2]\r\nName=Music\r\nUID=102072C3\r\n"
       "[4]\r\nName=Clock\r\nUID=10005903\r\n",
       {{"Camera", "101F857A"}, {"Music", "102072C3"}}},
      {"no section 1", "[2]\r\nName=Music\r\nUID=102072C3\r\n", {}},
      {"Name reading \"Name\" stops",
       "[1]\nName=A\nUID=1\n[2]\nName=Name\nUID=2\n[3]\nName=C\n",
       {{"A", "1"}}},
      {"quoted \"Name\" stops too", "[1]\nName=\"Name\"\nUID=1\n", {}},
      {"a section without Name stops", "[1]\nUID=1\n[2]\nName=B\nUID=2\n", {}},
      {"Name in other case does not stop", "[1]\nName=name\nUID=1\n", {{"name", "1"}}},
      {"empty Name does not stop",
       "[1]\nName=\nUID=1\n[2]\nName=B\nUID=2\n",
       {{"", "1"}, {"B", "2"}}},
      {"missing UID reads \"UID\"", "[1]\nName=A\n", {{"A", "UID"}}},
      {"lower-case UID upper-cased", "[1]\nName=A\nUID=101f86e3\n", {{"A", "101F86E3"}}},
      {"long UID kept whole", "[1]\nName=A\nUID=101f86e3ab\n", {{"A", "101F86E3AB"}}},
      {"only ASCII letters upper-cased", "[1]\nName=камера\nUID=ж1f\n", {{"камера", "ж1F"}}},
      // Letters beyond "f", the ASCII neighbours of "a" and "z", and characters of two, three and
      // four bytes whose bytes lie where Latin-1 has letters.
      {"every other byte kept",
       "[1]\nName=A\nUID=xyz`{é\xE1\x9A\xA0€😀\n",
       {{"A", "XYZ`{é\xE1\x9A\xA0€😀"}}},
      {"section and key names in any case", "[1]\nNAME=A\nuid=abc\n", {{"A", "ABC"}}},
      {"same name twice keeps both UIDs",
       "[1]\nName=A\nUID=1\n[2]\nName=A\nUID=2\n",
       {{"A", "1"}, {"A", "2"}}},
  };
  for (const CatalogueCase& c : cases) {
    SCOPED_TRACE(c.description);
    EXPECT_EQ(Load(c.list_ini), c.expected);
  }
}

TEST(LoadAppList, ReadsTheNamesOfTheWindowsLanguagesBesideName) {
  const CatalogueCase cases[] = {
      {"both languages",
       "[1]\nName=Музыка\nName_en=Music\nName_ru=Музыка\nUID=102072C3\n",
       {{"Музыка", "102072C3", "Music", "Музыка"}}},
      {"keys in any case, in any order",
       "[1]\nname_RU=Радио\nUID=10207A89\nNAME_EN=Radio\nName=FM\n",
       {{"FM", "10207A89", "Radio", "Радио"}}},
      {"one language only", "[1]\nName=Clock\nName_ru=Часы\nUID=1\n", {{"Clock", "1", "", "Часы"}}},
      {"quoted and blank-padded",
       "[1]\nName=A\nName_en = \" Music \" \nUID=1\n",
       {{"A", "1", " Music ", ""}}},
      {"other languages and lookalike keys ignored",
       "[1]\nName=A\nName_de=Musik\nNameen=X\nName_en_GB=Y\nUID=1\n",
       {{"A", "1"}}},
      // Only Name ends the catalogue: a language name reading "Name" is a name.
      {"a section with language names but no Name stops", "[1]\nName_en=Music\nUID=1\n", {}},
      {"a language name reading \"Name\" does not stop",
       "[1]\nName=A\nName_en=Name\nUID=1\n[2]\nName=B\nUID=2\n",
       {{"A", "1", "Name", ""}, {"B", "2"}}},
      // The first section of a number wins, language names included.
      {"language names of a repeated section ignored",
       "[1]\nName=A\nUID=1\n[1]\nName_en=Music\n",
       {{"A", "1"}}},
  };
  for (const CatalogueCase& c : cases) {
    SCOPED_TRACE(c.description);
    EXPECT_EQ(Load(c.list_ini), c.expected);
  }
}

TEST(DisplayName, IsTheNameInTheWindowsLanguageElseName) {
  struct Case {
    CatalogueEntry entry;
    WindowLanguage language;
    const char* shown;
  };
  const Case cases[] = {
      {{"Музыка", "1", "Music", "Музыка!"}, WindowLanguage::kEnglish, "Music"},
      {{"Музыка", "1", "Music", "Музыка!"}, WindowLanguage::kRussian, "Музыка!"},
      {{"Музыка", "1", "", ""}, WindowLanguage::kEnglish, "Музыка"},
      {{"Музыка", "1", "", ""}, WindowLanguage::kRussian, "Музыка"},
      {{"Clock", "1", "", "Часы"}, WindowLanguage::kEnglish, "Clock"},
      {{"Clock", "1", "Watch", ""}, WindowLanguage::kRussian, "Clock"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.shown);
    EXPECT_EQ(DisplayName(c.entry, c.language), c.shown);
  }
}

TEST(LoadAppList, ReadsAtMostAThousandEntries) {
  std::string list_ini;
  for (int i = 1; i <= 1001; ++i)
    list_ini += "[" + std::to_string(i) + "]\r\nName=App" + std::to_string(i) +
                "\r\nUID=" + std::to_string(i) + "\r\n";
  const std::vector<CatalogueEntry> entries = Load(list_ini);
  ASSERT_EQ(entries.size(), 1000u);
  EXPECT_EQ(entries.front(), (CatalogueEntry{"App1", "1"}));
  EXPECT_EQ(entries.back(), (CatalogueEntry{"App1000", "1000"}));
}

TEST(LoadAppList, ReadsTheFile) {
  TempFolder folder;
  // Windows-1251, as a catalogue edited in Notepad on a Russian system is saved.
  const auto list_ini =
      folder.Write("list.ini", "[1]\r\nName=\xCA\xE0\xEC\xE5\xF0\xE0\r\nUID=101f857a\r\n");
  EXPECT_EQ(LoadAppList(SystemFileSystem(), list_ini, Windows1251()),
            (std::vector<CatalogueEntry>{{"Камера", "101F857A"}}));
}

#ifdef SLOTWRIGHT_RELEASE_FOLDER
// The example catalogue in the release: every section it holds is read (no gap in the numbers cuts
// it short), every UID is complete, and the form it is shipped in, UTF-8 with a byte-order mark
// and CR LF line ends, reads the same.
TEST(LoadAppList, TheReleasedExampleReadsWhole) {
  const std::filesystem::path list_ini =
      std::filesystem::path(SLOTWRIGHT_RELEASE_FOLDER) / "list.ini";
  std::ifstream file(list_ini);
  ASSERT_TRUE(file) << list_ini;
  std::string text;
  std::string shipped = "\xEF\xBB\xBF";
  std::size_t sections = 0;
  for (std::string line; std::getline(file, line);) {
    if (!line.empty() && line.front() == '[') ++sections;
    text += line + "\n";
    shipped += line + "\r\n";
  }
  const std::vector<CatalogueEntry> entries = Load(text);
  EXPECT_EQ(entries.size(), sections);
  EXPECT_GE(entries.size(), 1u);
  for (const CatalogueEntry& entry : entries) {
    EXPECT_FALSE(entry.name.empty());
    // Both windows show a name of their own language.
    EXPECT_FALSE(entry.name_en.empty()) << entry.name;
    EXPECT_FALSE(entry.name_ru.empty()) << entry.name;
    EXPECT_EQ(entry.uid.size(), 8u) << entry.name;
    EXPECT_EQ(entry.uid.find_first_not_of("0123456789ABCDEF"), std::string::npos) << entry.name;
  }
  EXPECT_EQ(Load(shipped), entries);
  // An untouched library shows a name in every picker: its five slots are all in the catalogue.
  for (const char* uid : {"102072C3", "101F8599", "2000BB53", "102750E2", "10008D39"}) {
    EXPECT_TRUE(std::any_of(entries.begin(), entries.end(), [&](const CatalogueEntry& entry) {
      return entry.uid == uid;
    })) << uid;
  }
}
#endif

TEST(LoadAppList, AMissingOrUnreadableFileGivesAnEmptyCatalogue) {
  TempFolder folder;
  std::filesystem::create_directory(folder / "list.ini.d");
  EXPECT_TRUE(LoadAppList(SystemFileSystem(), folder / "list.ini").empty());
  EXPECT_TRUE(LoadAppList(SystemFileSystem(), folder / "list.ini.d").empty());
  // Read on request, the same files are errors.
  EXPECT_THROW(ReadAppList(SystemFileSystem(), folder / "list.ini"), FileOpenError);
  EXPECT_THROW(ReadAppList(SystemFileSystem(), folder / "list.ini.d"), FileOpenError);
}

}  // namespace
}  // namespace slotwright
