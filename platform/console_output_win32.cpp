// Standard output and error on Windows: wide characters to a console, UTF-8 bytes to files and
// pipes.
#include "platform/console_output_win32.h"

#include <algorithm>
#include <ostream>

#include "core/text_encoding.h"
#include "platform/console_output.h"

namespace slotwright {
namespace {

// Text is passed on once this much is pending, and to a console in pieces of at most this many
// UTF-16 units: old consoles refuse very large writes.
constexpr std::size_t kChunk = 8192;

// The length of `text` without a UTF-8 sequence cut short at its end.
std::size_t CompleteUtf8Length(const std::string& text) {
  const std::size_t size = text.size();
  // A sequence is at most four bytes: look back at most three for its first byte.
  for (std::size_t back = 1; back <= 3 && back <= size; ++back) {
    const auto byte = static_cast<unsigned char>(text[size - back]);
    if ((byte & 0xC0) == 0x80) continue;  // a continuation byte
    const std::size_t length = byte >= 0xF0 ? 4 : byte >= 0xE0 ? 3 : byte >= 0xC0 ? 2 : 1;
    return length > back ? size - back : size;
  }
  return size;
}

bool WriteToConsole(HANDLE console, const std::u16string& text) {
  std::size_t done = 0;
  while (done < text.size()) {
    std::size_t count = std::min(kChunk, text.size() - done);
    // Keep a surrogate pair in one write.
    if (count < text.size() - done && count > 1 && text[done + count - 1] >= 0xD800 &&
        text[done + count - 1] <= 0xDBFF) {
      --count;
    }
    DWORD written = 0;
    if (!WriteConsoleW(console, reinterpret_cast<const wchar_t*>(text.data() + done),
                       static_cast<DWORD>(count), &written, nullptr) ||
        written == 0) {
      return false;
    }
    done += written;
  }
  return true;
}

bool WriteBytes(HANDLE handle, const char* data, std::size_t size) {
  while (size > 0) {
    DWORD written = 0;
    if (!WriteFile(handle, data, static_cast<DWORD>(std::min<std::size_t>(size, 1 << 20)), &written,
                   nullptr) ||
        written == 0) {
      return false;
    }
    data += written;
    size -= written;
  }
  return true;
}

bool IsConsoleHandle(HANDLE handle) {
  DWORD mode = 0;
  return handle != nullptr && handle != INVALID_HANDLE_VALUE && GetConsoleMode(handle, &mode);
}

}  // namespace

HandleOutputBuffer::HandleOutputBuffer(HANDLE handle)
    : handle_(handle), console_(IsConsoleHandle(handle)) {}

HandleOutputBuffer::~HandleOutputBuffer() { sync(); }

HandleOutputBuffer::int_type HandleOutputBuffer::overflow(int_type c) {
  if (traits_type::eq_int_type(c, traits_type::eof())) return traits_type::not_eof(c);
  const char ch = traits_type::to_char_type(c);
  return xsputn(&ch, 1) == 1 ? c : traits_type::eof();
}

std::streamsize HandleOutputBuffer::xsputn(const char* data, std::streamsize size) {
  pending_.append(data, static_cast<std::size_t>(size));
  if (pending_.size() >= kChunk && !WritePending()) return 0;
  return size;
}

int HandleOutputBuffer::sync() { return WritePending() ? 0 : -1; }

bool HandleOutputBuffer::WritePending() {
  const std::size_t length = console_ ? CompleteUtf8Length(pending_) : pending_.size();
  if (length == 0) return true;
  const bool written =
      console_ ? WriteToConsole(handle_, Utf8ToUtf16(std::string_view(pending_.data(), length)))
               : WriteBytes(handle_, pending_.data(), length);
  // What could not be written is dropped: holding it would only fail again.
  pending_.erase(0, length);
  return written;
}

std::ostream& StandardOutput() {
  static HandleOutputBuffer buffer(GetStdHandle(STD_OUTPUT_HANDLE));
  static std::ostream stream(&buffer);
  return stream;
}

std::ostream& StandardError() {
  static HandleOutputBuffer buffer(GetStdHandle(STD_ERROR_HANDLE));
  static std::ostream stream(&buffer);
  // As std::cerr: what was printed before a message shows before it, and a message at once.
  static const bool set_up = [] {
    stream.tie(&StandardOutput());
    stream.setf(std::ios::unitbuf);
    return true;
  }();
  static_cast<void>(set_up);
  return stream;
}

}  // namespace slotwright
