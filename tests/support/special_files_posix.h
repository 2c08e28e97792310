// Names held by what is no regular file, made for a test: a socket, a device node.
#pragma once

#include <filesystem>

namespace slotwright::testing {

// Binds a socket at `path` and closes it; the name stays. False when that fails.
bool MakeSocket(const std::filesystem::path& path);

// Makes a character device node (the null device's numbers) or a block device node (the first loop
// device's) at `path`. False when this process may not, as when it is not root.
bool MakeCharacterDevice(const std::filesystem::path& path);
bool MakeBlockDevice(const std::filesystem::path& path);

}  // namespace slotwright::testing
