// The window's language: the setting in cfg.ini over the system's user-interface language.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <string_view>

#include "core/window_language.h"
#include "tests/support/temp_folder.h"

namespace slotwright {
namespace {

// The system's user-interface language ids, with their regions.
constexpr unsigned kRussianSystem = 0x0419;  // Russian (Russia)
constexpr unsigned kEnglishSystem = 0x0409;  // English (United States)
constexpr unsigned kGermanSystem = 0x0407;   // German (Germany)

TEST(ChooseWindowLanguage, TheSettingOverridesTheSystemOnlyWhenItNamesALanguage) {
  struct Case {
    std::optional<std::string_view> setting;
    unsigned system;
    WindowLanguage expected;
  };
  constexpr auto kRu = WindowLanguage::kRussian;
  constexpr auto kEn = WindowLanguage::kEnglish;
  const Case cases[] = {
      {std::nullopt, kRussianSystem, kRu}, {std::nullopt, kEnglishSystem, kEn},
      {std::nullopt, kGermanSystem, kEn},  {"ru", kEnglishSystem, kRu},
      {"ru", kGermanSystem, kRu},          {"ru", kRussianSystem, kRu},
      {"en", kRussianSystem, kEn},         {"en", kEnglishSystem, kEn},
      {"EN", kRussianSystem, kEn},         {"Ru", kGermanSystem, kRu},
      {"", kRussianSystem, kRu},           {"", kGermanSystem, kEn},
      {"de", kRussianSystem, kRu},         {"de", kEnglishSystem, kEn},
      {"english", kRussianSystem, kRu},    {"ru-RU", kEnglishSystem, kEn},
      {"r", kEnglishSystem, kEn},          {"RU", kEnglishSystem, kRu},
      {"rU", kGermanSystem, kRu},          {"En", kRussianSystem, kEn},
      {"eN", kGermanSystem, kEn},          {" en", kRussianSystem, kRu},
      {"ru ", kEnglishSystem, kEn},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ChooseWindowLanguage(c.setting, c.system), c.expected)
        << (c.setting ? std::string(*c.setting) : "no setting") << ", system " << c.system;
  }
}

TEST(ChooseWindowLanguage, RussianOfEveryRegionGivesRussianAndEveryOtherLanguageEnglish) {
  struct Case {
    unsigned system_language_id;
    WindowLanguage expected;
  };
  constexpr auto kRu = WindowLanguage::kRussian;
  constexpr auto kEn = WindowLanguage::kEnglish;
  const Case cases[] = {
      {0x0419, kRu},  // Russian (Russia)
      {0x0819, kRu},  // Russian (Moldova)
      {0x0019, kRu},  // Russian, no region
      {0x0C19, kRu},  // a third region of Russian
      {0x7C19, kRu},  // Russian, the highest region bits set
      {0x0409, kEn},  // English (United States)
      {0x0809, kEn},  // English (United Kingdom)
      {0x0422, kEn},  // Ukrainian (Ukraine)
      {0x0423, kEn},  // Belarusian (Belarus)
      {0x043F, kEn},  // Kazakh (Kazakhstan)
      {0x0407, kEn},  // German (Germany)
      {0x0C09, kEn},  // English (Australia)
      {0x0009, kEn},  // English, no region
      {0x0444, kEn},  // Tatar (Russia): a language of Russia, not Russian
      {0x0429, kEn},  // Persian: 0x29, whose low bits look like Russian's 0x19 but for one
      {0x0119, kEn},  // 0x119: Russian's number with a bit of the primary language above it
      {0x0000, kEn},  // none given
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ChooseWindowLanguage(std::nullopt, c.system_language_id), c.expected)
        << std::hex << c.system_language_id;
  }
}

TEST(ReadLanguageSetting, ReadsSectionWindowKeyLanguage) {
  struct Case {
    const char* cfg_ini;
    std::optional<std::string> expected;
  };
  const Case cases[] = {
      {"[Window]\r\nWidth=400\r\nLanguage=en\r\n", "en"},
      {"[window]\r\nlanguage = ru \r\n", "ru"},
      {"[Window]\r\nWidth=400\r\n", std::nullopt},
      {"[Other]\r\nLanguage=en\r\n", std::nullopt},
      {"", std::nullopt},
  };
  for (const Case& c : cases) {
    testing::TempFolder folder;
    EXPECT_EQ(ReadLanguageSetting(SystemFileSystem(), folder.Write("cfg.ini", c.cfg_ini)),
              c.expected)
        << c.cfg_ini;
  }
  testing::TempFolder empty;
  EXPECT_EQ(ReadLanguageSetting(SystemFileSystem(), empty.path() / "cfg.ini"), std::nullopt);
}

}  // namespace
}  // namespace slotwright
