// The window program's own throwing helpers for the C++ library (app/library_throws.cpp): the
// library's failures still arrive as exceptions the message dispatch catches, of the kinds it
// tells apart (out of memory, or a fault of the program with the library's text).
#include <gtest/gtest.h>

#include <cstddef>
#include <functional>
#include <new>
#include <string>
#include <typeinfo>
#include <vector>

#include "core/errors.h"

namespace {

struct Misuse {
  const char* name;
  std::function<void()> run;
};

TEST(LibraryThrows, MisusesOfStringsAndVectorsAreProgramFaultsWithTheLibraryText) {
  const std::string text = "abc";
  std::vector<int> numbers(3);
  std::string grown;
  const Misuse misuses[] = {
      {"substr past the end", [&] { (void)text.substr(4); }},
      {"at past the end", [&] { (void)numbers.at(3); }},
      {"a string longer than it can be", [&] { grown.reserve(grown.max_size() + 1); }},
      {"a vector longer than it can be", [&] { numbers.reserve(numbers.max_size() + 1); }},
  };
  for (const Misuse& misuse : misuses) {
    SCOPED_TRACE(misuse.name);
    try {
      misuse.run();
      ADD_FAILURE() << "nothing was thrown";
    } catch (const slotwright::ProgramFault& fault) {
      EXPECT_STRNE(fault.what(), "");
    }
  }
}

TEST(LibraryThrows, MemoryAndTypeFailuresKeepTheirStandardTypes) {
  volatile std::size_t huge = static_cast<std::size_t>(-1) / 2;
  EXPECT_THROW((void)new int[huge], std::bad_alloc);
  struct Base {
    virtual ~Base() = default;
  };
  struct Derived : Base {};
  Base base;
  Base& reference = base;
  EXPECT_THROW((void)dynamic_cast<Derived&>(reference), std::bad_cast);
}

}  // namespace
