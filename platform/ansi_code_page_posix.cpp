// The ANSI code page away from Windows: Windows-1251, the code page of the program's users.
#include "core/ansi_code_page.h"

namespace slotwright {

const AnsiCodePage& SystemAnsiCodePage() { return Windows1251(); }

}  // namespace slotwright
