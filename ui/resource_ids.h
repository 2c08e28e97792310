// Identifiers of the programs' resources, shared by slotwright.rc, slotwright-cli.rc and the window
// code.
#pragma once

// The program's icon (16 to 256 pixels): the window class's large and small icon.
#define IDI_APP 1
