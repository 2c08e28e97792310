// The catalogue for the command line, where a list.ini that cannot be read is an error. Kept apart
// from the window's reader so that the window program does not carry it.
#include "core/app_catalogue.h"

namespace slotwright {

std::vector<CatalogueEntry> ReadAppList(FileSystem& files, const FilePath& list_ini,
                                        const AnsiCodePage& ansi) {
  return LoadAppList(IniProfile::Parse(files.ReadWholeFile(list_ini), ansi));
}

}  // namespace slotwright
