// The window's text of each refusal, in Russian and in English.
#include <gtest/gtest.h>

#include <string>

#include "tests/ui/expected_texts.h"
#include "ui/refusal_message.h"

namespace slotwright {
namespace {

// The folder's name is Cyrillic, so a message that garbles the path on its way from UTF-8 to wide
// text fails the comparison.
const FilePath kLibrary = FilePath::FromUtf8("C:\\Телефон\\frMediaToolbar.dll");
const FilePath kBackup = FilePath::FromUtf8("C:\\Телефон\\frMediaToolbar.dll.bak");
// The same path as kBackup, written out as wide text instead of converted from it, so the
// expectation does not rest on the conversion. Change the two together.
const std::wstring kBackupText = L"C:\\Телефон\\frMediaToolbar.dll.bak";

TEST(WindowRefusalMessages, EachRefusalInBothLanguages) {
  struct Case {
    const char* name;
    Refusal refusal;
    // A plain function pointer, so the lambdas below can capture nothing. Taking the texts as a
    // parameter lets one row serve both languages.
    std::wstring (*expected)(const testing::ExpectedTexts& texts);
  };
  // The expected texts for this refusal and for the unknown layout take no arguments, so the slot
  // and the layout flags set here have to agree with what those texts say.
  Refusal incomplete(RefusalKind::kIncompleteUid, FilePath());
  incomplete.slot = 4;
  Refusal layout(RefusalKind::kUnknownLayout, kLibrary);
  layout.layout = {true, false};
  // What stands at the backup's name, with the facts the core gives of it.
  const auto backup_refusal = [](RefusalKind kind, BackupCheck check) {
    // The kind decides the sentence around the reason: kBackupInTheWay is expected as
    // apply_refused, kBackupNotRestored and kNoBackup as restore_refused. The check picks the
    // reason within it.
    Refusal refusal(kind, kBackup);
    refusal.backup = check;
    return refusal;
  };
  Refusal folder = backup_refusal(RefusalKind::kBackupInTheWay, BackupCheck::kNotAFile);
  // kNotAFile alone does not settle the reason. With kFolder the message is expected to give
  // backup_folder, while the link below, with the same check, gives backup_link.
  folder.file_kind = FileKind::kFolder;
  const Refusal other_build = backup_refusal(RefusalKind::kBackupInTheWay, BackupCheck::kDiffers);
  const Refusal other_file =
      backup_refusal(RefusalKind::kBackupNotRestored, BackupCheck::kNotALibrary);
  Refusal too_short_library(RefusalKind::kFileTooShort, kLibrary);
  too_short_library.file_size = 100;
  // Only the path and the 100 are passed to the expected text; this size is not.
  too_short_library.needed_size = 6108;
  Refusal link = backup_refusal(RefusalKind::kBackupNotRestored, BackupCheck::kNotAFile);
  link.file_kind = FileKind::kLink;
  const Refusal too_short = backup_refusal(RefusalKind::kBackupNotRestored, BackupCheck::kTooShort);
  Refusal unreadable = backup_refusal(RefusalKind::kBackupNotRestored, BackupCheck::kUnreadable);
  // These words are expected unchanged in the Russian message as well as the English one.
  unreadable.problem = "Access denied";
  const Refusal no_backup = backup_refusal(RefusalKind::kNoBackup, BackupCheck::kMissing);
  using testing::ExpectedTexts;
  const Case cases[] = {
      {"wrong name", Refusal(RefusalKind::kWrongFileName, FilePath::FromUtf8("C:\\list.ini")),
       [](const ExpectedTexts& t) { return t.wrong_file; }},
      {"too short", too_short_library,
       [](const ExpectedTexts& t) { return t.too_short(L"C:\\Телефон\\frMediaToolbar.dll", 100); }},
      {"incomplete UID", incomplete, [](const ExpectedTexts& t) { return t.incomplete_uid; }},
      {"unknown layout", layout, [](const ExpectedTexts& t) { return t.unknown_layout; }},
      {"apply: a folder in the backup's place", folder,
       [](const ExpectedTexts& t) { return t.apply_refused(kBackupText, t.backup_folder); }},
      {"apply: another build in the backup's place", other_build,
       [](const ExpectedTexts& t) { return t.apply_refused(kBackupText, t.backup_differs); }},
      {"restore: another file in the backup's place", other_file,
       [](const ExpectedTexts& t) {
         return t.restore_refused(kBackupText, t.backup_not_a_library);
       }},
      {"restore: a link in the backup's place", link,
       [](const ExpectedTexts& t) { return t.restore_refused(kBackupText, t.backup_link); }},
      {"restore: a backup too short", too_short,
       [](const ExpectedTexts& t) { return t.restore_refused(kBackupText, t.backup_too_short); }},
      {"restore: a backup that cannot be read", unreadable,
       [](const ExpectedTexts& t) {
         return t.restore_refused(kBackupText, t.backup_unreadable(L"Access denied"));
       }},
      {"restore: no backup", no_backup,
       [](const ExpectedTexts& t) { return t.restore_refused(kBackupText, t.backup_missing); }},
  };
  for (const Case& c : cases) {
    // EXPECT lets the remaining rows run after a mismatch, and the row's name tells which refusal
    // failed.
    EXPECT_EQ(ui::RefusalMessage(c.refusal, ui::TextsOf(WindowLanguage::kRussian)),
              c.expected(testing::kRussianTexts))
        << c.name;
    EXPECT_EQ(ui::RefusalMessage(c.refusal, ui::TextsOf(WindowLanguage::kEnglish)),
              c.expected(testing::kEnglishTexts))
        << c.name;
  }
}

}  // namespace
}  // namespace slotwright
