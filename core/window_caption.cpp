// The main window's caption for a loaded library.
#include "core/window_caption.h"

#include <algorithm>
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

std::string LoadedLibraryCaption(std::string_view program, const FilePath& library,
                                 const CaptionFits& fits) {
  const std::string start = std::string(program) + " — " + PathText(library.FileName()) + " (";
  const std::string folder = PathText(library.Folder());
  const auto with_folder = [&](std::size_t most) {
    return start + ShortenedInTheMiddle(folder, most) + ")";
  };
  std::size_t characters = 0;
  for (const char byte : folder) characters += IsContinuationByte(byte) ? 0 : 1;
  // The widest that fits: a caption is a few dozen characters, each tried once at most.
  for (std::size_t most = characters; most > 1; --most) {
    std::string caption = with_folder(most);
    if (fits(caption)) return caption;
  }
  return with_folder(std::min<std::size_t>(characters, 1));
}

}  // namespace slotwright
