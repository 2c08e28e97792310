// The code page of text files that carry no Unicode: the system's ANSI code page on Windows,
// Windows-1251 (the code page of the program's users) elsewhere.
#pragma once

#include <string>
#include <string_view>

namespace slotwright {

class AnsiCodePage {
 public:
  virtual ~AnsiCodePage() = default;
  // Bytes of the code page as UTF-8. Given whole lines, so that a double-byte code page never
  // sees a character cut in two.
  virtual std::string Decode(std::string_view bytes) const = 0;
  // UTF-8 text as bytes of the code page; a character the code page lacks becomes "?".
  virtual std::string Encode(std::string_view utf8) const = 0;
};

// Windows-1251. Its undefined byte 0x98 reads as U+0098, so that no byte is lost.
const AnsiCodePage& Windows1251();

// The code page Notepad saves in on the machine the program runs on; the platform layer supplies
// it.
const AnsiCodePage& SystemAnsiCodePage();

}  // namespace slotwright
