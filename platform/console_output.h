// The command-line tool's standard output and error, which take UTF-8 text.
#pragma once

#include <ostream>

namespace slotwright {

// Standard output and standard error for UTF-8 text. On Windows, a stream that is a console is
// written through the console's wide-character output, so every character shows whatever the
// console's code page; a file or a pipe gets the UTF-8 bytes. Elsewhere they are std::cout and
// std::cerr. Standard error flushes standard output first and flushes after every write.
std::ostream& StandardOutput();
std::ostream& StandardError();

}  // namespace slotwright
