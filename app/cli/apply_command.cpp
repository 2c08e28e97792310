// slotwright-cli apply: the slots and options written into a library.
#include <iomanip>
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

// Throws the refusal that stops Apply, if any.
void RefuseUnlessApplied(ApplyStatus status, const LayoutCheck& layout) {
  switch (status) {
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

// A word or an offset as the dry run prints it: 8 upper-case hexadecimal digits.
std::string HexWord(std::uint32_t value) {
  std::ostringstream text;
  text << std::hex << std::uppercase << std::setfill('0') << std::setw(8) << value;
  return text.str();
}

}  // namespace

void ApplyLibrary(const ApplyArguments& arguments, std::ostream& out) {
  // The window writes only to a library it has loaded, and loading checks the name first.
  if (!EndsWithLibraryName(PathText(arguments.library))) throw Refusal(WrongNameMessage());
  const ApplyOptions options{arguments.mbm_icons, arguments.captions_off};
  LayoutCheck layout;
  const auto write_unknown = [&](const LayoutCheck& found) {
    layout = found;
    return arguments.force;
  };
  if (!arguments.dry_run) {
    RefuseUnlessApplied(ApplyToLibrary(SystemFileSystem(), arguments.library, arguments.uids,
                                       options, write_unknown),
                        layout);
    return;
  }
  const ApplyPreview preview =
      PreviewApply(SystemFileSystem(), arguments.library, arguments.uids, options, write_unknown);
  RefuseUnlessApplied(preview.status, layout);
  for (const WordChange& change : preview.changes) {
    out << HexWord(change.offset) << ' ' << HexWord(change.old_value) << ' '
        << HexWord(change.new_value) << '\n';
  }
}

}  // namespace slotwright::cli
