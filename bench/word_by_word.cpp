// The baseline for the library's system calls: loading and applying word by word, a seek and a
// 4-byte read or write for every word, as a program without a whole-file read would do it.
//
// Usage: word_by_word show LIBRARY      reads the 10 words loading needs and prints them
//        word_by_word apply LIBRARY     writes the 69 words of an Apply in place
#include <fcntl.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <vector>

#include "core/layout.h"

namespace {

using slotwright::kSlotCount;

// The words loading reads: the first slot table, the label word, the four icon signatures.
std::vector<std::uint32_t> LoadedOffsets() {
  std::vector<std::uint32_t> offsets;
  for (int slot = 1; slot <= kSlotCount; ++slot)
    offsets.push_back(slotwright::FirstTableOffset(slot));
  offsets.push_back(slotwright::kLabelWordOffset);
  for (std::size_t row : slotwright::kIconSignatureRows)
    offsets.push_back(slotwright::kIconBlock[row].offset);
  return offsets;
}

struct Word {
  std::uint32_t offset;
  std::uint32_t value;
};

// The words an Apply writes: both slot tables, the icon block (mediabar.mbm variant), the label.
std::vector<Word> AppliedWords() {
  std::vector<Word> words;
  for (int slot = 1; slot <= kSlotCount; ++slot) {
    const std::uint32_t uid = slotwright::kFirstTableOriginal[slot - 1];
    words.push_back({slotwright::FirstTableOffset(slot), uid});
    words.push_back({slotwright::SecondTableOffset(slot), uid});
  }
  for (const slotwright::IconBlockRow& row : slotwright::kIconBlock)
    words.push_back({row.offset, row.mbm_icons});
  words.push_back({slotwright::kLabelWordOffset, slotwright::kCaptionsOffValue});
  return words;
}

int Show(const char* library) {
  const int fd = ::open(library, O_RDONLY);
  if (fd < 0) return 1;
  for (std::uint32_t offset : LoadedOffsets()) {
    unsigned char bytes[4];
    if (::lseek(fd, offset, SEEK_SET) < 0 || ::read(fd, bytes, 4) != 4) return 1;
    std::printf("%02X%02X%02X%02X\n", bytes[3], bytes[2], bytes[1], bytes[0]);
  }
  return ::close(fd) == 0 ? 0 : 1;
}

int Apply(const char* library) {
  const int fd = ::open(library, O_WRONLY);
  if (fd < 0) return 1;
  for (const Word& word : AppliedWords()) {
    const unsigned char bytes[4] = {
        static_cast<unsigned char>(word.value), static_cast<unsigned char>(word.value >> 8),
        static_cast<unsigned char>(word.value >> 16), static_cast<unsigned char>(word.value >> 24)};
    if (::lseek(fd, word.offset, SEEK_SET) < 0 || ::write(fd, bytes, 4) != 4) return 1;
  }
  return ::close(fd) == 0 ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 3 && std::strcmp(argv[1], "show") == 0) return Show(argv[2]);
  if (argc == 3 && std::strcmp(argv[1], "apply") == 0) return Apply(argv[2]);
  std::fprintf(stderr, "usage: word_by_word {show|apply} LIBRARY\n");
  return 2;
}
