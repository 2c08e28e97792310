// A DLL that the DLL-search test finds beside itself by bare name, until the search is restricted
// to the system folder.
extern "C" __declspec(dllexport) int SlotwrightDllSearchProbe() { return 1; }
