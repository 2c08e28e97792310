// The command-line target rule.
#include "core/command_line_target.h"

#include "core/file_names.h"

namespace slotwright {

FilePath CommandLineTarget(const FilePath& argument) {
  FilePath::StringType target = argument.native();
  // A trailing backslash, as Windows passes a dropped drive and as users type folders, stands for
  // the slash.
  if (!target.empty() && target.back() == '\\') {
    target.pop_back();
    if (target.empty() || target.back() != '/') target += '/';
  }
  if (target.empty() || target.back() != '/') return FilePath(std::move(target));
  target += FilePath::FromUtf8(LibraryPathOnPhone('/')).native();
  return FilePath(std::move(target));
}

}  // namespace slotwright
