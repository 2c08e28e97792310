// Standard output and error on POSIX: the terminal takes the UTF-8 bytes as they are.
#include <iostream>

#include "platform/console_output.h"

namespace slotwright {

std::ostream& StandardOutput() { return std::cout; }

std::ostream& StandardError() { return std::cerr; }

}  // namespace slotwright
