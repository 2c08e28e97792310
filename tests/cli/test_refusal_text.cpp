// The command-line tool's text of each refusal, made from the refusal's facts alone.
#include <gtest/gtest.h>

#include <string>

#include "app/cli/refusal_text.h"
#include "tests/cli/cli_messages.h"

namespace slotwright {
namespace {

// Builds refusals by hand and compares the wording that RefusalText gives them with exact texts,
// without running the tool or touching a file. Each helper below fills in the facts for one group
// of refusals, and the table in the test pairs the results with their texts. Parts that several
// texts share are joined on from one place, so each case spells out what is particular to it.
const FilePath kBackup = FilePath::FromUtf8("phone/frMediaToolbar.dll.bak");

// Each flag tells whether that part of the library was recognised. With (false, true) the text
// blames the label word alone, with (true, false) the icon signature alone, and with both false it
// joins the two with "and". Both are bool, so swapped arguments would still compile and blame the
// wrong part.
Refusal Layout(bool label_word_known, bool icon_signature_known) {
  Refusal refusal(RefusalKind::kUnknownLayout, FilePath::FromUtf8("phone/frMediaToolbar.dll"));
  refusal.layout = {label_word_known, icon_signature_known};
  return refusal;
}

// A backup refusal of `kind` for what stands at the backup's name.
Refusal Backup(RefusalKind kind, BackupCheck check) {
  // Every fact is filled in whatever the check is, so the text has to pick the ones that matter. A
  // kDiffers refusal, for example, also carries sizes and a read problem, but its text may mention
  // only the difference at 0x2A0.
  Refusal refusal(kind, kBackup);
  refusal.backup = check;
  refusal.file_kind = check == BackupCheck::kNotAFile ? FileKind::kFolder : FileKind::kRegular;
  // One byte less than the needed size, the closest a file can come and still be too short.
  refusal.file_size = 6107;
  refusal.needed_size = 6108;
  refusal.first_difference = 0x2A0;
  // Already a full message that names the file, so RefusalText must pass it on unchanged and not
  // put the path in again.
  refusal.problem = "Cannot read file \"phone/frMediaToolbar.dll.bak\". Input/output error";
  return refusal;
}

// Has the same check as a folder at the backup's name and differs only in the file kind. The two
// texts differ, so the wording must look at the kind as well as the check.
Refusal Linked(RefusalKind kind) {
  Refusal refusal = Backup(kind, BackupCheck::kNotAFile);
  refusal.file_kind = FileKind::kLink;
  return refusal;
}

// The needed size is fixed and only the actual size varies. Size 0, an empty file, has a case of
// its own beside size 100.
Refusal TooShort(std::size_t size) {
  Refusal refusal(RefusalKind::kFileTooShort, FilePath::FromUtf8("phone/frMediaToolbar.dll"));
  refusal.file_size = size;
  refusal.needed_size = 6108;
  return refusal;
}

// The slot counts from zero: slot 3 gives the message that the patch tests expect when the fourth
// UID is incomplete. The path is empty because this refusal concerns a typed UID and not a file.
Refusal IncompleteUid(std::size_t slot) {
  Refusal refusal(RefusalKind::kIncompleteUid, FilePath());
  refusal.slot = slot;
  return refusal;
}

TEST(CliRefusalText, EachRefusalIsWordedFromItsFacts) {
  struct Case {
    const char* name;
    Refusal refusal;
    std::string text;
  };
  // Ends every refusal of kind kBackupInTheWay. It starts with a semicolon because it continues
  // the sentence that gives the reason. The restore refusals put their fixed words first instead,
  // and carry none of this advice.
  const std::string in_the_way =
      "; apply would keep no copy of the library as it is now, so nothing was written. Move "
      "phone/frMediaToolbar.dll.bak away (apply then keeps the library there) or use --no-backup";
  // The same check is worded under different kinds, so reason and framing are tested apart. For
  // restore, kNoBackup begins "there is no backup to restore" and kBackupNotRestored begins "the
  // backup is not restored". kDiffers and kNotALibrary both name the first difference, in
  // hexadecimal, and then part ways: one speaks of another build, the other of no toolbar library
  // at all.
  const Case cases[] = {
      {"wrong name", Refusal(RefusalKind::kWrongFileName, FilePath::FromUtf8("phone/notes.txt")),
       testing::kWrongFileNameMessage},
      {"too short", TooShort(100), testing::TooShortMessage("phone/frMediaToolbar.dll", 100)},
      {"empty", TooShort(0), testing::TooShortMessage("phone/frMediaToolbar.dll", 0)},
      {"incomplete UID", IncompleteUid(3), testing::kIncompleteUidMessage},
      {"unknown label word", Layout(false, true),
       "the file does not look like a known version of frMediaToolbar.dll: the label word at "
       "0xC4C holds neither captions value; writing could damage it (--force writes anyway)"},
      {"unknown icon signature", Layout(true, false),
       "the file does not look like a known version of frMediaToolbar.dll: the icon-source "
       "signature words hold neither icon variant; writing could damage it (--force writes "
       "anyway)"},
      {"both unknown", Layout(false, false),
       "the file does not look like a known version of frMediaToolbar.dll: the label word at "
       "0xC4C holds neither captions value and the icon-source signature words hold neither icon "
       "variant; writing could damage it (--force writes anyway)"},
      {"apply: a folder as the backup",
       Backup(RefusalKind::kBackupInTheWay, BackupCheck::kNotAFile),
       "phone/frMediaToolbar.dll.bak is a folder, not a backup" + in_the_way},
      {"apply: a link as the backup", Linked(RefusalKind::kBackupInTheWay),
       "phone/frMediaToolbar.dll.bak is a symbolic link, and a backup is never read through a "
       "link" +
           in_the_way},
      {"apply: a backup too short", Backup(RefusalKind::kBackupInTheWay, BackupCheck::kTooShort),
       testing::TooShortMessage("phone/frMediaToolbar.dll.bak", 6107) + in_the_way},
      {"apply: another build", Backup(RefusalKind::kBackupInTheWay, BackupCheck::kDiffers),
       "phone/frMediaToolbar.dll.bak is not a copy of this library: it differs from it at 0x2A0, "
       "outside the words apply writes (another build of the library)" +
           in_the_way},
      {"apply: another file", Backup(RefusalKind::kBackupInTheWay, BackupCheck::kNotALibrary),
       "phone/frMediaToolbar.dll.bak is not a copy of this library: it differs from it at 0x2A0, "
       "outside the words apply writes, and it is no toolbar library at all (neither its label "
       "word nor its icon-source signature is one a library holds)" +
           in_the_way},
      {"apply: an unreadable backup",
       Backup(RefusalKind::kBackupInTheWay, BackupCheck::kUnreadable),
       "Cannot read file \"phone/frMediaToolbar.dll.bak\". Input/output error" + in_the_way},
      {"restore: no backup", Backup(RefusalKind::kNoBackup, BackupCheck::kMissing),
       "there is no backup to restore: phone/frMediaToolbar.dll.bak does not exist (it is made "
       "by the first apply)"},
      {"restore: a folder", Backup(RefusalKind::kNoBackup, BackupCheck::kNotAFile),
       "there is no backup to restore: phone/frMediaToolbar.dll.bak is a folder, not a backup"},
      {"restore: a link", Linked(RefusalKind::kNoBackup),
       "there is no backup to restore: phone/frMediaToolbar.dll.bak is a symbolic link, and a "
       "backup is never read through a link"},
      {"restore: too short", Backup(RefusalKind::kBackupNotRestored, BackupCheck::kTooShort),
       "the backup is not restored: " +
           testing::TooShortMessage("phone/frMediaToolbar.dll.bak", 6107)},
      {"restore: another build", Backup(RefusalKind::kBackupNotRestored, BackupCheck::kDiffers),
       "the backup is not restored: phone/frMediaToolbar.dll.bak is not a copy of this library: "
       "it differs from it at 0x2A0, outside the words apply writes (another build of the "
       "library); --force puts it back anyway"},
      // --force is offered only where it would be taken.
      {"restore: another file", Backup(RefusalKind::kBackupNotRestored, BackupCheck::kNotALibrary),
       "the backup is not restored: phone/frMediaToolbar.dll.bak is not a copy of this library: "
       "it differs from it at 0x2A0, outside the words apply writes, and it is no toolbar library "
       "at all (neither its label word nor its icon-source signature is one a library holds)"},
      {"restore: unreadable", Backup(RefusalKind::kBackupNotRestored, BackupCheck::kUnreadable),
       "the backup is not restored: Cannot read file \"phone/frMediaToolbar.dll.bak\". "
       "Input/output error"},
  };
  // EXPECT lets the loop go on after a mismatch, so one run reports every wrong text, each with
  // its case's name.
  for (const Case& c : cases) EXPECT_EQ(cli::RefusalText(c.refusal), c.text) << c.name;
}

}  // namespace
}  // namespace slotwright
