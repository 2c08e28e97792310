// The window's language: the setting in cfg.ini over the system's user-interface language.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <string_view>

#include "core/window_language.h"
#include "tests/support/temp_folder.h"

namespace slotwright {
namespace {

constexpr unsigned kRussianSystem = 0x19;  // LANG_RUSSIAN
constexpr unsigned kEnglishSystem = 0x09;  // LANG_ENGLISH
constexpr unsigned kGermanSystem = 0x07;   // LANG_GERMAN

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
      {"r", kEnglishSystem, kEn},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ChooseWindowLanguage(c.setting, c.system), c.expected)
        << (c.setting ? std::string(*c.setting) : "no setting") << ", system " << c.system;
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
