// The command-line tool's English texts of the core's refusals, each made from the refusal's facts.
#include "app/cli/refusal_text.h"

#include <sstream>
#include <string>

#include "app/cli/cli_commands.h"
#include "core/file_names.h"
#include "core/layout.h"

namespace slotwright::cli {
namespace {

// Why a library's layout is not the known one, and how to write anyway.
std::string UnknownLayoutText(const LayoutCheck& found) {
  std::ostringstream text;
  text << "the file does not look like a known version of " << kLibraryFileName << ": ";
  if (!found.label_word_known) {
    text << "the label word at 0x" << std::hex << std::uppercase << kLabelWordOffset
         << " holds neither captions value";
  }
  if (!found.label_word_known && !found.icon_signature_known) text << " and ";
  if (!found.icon_signature_known)
    text << "the icon-source signature words hold neither icon variant";
  text << "; writing could damage it (--force writes anyway)";
  return text.str();
}

// A file too short to be a library, with its size and the least: "FILE is 100 bytes long, too
// short to be a toolbar library (at least 6108)".
std::string TooShortText(const Refusal& refusal) {
  return PathText(refusal.path) + " is " + std::to_string(refusal.file_size) +
         " bytes long, too short to be a toolbar library (at least " +
         std::to_string(refusal.needed_size) + ")";
}

// Why what has the backup's name is not a copy of the library, naming the file: "FILE is a
// folder, not a backup".
std::string BackupProblem(const Refusal& refusal) {
  const std::string name = PathText(refusal.path);
  std::ostringstream text;
  switch (refusal.backup) {
    case BackupCheck::kNotAFile:
      text << name << " is " << FileKindText(refusal.file_kind);
      if (refusal.file_kind == FileKind::kLink)
        text << ", and a backup is never read through a link";
      else
        text << ", not a backup";
      break;
    case BackupCheck::kTooShort:
      text << TooShortText(refusal);
      break;
    case BackupCheck::kDiffers:
    case BackupCheck::kNotALibrary:
      text << name << " is not a copy of this library: it differs from it at 0x" << std::hex
           << std::uppercase << refusal.first_difference << ", outside the words apply writes"
           << (refusal.backup == BackupCheck::kDiffers
                   ? " (another build of the library)"
                   : ", and it is no toolbar library at all (neither its label word nor its "
                     "icon-source signature is one a library holds)");
      break;
    case BackupCheck::kUnreadable:
      text << refusal.problem;
      break;
    case BackupCheck::kMissing:
      text << name << " does not exist";
      break;
    case BackupCheck::kAccepted:
      text << name << " is a backup of this library";
      break;
  }
  return text.str();
}

}  // namespace

std::string RefusalText(const Refusal& refusal) {
  switch (refusal.kind) {
    case RefusalKind::kWrongFileName:
      return "not a toolbar library: the file name must end in " + std::string(kLibraryFileName);
    case RefusalKind::kFileTooShort:
      return TooShortText(refusal);
    case RefusalKind::kIncompleteUid:
      return "each of the five UIDs must be exactly 8 hexadecimal digits";
    case RefusalKind::kUnknownLayout:
      return UnknownLayoutText(refusal.layout);
    case RefusalKind::kBackupInTheWay:
      return BackupProblem(refusal) +
             "; apply would keep no copy of the library as it is now, so nothing was written. "
             "Move " +
             PathText(refusal.path) +
             " away (apply then keeps the library there) or use --no-backup";
    case RefusalKind::kNoBackup:
      return "there is no backup to restore: " + BackupProblem(refusal) +
             (refusal.backup == BackupCheck::kMissing ? " (it is made by the first apply)" : "");
    case RefusalKind::kBackupNotRestored:
      break;
  }
  return "the backup is not restored: " + BackupProblem(refusal) +
         (refusal.backup == BackupCheck::kDiffers ? "; --force puts it back anyway" : "");
}

void Refuse(const Refusal& refusal) { throw RefusalError(RefusalText(refusal)); }

}  // namespace slotwright::cli
