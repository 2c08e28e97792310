// The line of apply and restore after writing.
#include "app/cli/written_report.h"

#include <nlohmann/json.hpp>
#include <string>

#include "app/cli/printed_words.h"
#include "core/library_backup.h"

namespace slotwright::cli {

// The backup's path is worked out for every value of `backup`, but it is printed only when a
// backup exists: kNone gives a null in the JSON and "no backup kept" in the line.
void PrintWritten(std::ostream& out, bool json, const FilePath& library, KeptBackup backup) {
  const std::string library_text = PathText(library);
  const std::string backup_text = PathText(BackupPathOf(library));
  if (json) {
    nlohmann::ordered_json document = {{"library", library_text}, {"backup", BackupWord(backup)}};
    // Both arms are wrapped in ordered_json because nullptr and a string have no common type for
    // the conditional.
    document["backup_file"] = backup == KeptBackup::kNone ? nlohmann::ordered_json(nullptr)
                                                          : nlohmann::ordered_json(backup_text);
    out << JsonText(document) << '\n';
    return;
  }
  out << "wrote " << library_text;
  switch (backup) {
    case KeptBackup::kMade:
      out << "; kept it as it was in " << backup_text << '\n';
      return;
    case KeptBackup::kKept:
      out << "; the backup " << backup_text << " stays as it was\n";
      return;
    case KeptBackup::kNone:
      // Leaves the switch for the line's last ending; the other cases have already returned.
      break;
  }
  out << "; no backup kept\n";
}

}  // namespace slotwright::cli
