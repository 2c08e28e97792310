// The main window's caption for a loaded library.
#include "core/window_caption.h"

#include <vector>

namespace slotwright {

namespace {

bool IsContinuationByte(char byte) { return (static_cast<unsigned char>(byte) & 0xC0) == 0x80; }

}  // namespace

std::string ShortenedInTheMiddle(std::string_view utf8, std::size_t most) {
  // Where each character starts, so that no character is cut in two.
  std::vector<std::size_t> starts;
  for (std::size_t i = 0; i < utf8.size(); ++i) {
    if (!IsContinuationByte(utf8[i])) starts.push_back(i);
  }
  if (starts.size() <= most) return std::string(utf8);
  if (most == 0) return std::string();
  // A third before the ellipsis, the rest after it: the end of a path says the most.
  const std::size_t kept = most - 1;
  const std::size_t head = kept / 3;
  const std::size_t tail = kept - head;
  std::string shortened(utf8.substr(0, starts[head]));
  shortened += "…";
  if (tail > 0) shortened += utf8.substr(starts[starts.size() - tail]);
  return shortened;
}

std::string LoadedLibraryCaption(std::string_view program, const FilePath& library) {
  std::string caption(program);
  caption += " — ";
  caption += PathText(library.FileName());
  caption += " (";
  caption += ShortenedInTheMiddle(PathText(library.Folder()), kCaptionFolderLength);
  caption += ")";
  return caption;
}

}  // namespace slotwright
