/*
 * Converts text between encodings by way of code points: a decoder reads one from the input and an
 * encoder writes it out. Run-time encoding numbers become template arguments in two steps,
 * convertBytes for the target and convertFrom for the source, so the loop in convert needs no
 * switch. Output goes either into a block of fixed size, checked character by character, or into a
 * buffer sized by outputBound for the worst case and cut to length afterwards. Input that a
 * decoder rejects becomes '?' and the conversion goes on. Byte order marks are handled apart from
 * this, by the last two functions.
 */
#include "engine/core/text/text_encoding.h"

#include <bit>
#include <cstring>

#include "engine/core/text/shift_jis_table.h"

namespace {

// An ASCII character, so each encoder here can write it, and it never needs more room than the
// worst case counted for one code point.
constexpr char32_t kReplacement = U'?';

// Decoders read one code point and advance p; p < end on entry. The UTF-16 and UTF-32 decoders
// are handed an end trimmed to whole units.
struct Utf8In {
    static constexpr std::size_t kBytesPerPointMin = 1;
    // The lead byte gives the length and its low bits start the value; each further byte adds six
    // bits: E3 81 82 starts as 3, becomes 0xC1 and ends as U+3042.
    static char32_t next(const std::uint8_t*& p, const std::uint8_t* end) {
        const std::uint8_t lead = *p;
        if (lead < 0x80) {
            ++p;
            return lead;
        }
        std::size_t length;
        char32_t cp;
        if ((lead & 0xE0) == 0xC0) {
            length = 2, cp = lead & 0x1F;
        } else if ((lead & 0xF0) == 0xE0) {
            length = 3, cp = lead & 0x0F;
        } else if ((lead & 0xF8) == 0xF0) {
            length = 4, cp = lead & 0x07;
        } else {
            // A continuation byte out of place, or a byte from 0xF8 up: only this one is skipped,
            // so that reading resumes at the next byte.
            ++p;
            return kReplacement;
        }
        if (std::size_t(end - p) < length) {  // cut by the end of the data
            p = end;
            return kReplacement;
        }
        for (std::size_t i = 1; i < length; ++i) cp = cp << 6 | (p[i] & 0x3F);
        p += length;
        return cp;
    }
};

template <bool BigEndian>
struct Utf16In {
    static constexpr std::size_t kBytesPerPointMin = 2;
    // Puts the unit together from single bytes, so the input needs no alignment and the host's
    // byte order plays no part.
    static char16_t unit(const std::uint8_t* p) {
        return BigEndian ? char16_t(p[0] << 8 | p[1]) : char16_t(p[1] << 8 | p[0]);
    }
    static char32_t next(const std::uint8_t*& p, const std::uint8_t* end) {
        const char16_t u = unit(p);
        p += 2;
        if (u < 0xD800 || u > 0xDFFF) return u;
        // A high surrogate takes the next unit only if that is a low one: D83D DE00 gives 0x10000
        // + 0xF400 + 0x200 = U+1F600. Otherwise that unit stays unread and is decoded by itself,
        // so D83D 0041 gives ?A.
        if (u <= 0xDBFF && end - p >= 2) {
            const char16_t low = unit(p);
            if (low >= 0xDC00 && low <= 0xDFFF) {
                p += 2;
                return 0x10000 + (char32_t(u - 0xD800) << 10) + (low - 0xDC00);
            }
        }
        return kReplacement;
    }
};

template <bool BigEndian>
struct Utf32In {
    static constexpr std::size_t kBytesPerPointMin = 4;
    static char32_t next(const std::uint8_t*& p, const std::uint8_t*) {
        // The top byte is widened first so that the shift by 24 stays out of an int's sign bit.
        // The value is returned without a range check and left to the encoder.
        const char32_t cp = BigEndian ? char32_t(p[0]) << 24 | p[1] << 16 | p[2] << 8 | p[3]
                                      : char32_t(p[3]) << 24 | p[2] << 16 | p[1] << 8 | p[0];
        p += 4;
        return cp;
    }
};

struct SjisIn {
    static constexpr std::size_t kBytesPerPointMin = 1;
    static char32_t next(const std::uint8_t*& p, const std::uint8_t* end) {
        const std::uint8_t lead = *p++;
        if (lead < 0x80) return lead;  // the table maps these to themselves
        if (!isCp932LeadByte(lead)) {
            const std::uint16_t value = kCp932SingleBytes[lead];
            return value == kCp932None ? kReplacement : value;
        }
        if (p == end) return kReplacement;
        const std::uint8_t trail = *p++;
        // Both bytes are consumed for one '?' here. The check also keeps the index below inside
        // the lead byte's row of 189 entries: 82 A0 lies in row 1, at 1 * 189 + 96 = 285.
        if (trail < kCp932FirstTrail || trail >= kCp932FirstTrail + kCp932TrailCount)
            return kReplacement;
        const std::uint16_t value =
            kCp932DoubleBytes[cp932LeadRow(lead) * kCp932TrailCount + trail - kCp932FirstTrail];
        return value ? value : kReplacement;
    }
};

// Encoders write one code point (at most kMaxBytes) and return the bytes written.
struct Utf8Out {
    static constexpr std::size_t kMaxBytes = 4;
    static std::size_t put(char32_t cp, std::uint8_t* out) {
        if (cp < 0x80) {
            out[0] = std::uint8_t(cp);
            return 1;
        }
        if (cp < 0x800) {
            out[0] = std::uint8_t(0xC0 | cp >> 6);
            out[1] = std::uint8_t(0x80 | (cp & 0x3F));
            return 2;
        }
        if (cp < 0x10000) {
            out[0] = std::uint8_t(0xE0 | cp >> 12);
            out[1] = std::uint8_t(0x80 | (cp >> 6 & 0x3F));
            out[2] = std::uint8_t(0x80 | (cp & 0x3F));
            return 3;
        }
        // Four bytes hold 3 + 6 + 6 + 6 = 21 bits, hence the limit.
        if (cp < 0x200000) {
            out[0] = std::uint8_t(0xF0 | cp >> 18);
            out[1] = std::uint8_t(0x80 | (cp >> 12 & 0x3F));
            out[2] = std::uint8_t(0x80 | (cp >> 6 & 0x3F));
            out[3] = std::uint8_t(0x80 | (cp & 0x3F));
            return 4;
        }
        out[0] = std::uint8_t(kReplacement);
        return 1;
    }
};

template <bool BigEndian>
struct Utf16Out {
    static constexpr std::size_t kMaxBytes = 4;
    static void unit(char16_t u, std::uint8_t* out) {
        out[BigEndian ? 1 : 0] = std::uint8_t(u);
        out[BigEndian ? 0 : 1] = std::uint8_t(u >> 8);
    }
    // Surrogate code points pass unchanged; values past U+10FFFF have no pair and become '?'.
    static std::size_t put(char32_t cp, std::uint8_t* out) {
        if (cp < 0x10000) {
            unit(char16_t(cp), out);
            return 2;
        }
        if (cp > 0x10FFFF) {
            unit(char16_t(kReplacement), out);
            return 2;
        }
        // The offset above 0x10000 has 20 bits, ten for each half: U+1F600 has the offset 0xF600
        // and gives D83D DE00.
        unit(char16_t(0xD800 + ((cp - 0x10000) >> 10)), out);
        unit(char16_t(0xDC00 + ((cp - 0x10000) & 0x3FF)), out + 2);
        return 4;
    }
};

template <bool BigEndian>
struct Utf32Out {
    static constexpr std::size_t kMaxBytes = 4;
    static std::size_t put(char32_t cp, std::uint8_t* out) {
        for (int i = 0; i < 4; ++i) out[BigEndian ? 3 - i : i] = std::uint8_t(cp >> (8 * i));
        return 4;
    }
};

struct SjisOut {
    static constexpr std::size_t kMaxBytes = 2;
    static std::uint16_t lookUp(char32_t cp) {
        if (cp < 0x80) return std::uint16_t(cp);
        // Must come before the look-up: the first table has 256 entries, indexed by cp >> 8, and a
        // larger value would read past it.
        if (cp > 0xFFFF) return kReplacement;
        const std::uint16_t code =
            kCp932EncodeBlocks[kCp932EncodeBlockOfHighByte[cp >> 8] * 256 + (cp & 0xFF)];
        return code ? code : kReplacement;
    }
    static std::size_t put(char32_t cp, std::uint8_t* out) {
        const std::uint16_t code = lookUp(cp);
        if (code <= 0xFF) {
            out[0] = std::uint8_t(code);
            return 1;
        }
        out[0] = std::uint8_t(code >> 8);
        out[1] = std::uint8_t(code);
        return 2;
    }
};

constexpr bool kBigEndianHost = std::endian::native == std::endian::big;
// char16_t strings lie in memory in the host's byte order, so encodeWide and decodeToWide pass
// them as bytes of this encoding.
constexpr std::uint32_t kNativeUtf16 = kBigEndianHost ? TEXT_UTF16BE : TEXT_UTF16LE;

// Must be tested before convertBytes is called, as its switches send a number they do not list to
// Shift-JIS.
bool isEncoding(std::uint32_t encoding) {
    return encoding <= TEXT_SHIFT_JIS;
}

// The most code points count bytes of the encoding can hold.
std::size_t maxCodePoints(std::uint32_t encoding, std::size_t count) {
    switch (encoding) {
        case TEXT_UTF16LE:
        case TEXT_UTF16BE:
            return count / 2;
        case TEXT_UTF32LE:
        case TEXT_UTF32BE:
            return count / 4;
        default:
            return count;
    }
}

// Converts [p, end) into out and returns the bytes written. Without Bounded, out has room for
// the worst case; with it, a character that would pass capacity ends the conversion.
template <class In, class Out, bool Bounded>
std::size_t convert(const std::uint8_t* p, const std::uint8_t* end, std::uint8_t* out,
                    std::size_t capacity) {
    std::uint8_t* o = out;
    // Drops an incomplete unit at the end, such as the last of 7 UTF-16 bytes, so that next can
    // read a whole unit without testing end.
    if constexpr (In::kBytesPerPointMin > 1)
        end = p + (end - p) / In::kBytesPerPointMin * In::kBytesPerPointMin;
    while (p < end) {
        const char32_t cp = In::next(p, end);
        if constexpr (Bounded) {
            // Encoded aside first, so a character is written whole or not at all: with a capacity
            // of 4, two three-byte characters leave 3 bytes written.
            std::uint8_t encoded[Out::kMaxBytes];
            const std::size_t length = Out::put(cp, encoded);
            if (length > capacity - std::size_t(o - out)) break;
            std::memcpy(o, encoded, length);
            o += length;
        } else {
            o += Out::put(cp, o);
        }
    }
    return std::size_t(o - out);
}

template <class Out, bool Bounded>
std::size_t convertFrom(std::uint32_t from, const std::uint8_t* p, std::size_t count,
                        std::uint8_t* out, std::size_t capacity) {
    const std::uint8_t* end = p + count;
    switch (from) {
        case TEXT_UTF8:
            return convert<Utf8In, Out, Bounded>(p, end, out, capacity);
        case TEXT_UTF16LE:
            return convert<Utf16In<false>, Out, Bounded>(p, end, out, capacity);
        case TEXT_UTF16BE:
            return convert<Utf16In<true>, Out, Bounded>(p, end, out, capacity);
        case TEXT_UTF32LE:
            return convert<Utf32In<false>, Out, Bounded>(p, end, out, capacity);
        case TEXT_UTF32BE:
            return convert<Utf32In<true>, Out, Bounded>(p, end, out, capacity);
        default:
            return convert<SjisIn, Out, Bounded>(p, end, out, capacity);
    }
}

// Both encodings must lie in 0-5. Without Bounded, out holds at least outputBound() bytes.
template <bool Bounded>
std::size_t convertBytes(std::uint32_t to, std::uint32_t from, const void* bytes, std::size_t count,
                         std::uint8_t* out, std::size_t capacity) {
    const auto* p = static_cast<const std::uint8_t*>(bytes);
    switch (to) {
        case TEXT_UTF8:
            return convertFrom<Utf8Out, Bounded>(from, p, count, out, capacity);
        case TEXT_UTF16LE:
            return convertFrom<Utf16Out<false>, Bounded>(from, p, count, out, capacity);
        case TEXT_UTF16BE:
            return convertFrom<Utf16Out<true>, Bounded>(from, p, count, out, capacity);
        case TEXT_UTF32LE:
            return convertFrom<Utf32Out<false>, Bounded>(from, p, count, out, capacity);
        case TEXT_UTF32BE:
            return convertFrom<Utf32Out<true>, Bounded>(from, p, count, out, capacity);
        default:
            return convertFrom<SjisOut, Bounded>(from, p, count, out, capacity);
    }
}

// Inputs up to this many bytes have a worst-case output that fits in a size_t.
constexpr std::size_t kMaxInputBytes = SIZE_MAX / 4;

// Room for the worst case of count bytes (at most kMaxInputBytes).
std::size_t outputBound(std::uint32_t to, std::uint32_t from, std::size_t count) {
    // Four bytes is the most that the encoders other than SjisOut write for a code point: 10 bytes
    // of UTF-8 reserve 40 bytes for UTF-16.
    return maxCodePoints(from, count) * (to == TEXT_SHIFT_JIS ? SjisOut::kMaxBytes : 4);
}

}  // namespace

RRef<RMemBlock> transcodeText(std::uint32_t toEncoding, std::uint32_t fromEncoding,
                              const void* bytes, std::size_t count, RMemBlock* destination) {
    if (!isEncoding(toEncoding) || !isEncoding(fromEncoding)) return {};
    // The conversion does not touch the block's bytes after the converted text, and the return
    // value does not tell how many were written.
    if (destination) {
        convertBytes<true>(toEncoding, fromEncoding, bytes, count, destination->data(),
                           destination->size());
        return RRef<RMemBlock>(destination);
    }
    if (count > kMaxInputBytes) return {};
    const std::size_t bound = outputBound(toEncoding, fromEncoding, count);
    // The final length is known only after converting, so the text goes to a worst-case block
    // first and is then copied into one of exact size.
    RRef<RMemBlock> scratch = RMemBlock_heap::create(bound);
    if (!scratch) return {};
    const std::size_t length =
        convertBytes<false>(toEncoding, fromEncoding, bytes, count, scratch->data(), bound);
    RRef<RMemBlock> result = RMemBlock_heap::create(length);
    if (result) std::memcpy(result->data(), scratch->data(), length);
    return result;
}

RRef<RMemBlock> transcodeToBlock(std::uint32_t toEncoding, std::uint32_t fromEncoding,
                                 const void* bytes, std::size_t count) {
    return transcodeText(toEncoding, fromEncoding, bytes, count);
}

bool encodeWide(std::string& out, const char16_t* units, std::size_t count,
                std::uint32_t encoding) {
    out.clear();
    if (!isEncoding(encoding)) return false;
    // Halved because count is in units of two bytes; this keeps both count * 2 and the bound
    // within size_t.
    if (count > kMaxInputBytes / 2) return false;
    out.resize(outputBound(encoding, kNativeUtf16, count * 2));
    const std::size_t length = convertBytes<false>(encoding, kNativeUtf16, units, count * 2,
                                                   reinterpret_cast<std::uint8_t*>(out.data()), 0);
    out.resize(length);
    return true;
}

bool decodeToWide(std::u16string& out, const void* bytes, std::size_t count,
                  std::uint32_t encoding) {
    // Empties out before reading bytes, so bytes must not point into it. On failure out stays
    // empty.
    out.clear();
    if (!isEncoding(encoding) || count > kMaxInputBytes) return false;
    // The bound is in bytes, hence the half: 3 bytes of UTF-8 reserve 6 units, and if they form
    // one character below U+10000, one unit is kept.
    out.resize(outputBound(kNativeUtf16, encoding, count) / 2);
    const std::size_t length = convertBytes<false>(kNativeUtf16, encoding, bytes, count,
                                                   reinterpret_cast<std::uint8_t*>(out.data()), 0);
    out.resize(length / 2);
    return true;
}

std::string wideToUtf8(std::u16string_view text) {
    std::string out;
    encodeWide(out, text.data(), text.size(), TEXT_UTF8);
    return out;
}

std::u16string utf8ToWide(std::string_view text) {
    std::u16string out;
    decodeToWide(out, text.data(), text.size(), TEXT_UTF8);
    return out;
}

std::string byteOrderMark(std::uint32_t encoding) {
    switch (encoding) {
        case TEXT_UTF8:
            return "\xEF\xBB\xBF";
        case TEXT_UTF16LE:
            return "\xFF\xFE";
        case TEXT_UTF16BE:
            return "\xFE\xFF";
        default:
            return {};
    }
}

// encoding is both input and output: with TEXT_DETECT it is replaced by the encoding found. The
// result is the number of bytes to skip before decoding, since the Unicode decoders would keep the
// mark as U+FEFF.
std::size_t skipByteOrderMark(std::uint32_t& encoding, const void* bytes, std::size_t count) {
    const auto* p = static_cast<const std::uint8_t*>(bytes);
    auto startsWith = [&](std::uint32_t markOf) {
        const std::string mark = byteOrderMark(markOf);
        return count >= mark.size() && std::memcmp(p, mark.data(), mark.size()) == 0;
    };
    switch (encoding) {
        case TEXT_UTF8:
            return startsWith(TEXT_UTF8) ? 3 : 0;
        case TEXT_UTF16LE:
            return startsWith(TEXT_UTF16LE) ? 2 : 0;
        case TEXT_UTF16BE:
            return startsWith(TEXT_UTF16BE) ? 2 : 0;
        case TEXT_DETECT:
            for (std::uint32_t candidate : {TEXT_UTF16LE, TEXT_UTF16BE, TEXT_UTF8}) {
                if (startsWith(candidate)) {
                    encoding = candidate;
                    return byteOrderMark(candidate).size();
                }
            }
            break;
    }
    // When detection finds no mark, the data is taken as UTF-8 and nothing is skipped.
    encoding = TEXT_UTF8;
    return 0;
}
