// The rson text parser over untrusted bytes in every encoding it reads, then the writer over
// whatever it accepted, and the parser again over the writer's text.
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/core/rson/rson_text_parser.h"
#include "engine/core/rson/rson_text_writer.h"
#include "engine/core/text/text_encoding.h"
#include "fuzz/rson_walk.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    static const std::uint32_t kEncodings[] = {TEXT_DETECT, TEXT_UTF8, TEXT_UTF16LE, TEXT_UTF16BE};
    std::u16string error;
    RsonValue root = rsonParseText(data + 1, size - 1, kEncodings[data[0] % 4], &error);
    if (!root.isNull() && !error.empty()) __builtin_trap();  // no error text on success
    if (root.isNull()) return 0;
    int budget = 10000;
    walkRson(root, budget);
    const std::string text =
        wideToUtf8(rsonWriteDocument(root, u"\n", data[0] & 4, std::nullopt, data[0] & 8));
    RsonValue again = rsonParseText(text.data(), text.size(), TEXT_UTF8, &error);
    if (again.isNull() && root.kind() != RSON_BINARY) __builtin_trap();  // our own text must parse
    return 0;
}
