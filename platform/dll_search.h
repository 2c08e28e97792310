// Where Windows looks for the DLLs the program, or a system component in it, loads by bare name.
#pragma once

namespace slotwright {

// Restricts the DLLs loaded by bare name from now on to the system folder, so that none comes
// from the program's folder (a Downloads folder, say) or the current one. Both programs call it
// first thing. False where Windows lacks the function (Windows 7 without its update) or refuses;
// the search then stays as Windows has it.
bool RestrictDllSearchToSystemFolder();

}  // namespace slotwright
