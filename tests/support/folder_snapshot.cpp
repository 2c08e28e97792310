// Snapshots of folders.
#include "tests/support/folder_snapshot.h"

#include "core/file_system.h"
#include "core/read_limits.h"
#include "tests/support/temp_folder.h"

namespace slotwright::testing {

// Walks the tree below a folder and stores one entry for each item under its relative path, so
// that two snapshots can be compared with ==. The map keeps the paths sorted, which gives NamesOf
// its order.
FolderSnapshot SnapshotOf(const std::filesystem::path& folder, FolderTimes folder_times) {
  FolderSnapshot snapshot;
  std::error_code missing;
  // With an error code, a folder that cannot be opened yields an empty walk instead of an
  // exception.
  for (const auto& item : std::filesystem::recursive_directory_iterator(folder, missing)) {
    SnapshotEntry entry;
    // Links are handled first because the questions below follow them and would describe the
    // target.
    if (item.is_symlink()) {
      entry.is_link = true;
      const std::string target = std::filesystem::read_symlink(item.path()).u8string();
      entry.bytes.assign(target.begin(), target.end());
      entry.perms = item.symlink_status().permissions();
      snapshot[item.path().lexically_relative(folder).u8string()] = entry;
      continue;
    }
    entry.is_folder = item.is_directory();
    if (item.is_regular_file()) {
      entry.size = item.file_size();
      if (entry.size <= kLargestFileRead) entry.bytes = ReadFile(item.path());
    }
    entry.perms = item.status().permissions();
    // A folder's time left out keeps its default value, which is equal in both snapshots.
    if (!entry.is_folder || folder_times == FolderTimes::kCompared)
      entry.modified = item.last_write_time();
    snapshot[item.path().lexically_relative(folder).u8string()] = entry;
  }
  return snapshot;
}

std::vector<std::string> NamesOf(const FolderSnapshot& snapshot) {
  std::vector<std::string> names;
  for (const auto& [name, entry] : snapshot) names.push_back(name);
  return names;
}

}  // namespace slotwright::testing
