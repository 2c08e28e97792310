// Replacing a file's whole content so that it is either entirely old or entirely new.
#pragma once

#include "core/file_path.h"
#include "core/file_system.h"

namespace slotwright {

// Writes `content` to a temporary file beside `target`, flushes it and puts it in place of
// `target`. On any failure the temporary file is removed, `target` is as before and the error is
// rethrown. `target` need not exist.
void SaveReplacing(FileSystem& files, const FilePath& target, const Bytes& content);

}  // namespace slotwright
