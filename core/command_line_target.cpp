// The command-line target rule.
#include "core/command_line_target.h"

namespace slotwright {

FilePath CommandLineTarget(const FilePath& argument) {
  FilePath::StringType target = argument.native();
  if (!target.empty() && target.back() == '\\') target.pop_back();
  if (target.empty() || target.back() != '/') return FilePath(std::move(target));
  target.pop_back();
  target += FilePath::FromUtf8(kLibraryBelowDrive).native();
  return FilePath(std::move(target));
}

}  // namespace slotwright
