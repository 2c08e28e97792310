// slotwright-cli apply: the slots and options written into a library.
#include <sstream>
#include <string>

#include "app/cli/cli_commands.h"
#include "core/errors.h"
#include "core/layout.h"
#include "core/library_apply.h"
#include "core/library_load.h"

namespace slotwright::cli {
namespace {

// Why a library's layout is not the known one, and how to write anyway.
std::string UnknownLayoutMessage(const LayoutCheck& found) {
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

}  // namespace

void ApplyLibrary(const ApplyArguments& arguments) {
  // The window writes only to a library it has loaded, and loading checks the name first.
  if (!EndsWithLibraryName(PathText(arguments.library))) throw Refusal(WrongNameMessage());
  const ApplyOptions options{arguments.mbm_icons, arguments.captions_off};
  LayoutCheck layout;
  const auto write_unknown = [&](const LayoutCheck& found) {
    layout = found;
    return arguments.force;
  };
  switch (ApplyToLibrary(SystemFileSystem(), arguments.library, arguments.uids, options,
                         write_unknown)) {
    case ApplyStatus::kIncompleteUid:
      throw Refusal(kIncompleteUidMessage);
    case ApplyStatus::kFileTooShort:
      throw Refusal(kTooShortMessage);
    case ApplyStatus::kUnknownLayout:
      throw Refusal(UnknownLayoutMessage(layout));
    case ApplyStatus::kApplied:
      break;
  }
}

}  // namespace slotwright::cli
