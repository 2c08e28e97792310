// Forced into every file of the Windows builds. The C++ library declares its string
// classes' members "extern template", so any use of std::string or std::wstring links the
// library's whole prebuilt copy of each class (about 100 KB in all, none of it removable by the
// linker). Turned off, each file compiles just the members it uses and the unused ones never
// reach the executable. Behaviour is the same: only where the code comes from changes.
#include <bits/c++config.h>
#undef _GLIBCXX_EXTERN_TEMPLATE
#define _GLIBCXX_EXTERN_TEMPLATE 0
