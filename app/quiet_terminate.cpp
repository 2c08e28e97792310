// Replaces the C++ library's verbose terminate handler in slotwright.exe. The library's own one
// prints the uncaught exception's demangled type to a console the window program does not have,
// and brings a demangler and printf into the executable (about 60 KB). Every handler's errors are
// caught at the message dispatch, so this runs only on a bug; it ends the program at once.
#include <cstdlib>

namespace __gnu_cxx {

void __verbose_terminate_handler() { std::abort(); }

}  // namespace __gnu_cxx
