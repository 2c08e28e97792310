// Temporary folders for tests.
#include "tests/support/temp_folder.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <fstream>
#include <iterator>

namespace slotwright::testing {

// Gives a test a folder of its own under the system's temporary one, named from the clock and a
// counter that parts folders made in the same tick, and deletes it on destruction.
TempFolder::TempFolder() {
  static std::atomic<unsigned> counter{0};
  const auto stamp = std::chrono::steady_clock::now().time_since_epoch().count();
  path_ = std::filesystem::temp_directory_path() /
          ("slotwright-test-" + std::to_string(stamp) + "-" + std::to_string(counter++));
  std::filesystem::create_directories(path_);
}

TempFolder::~TempFolder() {
  std::error_code ignored;
  // The error_code form does not throw on a file that cannot be removed; an exception leaving a
  // destructor would end the whole test run.
  std::filesystem::remove_all(path_, ignored);
}

std::filesystem::path TempFolder::Write(const std::string& name, const Bytes& content) const {
  const std::filesystem::path file = path_ / name;
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(content.data()),
            static_cast<std::streamsize>(content.size()));
  return file;
}

std::filesystem::path TempFolder::Write(const std::string& name, const std::string& content) const {
  // The conversion to Bytes picks the other overload; passing the string itself would call this
  // one forever.
  return Write(name, Bytes(content.begin(), content.end()));
}

std::vector<std::string> TempFolder::Names() const {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(path_))
    names.push_back(entry.path().filename().string());
  // A directory iterator promises no order, so tests could not compare the list unsorted.
  std::sort(names.begin(), names.end());
  return names;
}

Bytes ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace slotwright::testing
