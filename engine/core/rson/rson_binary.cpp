/*
 * Decodes nodes of a binary document in place and looks up array elements and table members.
 * rsonIsBinaryDocument vets the header, and rsonDecodeNode checks that a node with its whole
 * payload lies inside the document. The array and table functions index into that payload without
 * further size checks, so they need a node that rsonDecodeNode accepted for the same document.
 * Child nodes are found by distances counted back from their container, and each child has to be
 * decoded in its turn.
 */
#include "engine/core/rson/rson_binary.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>

#include "engine/core/codec/crc16.h"
#include "engine/core/rson/rson_binary_local.h"
#include "engine/core/text/text_encoding.h"
#include "engine/core/util/byte_order.h"

namespace {

constexpr std::int32_t kSmallInts[8] = {0, 1, -1, 2, -2, 3, -3, 4};
constexpr float kSmallFloats[8] = {0.0f, 1.0f, -1.0f, 2.0f, -2.0f, 0.1f, 0.2f, 0.5f};
// Header bytes after the first, by width. Widths 1 and 2 join them to the 3 low bits, giving
// 11-bit and 19-bit numbers; width 3 uses the four bytes alone.
constexpr std::uint32_t kExtraBytes[4] = {0, 1, 2, 4};

// Bytes per entry of an array with this format byte.
std::uint32_t arrayEntrySize(std::uint32_t format) {
    if (format >= 0x10 && format <= 0x2F) return 4;
    if (format >= 0x30 && format <= 0x3F) return 2;
    if (format >= 0x40 && format <= 0x4F) return 1;
    // Other formats hold distances to child nodes; bit 0 is tested first, so it wins when bits 0
    // and 1 are both set.
    if (format & 1) return 2;
    return (format & 2) ? 3 : 4;
}

struct TableLayout {
    std::uint32_t valueWidth, keyWidth, values, keys, hashes;
};
// A table's payload is a flags byte, the value distances, the key distances and one 16-bit hash
// per member. With payload 100, length 3 and flags 1, values start at 101, keys at 113 and hashes
// at 119, ending at 125. An empty table may have no payload, so callers check length first.
TableLayout tableLayout(const RsonDocument& doc, const RsonNode& table) {
    const std::uint32_t flags = doc.data[table.payload];
    TableLayout t{};
    t.valueWidth = (flags & 1) ? 4 : 2;
    t.keyWidth = (flags & 2) ? 4 : 2;
    t.values = table.payload + 1;
    t.keys = t.values + table.length * t.valueWidth;
    t.hashes = t.keys + table.length * t.keyWidth;
    return t;
}

// The child node at distance `distance` before `container`; 0 for none or outside.
std::uint32_t childNode(std::uint32_t container, std::uint32_t distance) {
    // Distances count from the container's first byte: container 200 and distance 40 give 160. The
    // result is below the container, so following children cannot loop.
    return (distance == 0 || distance > container) ? 0 : container - distance;
}

std::uint16_t crcOf(std::string_view bytes) {
    return crc16(bytes.data(), bytes.size());
}

}  // namespace

// Reads the header unchecked, so the block must have passed rsonIsBinaryDocument. The size is the
// header's total, which may be smaller than the block.
RsonDocument rsonDocumentOf(const RMemBlock& block) {
    return {block.data(), readLe32(block.data() + 4), block.data()[12]};
}

bool rsonDecodeNode(const RsonDocument& doc, std::uint32_t offset, RsonNode& node) {
    if (offset >= doc.size) return false;
    const std::uint8_t* p = doc.data + offset;
    // The first byte holds the type in its top 3 bits, the width in the next 2 and a small value
    // or the high bits of a number in the low 3.
    const std::uint32_t t = p[0], width = (t >> 3) & 3, low = t & 7;
    node = RsonNode{};
    node.offset = offset;
    node.type = t >> 5;
    const std::uint32_t extra = kExtraBytes[width];
    // offset is already known to be below size, so the subtraction cannot wrap.
    const bool headerFits = doc.size - offset - 1 >= extra;
    switch (node.type) {
        case RSON_NULL:
            return true;
        case RSON_BOOL:
            node.intValue = (t & 0x1F) != 0;
            return true;
        case RSON_INT:
            if (!headerFits) return false;
            if (width == 0) {
                node.intValue = kSmallInts[low];
            } else if (width == 1) {
                const std::uint32_t v = low << 8 | p[1];
                // Sign-extends 11 bits: low = 7 and p[1] = 0xFE give 2046, and 2046 - 2048 = -2.
                node.intValue = std::int32_t(v) - ((v & 0x400) ? 0x800 : 0);
            } else if (width == 2) {
                const std::uint32_t v = low << 16 | p[1] << 8 | p[2];
                node.intValue = std::int32_t(v) - ((v & 0x40000) ? 0x80000 : 0);
            } else {
                node.intValue = std::int32_t(readBe32(p + 1));
            }
            return true;
        case RSON_FLOAT:
            if (width == 0) node.floatValue = kSmallFloats[low];
            if (width == 3) {
                if (!headerFits) return false;
                node.floatValue = std::bit_cast<float>(readBe32(p + 1));
            }
            return true;
        default:
            break;
    }
    if (!headerFits) return false;
    if (width == 0) return true;  // empty, no payload
    if (width == 1) node.length = low << 8 | p[1];
    if (width == 2) node.length = low << 16 | p[1] << 8 | p[2];
    if (width == 3) node.length = readBe32(p + 1);
    node.payload = offset + 1 + extra;
    std::uint64_t bytes = node.length;
    if (node.type == RSON_ARRAY || node.type == RSON_TABLE) {
        // The format byte must lie inside the document before it is read to work out the entry
        // size.
        if (node.payload >= doc.size) return false;
        const std::uint32_t format = doc.data[node.payload];
        const std::uint64_t perEntry = node.type == RSON_ARRAY
                                           ? arrayEntrySize(format)
                                           : ((format & 1) ? 4 : 2) + ((format & 2) ? 4 : 2) + 2;
        // The 1 is the format or flags byte. The sum is 64-bit, so a huge length cannot wrap round
        // and pass the check below.
        bytes = 1 + perEntry * node.length;
    }
    return node.payload + bytes <= doc.size;
}

RsonValue rsonArrayElement(RMemBlock& document, const RsonDocument& doc, const RsonNode& array,
                           std::uint32_t index) {
    if (index >= array.length) return {};
    const std::uint32_t format = doc.data[array.payload];
    const std::uint32_t size = arrayEntrySize(format);
    const std::uint8_t* entry = doc.data + array.payload + 1 + std::size_t(index) * size;
    if (format >= 0x10 && format <= 0x1F)
        return RsonValue::fromFloat(std::bit_cast<float>(readLe32(entry)));
    if (format >= 0x20 && format <= 0x2F) return RsonValue::fromInt(std::int32_t(readLe32(entry)));
    if (format >= 0x30 && format <= 0x3F) return RsonValue::fromInt(std::int32_t(readLe16(entry)));
    if (format >= 0x40 && format <= 0x4F) return RsonValue::fromInt(entry[0]);
    // Three-byte distances are big-endian, unlike the two-byte and four-byte ones.
    const std::uint32_t distance = size == 2   ? readLe16(entry)
                                   : size == 3 ? readBe24(entry)
                                               : readLe32(entry);
    const std::uint32_t child = childNode(array.offset, distance);
    return child ? RsonValue::fromBinaryNode(document, child) : RsonValue();
}

std::uint32_t rsonTableValueNode(const RsonDocument& doc, const RsonNode& table,
                                 std::uint32_t index) {
    // 0 stands for a bad index as well as for a missing child; any other result is an offset not
    // yet decoded.
    if (index >= table.length) return 0;
    const TableLayout t = tableLayout(doc, table);
    const std::uint8_t* entry = doc.data + t.values + std::size_t(index) * t.valueWidth;
    return childNode(table.offset, t.valueWidth == 4 ? readLe32(entry) : readLe16(entry));
}

namespace {

// The key node of member index as a string node; false when it is none.
bool tableKeyNode(const RsonDocument& doc, const RsonNode& table, std::uint32_t index,
                  RsonNode& key) {
    // index is not checked here: both callers keep it below table.length.
    const TableLayout t = tableLayout(doc, table);
    const std::uint8_t* entry = doc.data + t.keys + std::size_t(index) * t.keyWidth;
    const std::uint32_t node =
        childNode(table.offset, t.keyWidth == 4 ? readLe32(entry) : readLe16(entry));
    return node && rsonDecodeNode(doc, node, key) && key.type == RSON_STRING;
}

}  // namespace

std::u16string rsonTableKey(const RsonDocument& doc, const RsonNode& table, std::uint32_t index) {
    RsonNode key;
    // A bad index or key node gives the same empty text as a member whose key is empty.
    if (index >= table.length || !tableKeyNode(doc, table, index, key)) return {};
    return rsonDecodeString(doc.encoding, doc.data + key.payload, key.length);
}

// Finds a member by the CRC-16 of the key's bytes in the document's own encoding, then by
// comparing those bytes, so the match is exact and case-sensitive. The table's hashes must be in
// ascending order for the search to reach its members.
std::int32_t rsonTableFind(const RsonDocument& doc, const RsonNode& table,
                           std::u16string_view key) {
    if (table.length == 0) return -1;
    // Keys of UTF-16LE documents (the usual ones) are laid out on the stack when they are short.
    std::array<char, 128> local;
    std::string converted;
    std::string_view bytes;
    // Two bytes per unit: keys of up to 64 units fit in the 128-byte buffer and need no heap
    // string.
    if (doc.encoding == 1 && key.size() <= local.size() / 2) {
        for (std::size_t i = 0; i < key.size(); ++i) {
            local[2 * i] = char(key[i] & 0xFF);
            local[2 * i + 1] = char(key[i] >> 8);
        }
        bytes = std::string_view(local.data(), key.size() * 2);
    } else {
        if (!rsonKeyBytes(doc.encoding, key, converted)) return -1;
        bytes = converted;
    }
    const std::uint32_t hash = crcOf(bytes);
    const TableLayout t = tableLayout(doc, table);
    auto hashAt = [&](std::uint32_t i) {
        return readLe16(doc.data + t.hashes + std::size_t(i) * 2);
    };
    // Lower bound without a branch per step (the steps are unpredictable): the range halves
    // each time and lo moves past the lower half when its last hash is below the key's.
    std::uint32_t lo = 0;
    // For hashes 10, 20, 20, 30, 40 and key hash 20, lo goes 0, 1, 1 as count goes 3, 2, 1, ending
    // on the first 20.
    for (std::uint32_t count = table.length; count > 1;) {
        const std::uint32_t half = count / 2;
        lo = hashAt(lo + half - 1) < hash ? lo + half : lo;
        count -= half;
    }
    // One candidate is left; if its hash is still too low, lo steps past it and may equal
    // table.length, so the loop below tests the range before it reads a hash.
    lo += hashAt(lo) < hash;
    // Different keys can share a 16-bit hash, so every member of the equal run is compared. One
    // whose key node is not a valid string is skipped.
    for (std::uint32_t i = lo; i < table.length && hashAt(i) == hash; ++i) {
        RsonNode node;
        if (tableKeyNode(doc, table, i, node) && node.length == bytes.size() &&
            (bytes.empty() ||
             std::memcmp(doc.data + node.payload, bytes.data(), bytes.size()) == 0))
            return std::int32_t(i);
    }
    return -1;
}

std::u16string rsonDecodeString(std::uint32_t encoding, const std::uint8_t* bytes,
                                std::size_t count) {
    std::u16string text;
    if (encoding == 1) {
        // An odd last byte is dropped. Units are put together byte by byte, so the text needs no
        // alignment in the document.
        text.resize(count / 2);
        for (std::size_t i = 0; i < text.size(); ++i) text[i] = char16_t(readLe16(bytes + 2 * i));
    } else if (count) {
        decodeToWide(text, bytes, count, encoding);
    }
    return text;
}

bool rsonKeyBytes(std::uint32_t encoding, std::u16string_view key, std::string& bytes) {
    bytes.clear();
    if (encoding == 1) {
        bytes.reserve(key.size() * 2);
        for (char16_t unit : key) {
            bytes.push_back(char(unit & 0xFF));
            bytes.push_back(char(unit >> 8));
        }
        return true;
    }
    // Any other encoding returns false with bytes left empty, which rsonTableFind reports as key
    // not found.
    if (encoding != 0 && encoding != 2) return false;
    encodeWide(bytes, key.data(), key.size(), encoding);
    return true;
}

bool rsonIsBinaryDocument(const RMemBlock* block) {
    // These 16 bytes cover the later reads of the size at 4, the root offset at 8 and the encoding
    // at 12.
    if (!block || block->size() < kRsonHeaderSize) return false;
    const std::uint8_t* p = block->data();
    if (std::memcmp(p, "RSON", 4) != 0 && std::memcmp(p, "RBIN", 4) != 0) return false;
    // Bytes of the block beyond the header's size are allowed.
    return readLe32(p + 4) <= block->size();
}

RsonValue rsonReadBinary(const RRef<RMemBlock>& block) {
    if (!rsonIsBinaryDocument(block.get())) return {};
    // The root offset is passed on as read, not compared with the size here.
    return RsonValue::fromBinaryNode(block, readLe32(block->data() + 8));
}

std::uint32_t rsonDocumentEncoding(const RMemBlock& block) {
    return block.data()[12];
}
