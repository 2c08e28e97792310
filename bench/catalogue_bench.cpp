// Reading the catalogue: list.ini parsed against merely reading its bytes, in each encoding, at
// 100, 1000 and 10000 entries; prints the ratios after Google Benchmark's own table.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "bench/list_ini_maker.h"
#include "core/app_catalogue.h"
#include "core/ini_profile.h"

namespace slotwright::bench {
namespace {

// Each count is ten times the one before. PrintRatios looks up 100, 1000 and 10000 as literals for
// the growth table, so a count changed here must be changed there too.
constexpr std::size_t kEntryCounts[] = {100, 1000, 10000};

// The key that joins a registered benchmark to its result, such as "read/", the encoding's name,
// then "/1000". RegisterAll and PrintRatios must both build it here: a name that does not match
// reads as a median of 0, and its row is left out.
std::string Name(const char* what, TextEncoding encoding, std::size_t entries) {
  return std::string(what) + "/" + EncodingName(encoding) + "/" + std::to_string(entries);
}

// Keeps the median of every benchmark while the console reporter prints as usual.
class MedianCollector : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    // function_name is the name as registered, without the repetition and aggregate suffixes the
    // table shows, so Median finds it by Name's text. No benchmark here sets a time unit, so the
    // adjusted time is in nanoseconds.
    for (const Run& run : runs)
      if (run.aggregate_name == "median")
        medians_[run.run_name.function_name] = run.GetAdjustedRealTime();
    // The base class prints the table; without this call the medians would be kept but nothing
    // shown.
    ConsoleReporter::ReportRuns(runs);
  }
  // Nanoseconds, or 0 when the benchmark did not run (a filter left it out).
  double Median(const std::string& name) const {
    const auto found = medians_.find(name);
    return found == medians_.end() ? 0 : found->second;
  }

 private:
  std::map<std::string, double> medians_;
};

// Medians of five repetitions: one slow repetition on a busy machine does not move them.
void Repeated(benchmark::internal::Benchmark* benchmark) {
  // Only the aggregates then reach the reporter, the median that MedianCollector looks for among
  // them.
  benchmark->Repetitions(5)->ReportAggregatesOnly(true);
}

void WriteFile(const std::filesystem::path& path, const Bytes& bytes) {
  // The stream is a temporary, closed at the end of this statement, so the file is complete before
  // a benchmark opens it. Binary mode keeps line ends as they were made.
  std::ofstream(path, std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()),
             static_cast<std::streamsize>(bytes.size()));
}

void RegisterAll(const std::filesystem::path& folder) {
  for (TextEncoding encoding : kAllEncodings) {
    for (std::size_t entries : kEntryCounts) {
      const Bytes content = MakeListIni(entries, encoding);
      const FilePath path(
          folder / (std::string(EncodingName(encoding)) + "-" + std::to_string(entries) + ".ini"));
      WriteFile(path, content);
      // The lambdas run only in RunSpecifiedBenchmarks, after this function has returned, so they
      // capture the path and the content by copy.
      benchmark::RegisterBenchmark(Name("read", encoding, entries).c_str(),
                                   [path](benchmark::State& state) {
                                     for (auto _ : state) {
                                       Bytes bytes = SystemFileSystem().ReadWholeFile(path);
                                       benchmark::DoNotOptimize(bytes.data());
                                     }
                                   })
          ->Apply(Repeated);
      benchmark::RegisterBenchmark(Name("load", encoding, entries).c_str(),
                                   [path](benchmark::State& state) {
                                     for (auto _ : state) {
                                       auto catalogue = LoadAppList(SystemFileSystem(), path);
                                       benchmark::DoNotOptimize(catalogue.data());
                                     }
                                   })
          ->Apply(Repeated);
      // Parses bytes already in memory, so no file access is in this time.
      benchmark::RegisterBenchmark(Name("parse", encoding, entries).c_str(),
                                   [content](benchmark::State& state) {
                                     for (auto _ : state) {
                                       IniProfile profile =
                                           IniProfile::Parse(content, SystemAnsiCodePage());
                                       benchmark::DoNotOptimize(&profile);
                                     }
                                   })
          ->Apply(Repeated);
    }
  }
}

void PrintRatios(const MedianCollector& results) {
  std::printf("\nCatalogue (medians; load = read + parse + the 1000-entry catalogue)\n");
  std::printf("%-8s %7s %10s %10s %10s %10s %12s\n", "encoding", "entries", "read us", "load us",
              "parse us", "load/read", "parse ns/entry");
  for (TextEncoding encoding : kAllEncodings) {
    for (std::size_t entries : kEntryCounts) {
      const double read = results.Median(Name("read", encoding, entries));
      const double load = results.Median(Name("load", encoding, entries));
      const double parse = results.Median(Name("parse", encoding, entries));
      // Guards the load/read division when a filter left either out. A missing parse does not drop
      // the row; its columns show 0.
      if (read == 0 || load == 0) continue;
      // Medians are in nanoseconds, so 1e3 gives microseconds: a parse of 2000000 ns at 1000
      // entries prints 2000.0 us and 2000.0 ns/entry.
      std::printf("%-8s %7zu %10.1f %10.1f %10.1f %9.2fx %12.1f\n", EncodingName(encoding), entries,
                  read / 1e3, load / 1e3, parse / 1e3, load / read,
                  parse / static_cast<double>(entries));
    }
  }
  std::printf("\nGrowth of the parse (10x the entries each step; linear gives 10)\n");
  for (TextEncoding encoding : kAllEncodings) {
    const double p100 = results.Median(Name("parse", encoding, 100));
    const double p1000 = results.Median(Name("parse", encoding, 1000));
    const double p10000 = results.Median(Name("parse", encoding, 10000));
    // Both steps need the 1000-entry median, and a row is printed only with all three. For
    // example, 50000, 500000 and 6000000 ns print 10.00 and 12.00.
    if (p100 == 0 || p1000 == 0 || p10000 == 0) continue;
    std::printf("%-8s 100->1000: %5.2f   1000->10000: %5.2f\n", EncodingName(encoding),
                p1000 / p100, p10000 / p1000);
  }
}

}  // namespace
}  // namespace slotwright::bench

int main(int argc, char** argv) {
  namespace fs = std::filesystem;
  std::string pattern = (fs::temp_directory_path() / "slotwright-bench-XXXXXX").string();
  // mkdtemp writes the folder's real name over the X's in place, so `folder` is taken from
  // `pattern` only after it.
  if (!mkdtemp(pattern.data())) return 1;
  const fs::path folder = pattern;

  // Writes the input files as well as registering, so the folder must exist by now and stay until
  // the benchmarks have run.
  slotwright::bench::RegisterAll(folder);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  slotwright::bench::MedianCollector results;
  benchmark::RunSpecifiedBenchmarks(&results);
  benchmark::Shutdown();
  slotwright::bench::PrintRatios(results);

  std::error_code ignored;
  // With an error code the removal does not throw on a file system error, and a folder left behind
  // does not change the exit status.
  fs::remove_all(folder, ignored);
  return 0;
}
