// Catalogue files (list.ini) of any length and encoding, made up for the benchmarks.
#pragma once

#include <cstddef>

#include "core/bytes.h"
#include "core/text_encoding.h"

namespace slotwright::bench {

// The bytes of a list.ini with sections [1]..[entries], each a Name (Cyrillic and Latin letters,
// as the program's users write them) and an 8-digit UID, CR LF line breaks, in `encoding`.
Bytes MakeListIni(std::size_t entries, TextEncoding encoding);

// The encoding's name as the benchmarks print it: utf16, utf8bom, utf8, ansi.
const char* EncodingName(TextEncoding encoding);

inline constexpr TextEncoding kAllEncodings[] = {TextEncoding::kUtf16LE, TextEncoding::kUtf8Bom,
                                                 TextEncoding::kUtf8, TextEncoding::kAnsi};

}  // namespace slotwright::bench
