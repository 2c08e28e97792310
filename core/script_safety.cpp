// Running the patch script on a model of the library to find lines that feed each other.
#include "core/script_safety.h"

#include <algorithm>
#include <string>
#include <string_view>

#include "core/hex_text.h"
#include "core/patch_script.h"

namespace slotwright {
namespace {

struct ModelEdit {
  std::size_t line_number;
  Bytes search;
  Bytes replacement;
};

// The script's search-and-replace lines, read back from the text it writes.
std::vector<ModelEdit> ScriptEdits(const SlotTexts& texts, bool captions_off) {
  std::vector<ModelEdit> edits;
  const std::vector<std::string> lines = BuildPatchScriptLines(texts, captions_off);
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const std::string_view line = lines[i];
    if (line.substr(0, kEditKeyword.size()) != kEditKeyword) continue;
    const std::size_t last = line.rfind(':');
    const std::size_t middle = line.rfind(':', last - 1);
    edits.push_back({i + 1, HexTextBytes(line.substr(middle + 1, last - middle - 1)),
                     HexTextBytes(line.substr(last + 1))});
  }
  return edits;
}

struct Spot {
  std::size_t place;
  std::size_t offset;
};

// Every occurrence of `run` in the places, place by place; no run spans two places.
std::vector<Spot> Find(const std::vector<Bytes>& places, const Bytes& run) {
  std::vector<Spot> spots;
  for (std::size_t place = 0; place < places.size(); ++place) {
    const Bytes& bytes = places[place];
    for (std::size_t offset = 0; offset + run.size() <= bytes.size(); ++offset)
      if (std::equal(run.begin(), run.end(), bytes.begin() + static_cast<std::ptrdiff_t>(offset)))
        spots.push_back({place, offset});
  }
  return spots;
}

// Where `run` could start across a place's edge: part of it in the place, the rest in the unknown
// bytes beside it. The start is counted from the place's start less the run's size, so it is never
// negative.
struct EdgeSpot {
  std::size_t place;
  std::size_t shifted_start;
  bool operator==(const EdgeSpot& other) const {
    return place == other.place && shifted_start == other.shifted_start;
  }
};

std::vector<EdgeSpot> FindAcrossEdges(const std::vector<Bytes>& places, const Bytes& run) {
  std::vector<EdgeSpot> spots;
  const std::ptrdiff_t run_size = static_cast<std::ptrdiff_t>(run.size());
  for (std::size_t place = 0; place < places.size(); ++place) {
    const Bytes& bytes = places[place];
    const std::ptrdiff_t place_size = static_cast<std::ptrdiff_t>(bytes.size());
    for (std::ptrdiff_t start = 1 - run_size; start < place_size; ++start) {
      if (start >= 0 && start + run_size <= place_size) continue;  // wholly inside: Find's
      bool same = true;
      for (std::ptrdiff_t i = std::max<std::ptrdiff_t>(0, -start);
           same && i < run_size && start + i < place_size; ++i)
        same = run[static_cast<std::size_t>(i)] == bytes[static_cast<std::size_t>(start + i)];
      if (same) spots.push_back({place, static_cast<std::size_t>(start + run_size)});
    }
  }
  return spots;
}

// Writes the edit over the first occurrence of its run; whether any byte changed.
bool ApplyAtFirst(std::vector<Bytes>& places, const ModelEdit& edit) {
  const std::vector<Spot> spots = Find(places, edit.search);
  if (spots.empty()) return false;
  const auto at =
      places[spots.front().place].begin() + static_cast<std::ptrdiff_t>(spots.front().offset);
  const bool changes = !std::equal(edit.replacement.begin(), edit.replacement.end(), at);
  std::copy(edit.replacement.begin(), edit.replacement.end(), at);
  return changes;
}

}  // namespace

ScriptHazards FindScriptHazards(const SlotTexts& texts, bool captions_off) {
  const std::vector<ModelEdit> edits = ScriptEdits(texts, captions_off);
  // The model library: each line's search run, once, in a place of its own, in the order of the
  // lines; where a run occurs twice the tool is taken to meet the earlier place first.
  std::vector<Bytes> places;
  for (const ModelEdit& edit : edits) places.push_back(edit.search);

  ScriptHazards hazards;
  for (std::size_t i = 0; i < edits.size(); ++i) {
    std::vector<std::size_t> counts_before;
    std::vector<std::vector<EdgeSpot>> edges_before;
    for (std::size_t later = i + 1; later < edits.size(); ++later) {
      counts_before.push_back(Find(places, edits[later].search).size());
      edges_before.push_back(FindAcrossEdges(places, edits[later].search));
    }
    ApplyAtFirst(places, edits[i]);
    for (std::size_t later = i + 1; later < edits.size(); ++later) {
      const std::vector<EdgeSpot>& before = edges_before[later - i - 1];
      // The bytes beside a place are unknown: a run the write completes across an edge may be
      // there for some of them, so the phone's tool may meet it twice.
      bool new_across_edge = false;
      for (const EdgeSpot& spot : FindAcrossEdges(places, edits[later].search))
        new_across_edge =
            new_across_edge || std::find(before.begin(), before.end(), spot) == before.end();
      if (Find(places, edits[later].search).size() > counts_before[later - i - 1]) {
        hazards.repeated_runs.push_back({edits[i].line_number, edits[later].line_number, false});
      } else if (new_across_edge) {
        hazards.repeated_runs.push_back({edits[i].line_number, edits[later].line_number, true});
      }
    }
  }
  for (const ModelEdit& edit : edits)
    if (ApplyAtFirst(places, edit)) hazards.lines_changing_again.push_back(edit.line_number);
  return hazards;
}

}  // namespace slotwright
