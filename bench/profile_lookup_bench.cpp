// The catalogue read two ways under Windows (or Wine): our one-pass reader against 2000 separate
// GetPrivateProfileStringW look-ups (Name and UID of [1]..[1000]), as a program built on the
// window toolkit's INI reader does it, with reading the file's bytes as the baseline. The three
// run in turn, round after round; each figure is a median of the rounds.
//
// Usage: profile_lookup_bench [ROUNDS]     (writes its list.ini files into the current folder)
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "bench/list_ini_maker.h"
#include "core/app_catalogue.h"
#include "core/file_system.h"
#include "platform/absolute_path.h"

namespace slotwright::bench {
namespace {

constexpr std::size_t kEntries = 1000;

double NowMs() {
  LARGE_INTEGER frequency, now;
  QueryPerformanceFrequency(&frequency);
  QueryPerformanceCounter(&now);
  return static_cast<double>(now.QuadPart) * 1e3 / static_cast<double>(frequency.QuadPart);
}

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

bool WriteWholeFile(const std::wstring& path, const Bytes& bytes) {
  HANDLE file = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                            FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return false;
  DWORD written = 0;
  const BOOL ok =
      WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
  CloseHandle(file);
  return ok && written == bytes.size();
}

// The catalogue the way the profile functions give it: two look-ups per entry.
std::size_t LookUpEntries(const std::wstring& path) {
  std::vector<wchar_t> value(2048);
  std::size_t entries = 0;
  for (std::size_t i = 1; i <= kEntries; ++i) {
    const std::wstring section = std::to_wstring(i);
    GetPrivateProfileStringW(section.c_str(), L"Name", L"Name", value.data(), 2048, path.c_str());
    if (std::wstring(value.data()) == L"Name") break;
    GetPrivateProfileStringW(section.c_str(), L"UID", L"UID", value.data(), 2048, path.c_str());
    ++entries;
  }
  return entries;
}

}  // namespace
}  // namespace slotwright::bench

int main(int argc, char** argv) {
  using namespace slotwright;
  using namespace slotwright::bench;
  const int rounds = argc > 1 ? std::atoi(argv[1]) : 15;
  std::printf("%-8s %7s %10s %10s %12s %10s %14s\n", "encoding", "entries", "read ms", "ours ms",
              "profile ms", "ours/read", "profile/ours");
  for (TextEncoding encoding : kAllEncodings) {
    const std::wstring path =
        AbsolutePath(L"list-" + std::to_wstring(static_cast<int>(encoding)) + L".ini").native();
    if (!WriteWholeFile(path, MakeListIni(kEntries, encoding))) return 1;
    const FilePath file(path);
    std::vector<double> read_ms, ours_ms, profile_ms;
    std::size_t ours_entries = 0, profile_entries = 0;
    for (int round = 0; round < rounds; ++round) {
      double start = NowMs();
      const Bytes bytes = SystemFileSystem().ReadWholeFile(file);
      read_ms.push_back(NowMs() - start);
      start = NowMs();
      ours_entries = LoadAppList(SystemFileSystem(), file).size();
      ours_ms.push_back(NowMs() - start);
      start = NowMs();
      profile_entries = LookUpEntries(path);
      profile_ms.push_back(NowMs() - start);
    }
    if (ours_entries != kEntries || profile_entries != kEntries) {
      std::printf("%s: read %zu entries ourselves and %zu by look-ups, expected %zu\n",
                  EncodingName(encoding), ours_entries, profile_entries, kEntries);
      return 1;
    }
    const double read = Median(read_ms), ours = Median(ours_ms), profile = Median(profile_ms);
    std::printf("%-8s %7zu %10.3f %10.3f %12.3f %9.2fx %13.1fx\n", EncodingName(encoding), kEntries,
                read, ours, profile, ours / read, profile / ours);
    DeleteFileW(path.c_str());
  }
  return 0;
}
