// slotwright-cli apply: the slots and options written into a library.
#include "app/cli/cli_commands.h"
#include "core/errors.h"
#include "core/library_apply.h"
#include "core/library_load.h"

namespace slotwright::cli {

void ApplyLibrary(const ApplyArguments& arguments) {
  // The window writes only to a library it has loaded, and loading checks the name first.
  if (!EndsWithLibraryName(PathText(arguments.library))) throw Refusal(kWrongNameMessage);
  const ApplyOptions options{arguments.mbm_icons, arguments.captions_off};
  switch (ApplyToLibrary(SystemFileSystem(), arguments.library, arguments.uids, options)) {
    case ApplyStatus::kIncompleteUid:
      throw Refusal(kIncompleteUidMessage);
    case ApplyStatus::kFileTooShort:
      throw Refusal(kTooShortMessage);
    case ApplyStatus::kApplied:
      break;
  }
}

}  // namespace slotwright::cli
