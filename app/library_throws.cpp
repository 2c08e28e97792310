// Replaces the C++ library's throwing helpers in slotwright.exe. The library's own ones build
// std::logic_error and its kin, whose reference-counted strings bring a second string
// implementation and its dependencies into the executable (about 45 KB of a 256 KB budget).
// These throw the same standard exceptions where they carry no text, and ProgramFault with the
// library's fixed text otherwise: a string longer than memory or an index past the end is a fault
// of the program, caught at the message dispatch like any other. Should the library ever need a
// helper not defined here, linking fails on its duplicate definitions rather than silently.
#include <new>
#include <typeinfo>

#include "core/errors.h"

namespace std {

void __throw_bad_exception() { throw bad_exception(); }
void __throw_bad_alloc() { throw bad_alloc(); }
void __throw_bad_array_new_length() { throw bad_array_new_length(); }
void __throw_bad_cast() { throw bad_cast(); }
void __throw_bad_typeid() { throw bad_typeid(); }
void __throw_logic_error(const char* what) { throw slotwright::ProgramFault(what); }
void __throw_domain_error(const char* what) { throw slotwright::ProgramFault(what); }
void __throw_invalid_argument(const char* what) { throw slotwright::ProgramFault(what); }
void __throw_length_error(const char* what) { throw slotwright::ProgramFault(what); }
void __throw_out_of_range(const char* what) { throw slotwright::ProgramFault(what); }
void __throw_out_of_range_fmt(const char* format, ...) { throw slotwright::ProgramFault(format); }
void __throw_runtime_error(const char* what) { throw slotwright::ProgramFault(what); }
void __throw_range_error(const char* what) { throw slotwright::ProgramFault(what); }
void __throw_overflow_error(const char* what) { throw slotwright::ProgramFault(what); }
void __throw_underflow_error(const char* what) { throw slotwright::ProgramFault(what); }

}  // namespace std
