// Functions of Windows' own DLLs that the program needs only now and then (the open dialog, a drop
// of files) or only where the running Windows has them (the DPI functions of Windows 10): the DLL
// is loaded from the system folder when one is first looked up, so start-up does not pay for it.
#pragma once

namespace slotwright {

// The address of `function` in the system DLL `dll` ("shell32.dll"), loading the DLL from the
// system folder, and only from there, if it is not loaded yet; nullptr when the DLL cannot be
// loaded or lacks the function, as an older Windows lacks a function of a later one.
void* FindSystemFunction(const wchar_t* dll, const char* function);

// FindSystemFunction for a function the program cannot do without. Throws PlatformError ("Cannot
// load function F from PATH. reason") when the DLL cannot be loaded or lacks the function.
void* LoadSystemFunction(const wchar_t* dll, const char* function);

// LoadSystemFunction as a pointer of the function's own type. Call sites keep the result in a
// static, so the DLL is looked up once.
template <typename Function>
Function* SystemFunction(const wchar_t* dll, const char* function) {
  return reinterpret_cast<Function*>(LoadSystemFunction(dll, function));
}

// FindSystemFunction as a pointer of the function's own type, nullptr where Windows lacks it. Call
// sites keep the result in a static, so the DLL is looked up once.
template <typename Function>
Function* OptionalSystemFunction(const wchar_t* dll, const char* function) {
  return reinterpret_cast<Function*>(FindSystemFunction(dll, function));
}

}  // namespace slotwright
