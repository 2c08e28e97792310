// The command-line tool's texts about a library's backup.
#include "app/cli/backup_messages.h"

#include <sstream>

#include "core/layout.h"

namespace slotwright::cli {

// The text has no closing full stop or line break, so a caller can set it inside a longer message.
std::string BackupProblem(const FilePath& library, const BackupFinding& found) {
  const std::string name = PathText(BackupPathOf(library));
  std::ostringstream text;
  // With no default case, a check value that has no case here would give an empty text.
  switch (found.check) {
    case BackupCheck::kNotAFile:
      text << name << " is " << FileKindText(found.kind);
      if (found.kind == FileKind::kLink)
        text << ", and a backup is never read through a link";
      else
        text << ", not a backup";
      break;
    case BackupCheck::kTooShort:
      text << name << " is " << found.bytes.size()
           << " bytes long, too short to be a toolbar library (at least " << MinimumLibrarySize()
           << ")";
      break;
    case BackupCheck::kDiffers:
      // std::hex stays set on the stream, so a number added after the offset would print in
      // hexadecimal too. A first difference of 6699 prints as 0x1A2B.
      text << name << " is not a copy of this library: it differs from it at 0x" << std::hex
           << std::uppercase << found.first_difference
           << ", outside the words apply writes (another build of the library, or another file)";
      break;
    case BackupCheck::kUnreadable:
      // The finding's own text is the whole answer here; the name is not put before it as in the
      // other cases.
      text << found.problem;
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

}  // namespace slotwright::cli
