/*
 * Turns a list of named byte blobs into a document tree and then into bytes. packMemfs asks
 * memfsImageDocument for the tree, which compresses entries on request and places them either in a
 * body buffer or in the document itself. Both layouts record under each path where the bytes went.
 */
#include "tools/content/memfs_writer.h"

#include <zlib.h>

#include "tools/content/rson_binary_writer.h"

namespace {

// The lead byte gives the sequence length n, and 0x7F >> n keeps its payload bits: C3 A9 gives 3,
// then 3 << 6 | 0x29 = 0xE9.
std::u16string widenUtf8(const std::string& text) {
    std::u16string out;
    for (std::size_t i = 0; i < text.size();) {
        const unsigned char lead = text[i];
        const std::size_t n = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
        char32_t cp = n == 1 ? lead : lead & (0x7F >> n);
        for (std::size_t k = 1; k < n && i + k < text.size(); ++k)
            cp = cp << 6 | (text[i + k] & 0x3F);
        i += n;
        // Beyond 16 bits a surrogate pair is needed: U+1F600 becomes D83D DE00.
        if (cp >= 0x10000) {
            out += char16_t(0xD800 + ((cp - 0x10000) >> 10));
            out += char16_t(0xDC00 + ((cp - 0x10000) & 0x3FF));
        } else {
            out += char16_t(cp);
        }
    }
    return out;
}

}  // namespace

std::vector<std::uint8_t> rzCompressBytes(const std::vector<std::uint8_t>& data) {
    // compressBound is the worst case; compress2 lowers length to the real size, and the second
    // resize trims the rest.
    uLongf length = compressBound(uLong(data.size()));
    std::vector<std::uint8_t> out(6 + length);
    compress2(out.data() + 6, &length, data.data(), uLong(data.size()), 6);
    out.resize(6 + length);
    const std::uint32_t n = std::uint32_t(data.size());
    out[0] = 'R', out[1] = 'Z';
    out[2] = std::uint8_t(n >> 24), out[3] = std::uint8_t(n >> 16);
    out[4] = std::uint8_t(n >> 8), out[5] = std::uint8_t(n);
    return out;
}

PackValue memfsImageDocument(const std::vector<MemfsEntry>& entries,
                             const MemfsPackOptions& options, std::vector<std::uint8_t>* body) {
    std::vector<std::uint8_t> scratch;
    // Offsets come from the buffer's size, so a null body still needs one.
    if (!body) body = &scratch;
    PackValue paths = PackValue::table(), bin = PackValue::array();
    for (const MemfsEntry& entry : entries) {
        std::vector<std::uint8_t> stored =
            entry.compress ? rzCompressBytes(entry.data) : entry.data;
        if (options.separateBody) {
            while (body->size() % 4) body->push_back(0);
            // The offset is read after the padding, so after 5 bytes at 0 the next entry starts at
            // 8. The size is that of the stored, perhaps compressed, bytes.
            paths.set(widenUtf8(entry.path),
                      PackValue::array()
                          .add(PackValue::ofInt(std::int32_t(body->size())))
                          .add(PackValue::ofInt(std::int32_t(stored.size()))));
            body->insert(body->end(), stored.begin(), stored.end());
        } else {
            paths.set(widenUtf8(entry.path), PackValue::ofInt(std::int32_t(bin.elements.size())));
            bin.add(PackValue::ofBinary(std::move(stored)));
        }
    }
    PackValue doc = PackValue::table();
    doc.set(u"@fileType", PackValue::ofString(u"nqlib/memfs"))
        .set(u"@version", PackValue::ofInt(options.version))
        .set(u"hasSeparateBody", PackValue::ofBool(options.separateBody))
        .set(u"alignBytes", PackValue::ofInt(4))
        .set(u"path", std::move(paths));
    if (!options.separateBody) doc.set(u"bin", std::move(bin));
    return doc;
}

MemfsImage packMemfs(const std::vector<MemfsEntry>& entries, const MemfsPackOptions& options) {
    MemfsImage result;
    result.image = writeRsonBinary(memfsImageDocument(entries, options, &result.body));
    return result;
}
