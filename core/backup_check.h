// What stands at a library's backup name, judged against the library.
#pragma once

namespace slotwright {

enum class BackupCheck {
  kAccepted,     // a copy of this library: a regular file, not a link, at least the shortest
                 // library, and equal to the library outside the words Apply writes (or there is
                 // no library to compare it with)
  kMissing,      // nothing has that name
  kNotAFile,     // a folder, link, FIFO or device has that name (the finding says which)
  kTooShort,     // a file shorter than the shortest library
  kDiffers,      // another build of the library: a library that differs from this one outside
                 // the words Apply writes
  kNotALibrary,  // a file long enough that differs from this library and is no toolbar library
  kUnreadable,   // a file that could not be read (the finding says why)
};

}  // namespace slotwright
