// The library's path on the phone.
#include "core/file_names.h"

namespace slotwright {

std::string LibraryPathOnPhone(char separator) {
  std::string path(kLibraryFolderOnPhone);
  for (char& c : path)
    if (c == '\\') c = separator;
  path += separator;
  path += kLibraryFileName;
  return path;
}

}  // namespace slotwright
