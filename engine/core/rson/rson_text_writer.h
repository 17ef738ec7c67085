// The rson text writer: one value or a whole document as wide text, or a document encoded into
// a new memory block. Tables are written with their keys in ordinal order; floats keep six
// significant digits. Any thread may call.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/rson/rson_value.h"

// The text of one value at indent level `level` (tabs). bracketOnNewLine starts a non-inline
// array or table on a line of its own; compressBinaries stores binary data as RZ blocks when
// that is shorter; commaAfterLast puts a comma after the last element or member too.
std::u16string rsonWriteText(int level, const RsonValue& value, std::u16string_view newline,
                             bool bracketOnNewLine, bool compressBinaries, bool commaAfterLast);

// The whole document: with withHeader, the header text (or, when none is given, a comment
// naming the application) and a newline first; then the root and a final newline.
std::u16string rsonWriteDocument(const RsonValue& root, std::u16string_view newline,
                                 bool withHeader, std::optional<std::u16string_view> header,
                                 bool compressBinaries);

// The document encoded (0-5; any other encoding gives an empty text) into a new block from
// heap 0, after the encoding's byte-order mark when asked. Null when no block can be had.
RRef<RMemBlock> rsonWriteTextBlock(const RsonValue& root, std::uint32_t encoding,
                                   std::u16string_view newline, bool withHeader,
                                   std::optional<std::u16string_view> header, bool compressBinaries,
                                   bool byteOrderMark);
