// Writes a made-up catalogue for the whole-program benchmarks.
//
// Usage: make_list_ini ENTRIES {utf16|utf8bom|utf8|ansi} PATH
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "bench/list_ini_maker.h"

int main(int argc, char** argv) {
  using namespace slotwright;
  if (argc == 4) {
    for (TextEncoding encoding : bench::kAllEncodings) {
      if (std::strcmp(argv[2], bench::EncodingName(encoding)) != 0) continue;
      // strtoul gives 0 for text that is not a number, which makes a catalogue without sections.
      const Bytes bytes = bench::MakeListIni(std::strtoul(argv[1], nullptr, 10), encoding);
      std::FILE* file = std::fopen(argv[3], "wb");
      const bool written = file && std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
      // fclose comes before the test of written, so the file is closed even after a short write,
      // and a failed final flush also returns 1.
      return file && std::fclose(file) == 0 && written ? 0 : 1;
    }
  }
  // An unknown encoding name ends up here too.
  std::fprintf(stderr, "usage: make_list_ini ENTRIES {utf16|utf8bom|utf8|ansi} PATH\n");
  return 2;
}
