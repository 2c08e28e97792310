// What a folder holds, to show that an operation changed nothing there: every file and folder
// below it, with each file's bytes and each entry's permissions and modification time.
#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "core/bytes.h"

namespace slotwright::testing {

struct SnapshotEntry {
  bool is_folder = false;
  bool is_link = false;
  Bytes bytes;  // a file's content; a link's target, as text
  // A file's size: the only thing taken of a file too large to read whole in a test, and of a
  // FIFO or device, which is not read at all.
  std::uintmax_t size = 0;
  std::filesystem::perms perms{};
  std::filesystem::file_time_type modified{};  // a folder's only when folder times are compared
  // Every member, bound by name: a member added above stops this from compiling until it is
  // listed here, so no comparison passes over it.
  auto Fields() const {
    const auto& [folder, link, content, file_size, permissions, time] = *this;
    return std::tie(folder, link, content, file_size, permissions, time);
  }
  bool operator==(const SnapshotEntry& other) const { return Fields() == other.Fields(); }
};

// The entries by their paths relative to the folder, in UTF-8.
using FolderSnapshot = std::map<std::string, SnapshotEntry>;

// Whether a folder's own modification time is part of the snapshot. It changes whenever a file is
// made or removed in the folder, a temporary file too.
enum class FolderTimes { kCompared, kIgnored };

// Everything below `folder`; nothing when it does not exist. Links are never followed: a link is
// seen as the text it holds.
FolderSnapshot SnapshotOf(const std::filesystem::path& folder,
                          FolderTimes folder_times = FolderTimes::kCompared);

// The relative paths of a snapshot's entries, sorted.
std::vector<std::string> NamesOf(const FolderSnapshot& snapshot);

}  // namespace slotwright::testing
