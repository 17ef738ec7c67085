/*
 * Serialises a PackValue tree into one byte buffer, depth first, and fills in the header at the
 * end. Each write call appends a value's node and returns its absolute offset; containers write
 * their children first and then refer back to them by distance, so those distances are positive.
 * The buffer and the text encoding are shared by the whole recursion, and places are kept as
 * offsets because the buffer may be reallocated as it grows. The root has to be written before
 * finish, which needs its offset.
 */
#include "tools/content/rson_binary_writer.h"

#include <algorithm>
#include <bit>
#include <cstring>

namespace {

// A value found here takes a single byte with its index in the low three bits: -2 sits at index 4
// and becomes 0x44. Reordering either table would change what the stored codes mean.
constexpr std::int32_t kSmallInts[8] = {0, 1, -1, 2, -2, 3, -3, 4};
constexpr float kSmallFloats[8] = {0.0f, 1.0f, -1.0f, 2.0f, -2.0f, 0.1f, 0.2f, 0.5f};

class Writer {
public:
    // Sixteen zero bytes are reserved up front, so the first node lands at offset 16 and finish
    // can fill the header in place.
    explicit Writer(std::uint32_t encoding) : encoding_(encoding), out_(16, 0) {}

    // The size at byte 4 includes the header, and bytes 13 to 15 stay zero. The buffer is moved
    // out, so a Writer serves for one document.
    std::vector<std::uint8_t> finish(std::uint32_t root, const char* magic) {
        std::memcpy(out_.data(), magic, 4);
        putLe32At(4, std::uint32_t(out_.size()));
        putLe32At(8, root);
        out_[12] = std::uint8_t(encoding_);
        return std::move(out_);
    }

    // Writes the value's node (after its children) and returns its offset.
    std::uint32_t write(const PackValue& v) {
        switch (v.kind) {
            case PackValue::Null:
                return put(0x00);
            case PackValue::Bool:
                return put(v.boolean ? 0x21 : 0x20);
            case PackValue::Int:
                return writeInt(v.integer);
            case PackValue::Float:
                return writeFloat(v.real);
            case PackValue::String: {
                std::string bytes = packEncodeText(v.text, encoding_);
                if (bytes.empty()) return put(0x80);
                // The length counts encoded bytes, not characters, and leaves out the terminator:
                // "ab" in UTF-16LE has length 4 but takes 6 bytes after the length.
                const std::uint32_t node = writeLength(4, bytes.size());
                out_.insert(out_.end(), bytes.begin(), bytes.end());
                out_.resize(out_.size() + (encoding_ == 0 ? 1 : 2), 0);  // terminator
                return node;
            }
            case PackValue::Binary: {
                if (v.bytes.empty()) return put(0xA0);
                const std::uint32_t node = writeLength(5, v.bytes.size());
                out_.insert(out_.end(), v.bytes.begin(), v.bytes.end());
                return node;
            }
            case PackValue::Array:
                return writeArray(v);
            case PackValue::Table:
                return writeTable(v);
        }
        return put(0x00);
    }

private:
    std::uint32_t put(std::uint8_t byte) {
        out_.push_back(byte);
        return std::uint32_t(out_.size() - 1);
    }
    void putBe32(std::uint32_t v) {
        for (int shift = 24; shift >= 0; shift -= 8) out_.push_back(std::uint8_t(v >> shift));
    }
    void putLe(std::uint32_t v, int bytes) {
        for (int i = 0; i < bytes; ++i) out_.push_back(std::uint8_t(v >> (8 * i)));
    }
    void putLe32At(std::size_t at, std::uint32_t v) {
        for (int i = 0; i < 4; ++i) out_[at + i] = std::uint8_t(v >> (8 * i));
    }

    // Tries the one-byte table, then 11-bit, 19-bit and 32-bit two's complement, high bits first.
    // 300 is 0x12C and becomes 0x49 0x2C. -4 is not in the table and becomes 0x4F 0xFC, so a
    // reader has to extend the sign from the top stored bit.
    std::uint32_t writeInt(std::int32_t v) {
        for (int i = 0; i < 8; ++i)
            if (kSmallInts[i] == v) return put(std::uint8_t(0x40 | i));
        const std::uint32_t u = std::uint32_t(v);
        if (v >= -1024 && v < 1024) {
            const std::uint32_t node = put(std::uint8_t(0x48 | (u >> 8 & 7)));
            out_.push_back(std::uint8_t(u));
            return node;
        }
        // Three bits in the first byte and two whole bytes give 19 bits, hence the limit of 2^18
        // on either side of zero.
        if (v >= -262144 && v < 262144) {
            const std::uint32_t node = put(std::uint8_t(0x50 | (u >> 16 & 7)));
            out_.push_back(std::uint8_t(u >> 8));
            out_.push_back(std::uint8_t(u));
            return node;
        }
        const std::uint32_t node = put(0x58);
        putBe32(u);
        return node;
    }

    std::uint32_t writeFloat(float v) {
        // Bits are compared, not values, so -0.0f does not match 0.0f and keeps its sign in the
        // five-byte form.
        for (int i = 0; i < 8; ++i)
            if (std::bit_cast<std::uint32_t>(kSmallFloats[i]) == std::bit_cast<std::uint32_t>(v))
                return put(std::uint8_t(0x60 | i));
        const std::uint32_t node = put(0x78);
        putBe32(std::bit_cast<std::uint32_t>(v));
        return node;
    }

    // A string, binary, array or table node header with a non-zero length.
    std::uint32_t writeLength(std::uint32_t type, std::size_t length) {
        const std::uint32_t n = std::uint32_t(length);
        const std::uint8_t t = std::uint8_t(type << 5);
        if (n < (1u << 11)) {
            const std::uint32_t node = put(std::uint8_t(t | 0x08 | n >> 8));
            out_.push_back(std::uint8_t(n));
            return node;
        }
        if (n < (1u << 19)) {
            const std::uint32_t node = put(std::uint8_t(t | 0x10 | n >> 16));
            out_.push_back(std::uint8_t(n >> 8));
            out_.push_back(std::uint8_t(n));
            return node;
        }
        const std::uint32_t node = put(std::uint8_t(t | 0x18));
        putBe32(n);
        return node;
    }

    std::uint32_t writeArray(const PackValue& v) {
        const auto& items = v.elements;
        if (items.empty()) return put(0xC0);
        auto all = [&](auto pred) { return std::all_of(items.begin(), items.end(), pred); };
        // Arrays of only integers or only floats hold their elements inline, little-endian, with
        // no child nodes or distances.
        if (all([](const PackValue& e) { return e.kind == PackValue::Int; })) {
            const bool bytes =
                all([](const PackValue& e) { return e.integer >= 0 && e.integer < 256; });
            const bool shorts =
                all([](const PackValue& e) { return e.integer >= 0 && e.integer < 65536; });
            const std::uint32_t node = writeLength(6, items.size());
            // One width serves the whole array: {1, 2, 300} takes two bytes per element, while a
            // single negative element makes all of them four bytes wide.
            out_.push_back(bytes ? 0x40 : shorts ? 0x30 : 0x20);
            for (const PackValue& e : items)
                putLe(std::uint32_t(e.integer), bytes ? 1 : shorts ? 2 : 4);
            return node;
        }
        if (all([](const PackValue& e) { return e.kind == PackValue::Float; })) {
            const std::uint32_t node = writeLength(6, items.size());
            out_.push_back(0x10);
            for (const PackValue& e : items) putLe(std::bit_cast<std::uint32_t>(e.real), 4);
            return node;
        }
        std::vector<std::uint32_t> children;
        // Children go out before the header, since writing them in between would separate the
        // header from its list of distances.
        for (const PackValue& e : items) children.push_back(write(e));
        const std::uint32_t node = writeLength(6, items.size());
        // The child at the lowest offset is the farthest, and it decides the width for all. With
        // children at 16, 17 and 19 and the node at 24, the farthest distance is 8 and two bytes
        // each are enough.
        const std::uint32_t farthest = node - *std::min_element(children.begin(), children.end());
        const std::uint8_t format = farthest <= 0xFFFF ? 0x01 : farthest <= 0xFFFFFF ? 0x02 : 0x00;
        out_.push_back(format);
        for (std::uint32_t child : children) {
            const std::uint32_t d = node - child;
            // The three-byte form is stored high byte first, unlike the two- and four-byte forms.
            if (format == 0x02) {
                out_.push_back(std::uint8_t(d >> 16));
                out_.push_back(std::uint8_t(d >> 8));
                out_.push_back(std::uint8_t(d));
            } else {
                putLe(d, format == 0x01 ? 2 : 4);
            }
        }
        return node;
    }

    std::uint32_t writeTable(const PackValue& v) {
        if (v.members.empty()) return put(0xE0);
        struct Member {
            std::uint16_t hash;
            std::uint32_t key, value;
        };
        std::vector<Member> members;
        for (const auto& [key, value] : v.members) {
            const std::string bytes = packEncodeText(key, encoding_);
            // The hash covers the key's bytes in the document encoding, without the terminator, so
            // the same key hashes differently in UTF-8 and UTF-16.
            Member m{packCrc16(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()),
                     0, 0};
            m.key = write(PackValue::ofString(key));
            m.value = write(value);
            members.push_back(m);
        }
        // The offsets travel with their hash, so sorting after the nodes are written is harmless
        // to them. Members with equal hashes keep their order in the tree.
        std::stable_sort(members.begin(), members.end(),
                         [](const Member& a, const Member& b) { return a.hash < b.hash; });
        const std::uint32_t node = writeLength(7, members.size());
        bool wideValues = false, wideKeys = false;
        // Values and keys get their widths separately; one distance above 0xFFFF widens its whole
        // column.
        for (const Member& m : members) {
            wideValues |= node - m.value > 0xFFFF;
            wideKeys |= node - m.key > 0xFFFF;
        }
        out_.push_back(std::uint8_t((wideValues ? 1 : 0) | (wideKeys ? 2 : 0)));
        // Three parallel columns follow in the same member order: values, keys, hashes. A table of
        // two near members takes 2 bytes of header, 1 of flags and 3 columns of 4 bytes, 15 in
        // all.
        for (const Member& m : members) putLe(node - m.value, wideValues ? 4 : 2);
        for (const Member& m : members) putLe(node - m.key, wideKeys ? 4 : 2);
        for (const Member& m : members) putLe(m.hash, 2);
        return node;
    }

    std::uint32_t encoding_;
    std::vector<std::uint8_t> out_;
};

}  // namespace

std::uint16_t packCrc16(const std::uint8_t* bytes, std::size_t count) {
    std::uint16_t crc = 0xFFFF;
    for (std::size_t i = 0; i < count; ++i) {
        // Each byte enters at the top and is shifted out high bit first; the casts drop the bit
        // carried past 16. With count 0 the result is the start value 0xFFFF.
        crc ^= std::uint16_t(bytes[i] << 8);
        for (int bit = 0; bit < 8; ++bit)
            crc = std::uint16_t((crc & 0x8000) ? (crc << 1) ^ 0x1021 : crc << 1);
    }
    return crc;
}

std::string packEncodeText(const std::u16string& text, std::uint32_t encoding) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char16_t unit = text[i];
        if (encoding == 1 || encoding == 2) {
            const char lo = char(unit & 0xFF), hi = char(unit >> 8);
            out += encoding == 1 ? std::string{lo, hi} : std::string{hi, lo};
            continue;
        }
        char32_t cp = unit;
        // A surrogate pair joins into one code point and ++i consumes its second half: D83D DE00
        // gives 0x1F600, written as F0 9F 98 80. The UTF-16 branch above needs no joining, as it
        // copies units one by one.
        if (unit >= 0xD800 && unit <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 &&
            text[i + 1] <= 0xDFFF)
            cp = 0x10000 + (char32_t(unit - 0xD800) << 10) + (text[++i] - 0xDC00);
        if (cp < 0x80) {
            out += char(cp);
        } else if (cp < 0x800) {
            out += {char(0xC0 | cp >> 6), char(0x80 | (cp & 0x3F))};
        } else if (cp < 0x10000) {
            out += {char(0xE0 | cp >> 12), char(0x80 | (cp >> 6 & 0x3F)), char(0x80 | (cp & 0x3F))};
        } else {
            out += {char(0xF0 | cp >> 18), char(0x80 | (cp >> 12 & 0x3F)),
                    char(0x80 | (cp >> 6 & 0x3F)), char(0x80 | (cp & 0x3F))};
        }
    }
    return out;
}

std::vector<std::uint8_t> writeRsonBinary(const PackValue& root,
                                          const RsonBinaryWriteOptions& options) {
    Writer writer(options.encoding);
    const std::uint32_t node = writer.write(root);
    return writer.finish(node, options.magic);
}
