// UTF-8 text written to a Windows handle: as wide characters to a console, as bytes to anything
// else.
#pragma once

#include <windows.h>

#include <streambuf>
#include <string>

namespace slotwright {

// A stream buffer over a handle it does not own. When the handle is a console, the text goes
// through WriteConsoleW, so the console shows it whatever its code page; a file or a pipe gets
// the UTF-8 bytes unchanged. Text is held until a flush or until 8 KB are pending; a character cut
// there waits for its remaining bytes.
class HandleOutputBuffer : public std::streambuf {
 public:
  explicit HandleOutputBuffer(HANDLE handle);
  ~HandleOutputBuffer() override;
  HandleOutputBuffer(const HandleOutputBuffer&) = delete;
  HandleOutputBuffer& operator=(const HandleOutputBuffer&) = delete;

  // Whether the handle is a console.
  bool IsConsole() const { return console_; }

 protected:
  int_type overflow(int_type c) override;
  std::streamsize xsputn(const char* data, std::streamsize size) override;
  int sync() override;

 private:
  // Writes the pending text but a cut character; false when the system refuses.
  bool WritePending();

  HANDLE handle_;
  bool console_;
  std::string pending_;
};

}  // namespace slotwright
