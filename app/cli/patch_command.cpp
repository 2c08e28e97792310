// slotwright-cli patch: the patch script written to a file.
#include "app/cli/cli_commands.h"
#include "core/errors.h"
#include "core/patch_script.h"

namespace slotwright::cli {

void WritePatch(const SlotTexts& uids, bool captions_off, const std::filesystem::path& script,
                std::ostream& out) {
  if (WritePatchScript(SystemFileSystem(), script, uids, captions_off) ==
      PatchStatus::kIncompleteUid) {
    throw Refusal(kIncompleteUidMessage);
  }
  out << PathText(script) << '\n';
}

}  // namespace slotwright::cli
