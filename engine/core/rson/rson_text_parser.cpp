#include "engine/core/rson/rson_text_parser.h"

#include <algorithm>
#include <bit>
#include <span>
#include <string_view>
#include <vector>

#include "engine/core/codec/base64.h"
#include "engine/core/codec/compressed_block.h"
#include "engine/core/memory/heap.h"
#include "engine/core/rson/rson_arena_local.h"
#include "engine/core/rson/rson_value_local.h"
#include "engine/core/text/number_parse.h"
#include "engine/core/text/string_format.h"
#include "engine/core/text/unicode_text_reader.h"

#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace {

constexpr std::int32_t kEnd = -1;

bool isDigit(std::int32_t c) {
    return c >= '0' && c <= '9';
}
bool isLetter(std::int32_t c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}
std::int32_t hexValue(std::int32_t c) {
    if (isDigit(c)) return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

void appendCodePoint(std::u16string& text, std::int32_t c) {
    if (c < 0x10000) {
        text += char16_t(c);
    } else if (c <= 0x10FFFF) {
        text += char16_t(0xD800 + ((c - 0x10000) >> 10));
        text += char16_t(0xDC00 + ((c - 0x10000) & 0x3FF));
    } else {
        text += u'?';  // five- and six-byte UTF-8 forms have no UTF-16 form
    }
}

bool isBinaryKey(const RsonPendingMember& member) {
    constexpr std::u16string_view kBinary = u"$binary";
    return member.key.size() == kBinary.size() && member.key.first() == kBinary[0] &&
           member.key.text() == kBinary;
}

// The first byte from p that ends a run of plain string text: a double quote, a backslash or a
// byte of a multi-byte sequence; end when there is none. Sixteen bytes at a time where they fit.
const std::uint8_t* plainRunEnd(const std::uint8_t* p, const std::uint8_t* end) {
#ifdef __SSE2__
    const __m128i quote = _mm_set1_epi8('"'), backslash = _mm_set1_epi8('\\');
    for (; end - p >= 16; p += 16) {
        const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
        const __m128i stops = _mm_or_si128(
            bytes, _mm_or_si128(_mm_cmpeq_epi8(bytes, quote), _mm_cmpeq_epi8(bytes, backslash)));
        // The top bit of each byte: set for a quote, a backslash or a byte from 0x80 up.
        if (const int mask = _mm_movemask_epi8(stops)) return p + std::countr_zero(unsigned(mask));
    }
#endif
    while (p != end && *p < 0x80 && *p != '"' && *p != '\\') ++p;
    return p;
}

class RsonTextParser {
public:
    // The document's bodies take a few bytes of storage per byte of text.
    RsonTextParser(const void* bytes, std::size_t length, std::uint32_t encoding)
        : reader_(bytes, length, encoding), arena_(RsonArena::create(2 * length)) {}
    ~RsonTextParser() { arena_->releaseMaker(); }  // the values made keep their own holds
    RsonTextParser(const RsonTextParser&) = delete;
    RsonTextParser& operator=(const RsonTextParser&) = delete;

    RsonValue parseDocument();
    const std::u16string& error() const { return error_; }

private:
    bool fail(std::u16string_view message) {
        if (error_.empty()) {
            error_ += widenString(std::to_string(line_));
            error_ += u"行目 : ";
            error_ += message;
        }
        return false;
    }
    bool failChar(std::int32_t c, std::u16string_view before, std::u16string_view after) {
        std::u16string message(before);
        message += char16_t(c);
        message += after;
        return fail(message);
    }
    bool failUnknown(std::int32_t c) { return failChar(c, u"'", u"' が分かりません"); }
    bool failName(std::string_view name) {
        std::u16string message(u"'");
        message.append(name.begin(), name.end());
        message += u"' 不明な識別子です";
        return fail(message);
    }

    // Most calls find a token at once or after one space: that much is checked inline.
    bool skipSpace(bool beforeColon = false) {
        const std::uint8_t* p = reader_.cursor();
        if (p != reader_.end() && *p == ' ') ++p;
        if (p != reader_.end() && *p > ' ' && *p != '/') {
            reader_.seek(p);
            return true;
        }
        return skipSpaceAndComments(beforeColon);
    }
    bool skipSpaceAndComments(bool beforeColon);
    bool skipComment(bool beforeColon);
    bool parseValue(std::int32_t c, RsonValue& out, int depth);
    // The next code point. Nothing is ever pushed back, so plain ASCII is read in place.
    std::int32_t nextChar() {
        const std::uint8_t* p = reader_.cursor();
        if (p != reader_.end() && *p < 0x80) {
            reader_.seek(p + 1);
            return *p;
        }
        return reader_.getChar();
    }
    // After an opening double quote: the closing one when only plain ASCII (no escape) lies
    // before it, the common case that needs no decoding; else null.
    const std::uint8_t* plainStringEnd() const {
        const std::uint8_t* p = plainRunEnd(reader_.cursor(), reader_.end());
        return p != reader_.end() && *p == '"' ? p : nullptr;
    }
    // Fills the key of a pending member, after its opening double quote.
    bool parseKey(RsonPendingMember& member);
    bool parseString(std::u16string& out);
    bool parseEscape(std::u16string& out);
    bool parseNumber(RsonValue& out);
    bool parseDecimal(const std::uint8_t* start, const std::uint8_t* end, RsonValue& out);
    bool parseIdentifier(std::int32_t c, RsonValue& out);
    bool parseArray(RsonValue& out, int depth);
    bool parseTable(RsonValue& out, int depth);
    bool parseBinaryString(std::u16string_view text, RsonValue& out);

    // The parser never pushes code points back: it reads ASCII in place and steps back by
    // moving the reader's cursor.
    UnicodeTextReader reader_;
    RsonArena* const arena_;  // held by the parser until it is done
    int line_ = 1;
    std::u16string error_;
    // Scratch shared by every level: a string being read, and the elements and members of the
    // open arrays and tables (each level above the size it found on entry), so that every
    // container is allocated once at its final size.
    std::u16string text_;
    std::vector<RsonValue> elements_;
    std::vector<RsonPendingMember> members_;
};

bool RsonTextParser::skipSpaceAndComments(bool beforeColon) {
    const std::uint8_t* p = reader_.cursor();
    const std::uint8_t* const end = reader_.end();
    for (; p != end; ++p) {
        switch (*p) {
            case ' ':
            case '\t':
                continue;
            case '\n':
                ++line_;
                continue;
            case '\r':
                ++line_;
                if (p + 1 != end && p[1] == '\n') ++p;
                continue;
            case '/':
                reader_.seek(p + 1);
                if (!skipComment(beforeColon)) return false;
                p = reader_.cursor() - 1;
                continue;
            default:
                break;
        }
        break;
    }
    reader_.seek(p);
    return true;
}

// After a '/': a line comment stops before its line end, a block comment after its "*/" or at
// the end of the text.
bool RsonTextParser::skipComment(bool beforeColon) {
    std::int32_t c = nextChar();
    if (c == '/') {
        const std::uint8_t* lineEnd;
        do {
            lineEnd = reader_.cursor();
            c = nextChar();
        } while (c != kEnd && c != '\n' && c != '\r');
        reader_.seek(lineEnd);
    } else if (c == '*') {
        std::int32_t previous = 0;
        while ((c = nextChar()) != kEnd && !(previous == '*' && c == '/')) {
            if (c == '\n' && previous != '\r') ++line_;
            if (c == '\r') ++line_;
            previous = c;
        }
    } else {
        return beforeColon ? fail(u"':' が必要です") : fail(u"'/' が分かりません");
    }
    return true;
}

RsonValue RsonTextParser::parseDocument() {
    RsonValue root;
    if (!skipSpace()) return {};
    const std::int32_t c = nextChar();
    bool ok;
    if (c == '{')
        ok = parseTable(root, 1);
    else if (c == '[')
        ok = parseArray(root, 1);
    else if (c == kEnd)
        ok = fail(u"内容がテーブルでも配列でもありません");
    else
        ok = failUnknown(c);
    if (ok && skipSpace()) {
        const std::int32_t after = nextChar();
        if (after == kEnd) return root;
        failUnknown(after);
    }
    return {};
}

// c is the value's first character, just read.
bool RsonTextParser::parseValue(std::int32_t c, RsonValue& out, int depth) {
    if (c == '"') {
        if (const std::uint8_t* close = plainStringEnd()) {
            const std::size_t length = std::size_t(close - reader_.cursor());
            out = rsonStringFromAscii(reader_.cursor(), length, arena_);
            reader_.seek(close + 1);
            return true;
        }
        if (!parseString(text_)) return false;
        out = rsonString(text_, arena_);
        return true;
    }
    if (c == '-' || isDigit(c)) return parseNumber(out);
    if (c == '[') return parseArray(out, depth + 1);
    if (c == '{') return parseTable(out, depth + 1);
    return parseIdentifier(c, out);
}

// After the opening double quote; runs of plain ASCII are copied in place.
bool RsonTextParser::parseString(std::u16string& out) {
    out.clear();
    const std::uint8_t* p = reader_.cursor();
    const std::uint8_t* const end = reader_.end();
    for (;;) {
        const std::uint8_t* const run = p;
        p = plainRunEnd(p, end);
        if (p != run) {
            const std::size_t size = out.size();
            out.resize(size + std::size_t(p - run));
            std::copy(run, p, out.begin() + std::ptrdiff_t(size));
        }
        if (p == end) return fail(u"予期せぬEOFです");
        if (*p == '"') {
            reader_.seek(p + 1);
            return true;
        }
        if (*p == '\\') {
            reader_.seek(p + 1);
            if (!parseEscape(out)) return false;
            p = reader_.cursor();
            continue;
        }
        const std::int32_t c = UnicodeTextReader::decode(p, end);
        if (c == kEnd) return fail(u"予期せぬEOFです");
        appendCodePoint(out, c);
    }
}

// After the opening double quote of a member's key.
bool RsonTextParser::parseKey(RsonPendingMember& member) {
    if (const std::uint8_t* close = plainStringEnd()) {
        member.key =
            rsonKeyFromAscii(reader_.cursor(), std::size_t(close - reader_.cursor()), arena_);
        reader_.seek(close + 1);
        return true;
    }
    if (!parseString(text_)) return false;
    member.key = rsonKey(text_, arena_);
    return true;
}

// After a backslash inside a string.
bool RsonTextParser::parseEscape(std::u16string& out) {
    const std::int32_t c = nextChar();
    switch (c) {
        case '"':
        case '/':
        case '\\':
            out += char16_t(c);
            return true;
        case 'b':
            out += u'\b';
            return true;
        case 'f':
            out += u'\f';
            return true;
        case 'n':
            out += u'\n';
            return true;
        case 'r':
            out += u'\r';
            return true;
        case 't':
            out += u'\t';
            return true;
        case 'u': {
            std::int32_t unit = 0;
            for (int i = 0; i < 4; ++i) {
                const std::int32_t digit = hexValue(nextChar());
                if (digit < 0) return fail(u"'\\u' の後は4文字の数字が必要です");
                unit = unit << 4 | digit;
            }
            out += char16_t(unit);
            return true;
        }
        case kEnd:
            return fail(u"予期せぬEOFです");
        default:
            return failChar(c, u"'\\", u"' 不正なエスケープシーケンスです");
    }
}

// After the first character ('-' or a digit, one byte). The text that fits the number's form,
// at most 128 characters, is all ASCII and is converted where it lies.
bool RsonTextParser::parseNumber(RsonValue& out) {
    constexpr std::size_t kMaxLength = 128;
    const std::uint8_t* const start = reader_.cursor() - 1;
    const std::uint8_t* const end = reader_.end();
    const std::uint8_t* p = start + 1;
    enum { Integer, Fraction, ExponentSign, Exponent } part = Integer;
    for (; p != end && std::size_t(p - start) < kMaxLength; ++p) {
        const std::uint8_t c = *p;
        bool fits = false;
        switch (part) {
            case Integer:
                if (isDigit(c))
                    fits = true;
                else if (c == '.')
                    fits = true, part = Fraction;
                else if (c == 'e' || c == 'E')
                    fits = true, part = ExponentSign;
                break;
            case Fraction:
                if (isDigit(c))
                    fits = true;
                else if (c == 'e' || c == 'E')
                    fits = true, part = ExponentSign;
                break;
            case ExponentSign:
                fits = isDigit(c) || c == '+' || c == '-';
                part = Exponent;
                break;
            case Exponent:
                fits = isDigit(c);
                break;
        }
        if (!fits) break;
    }
    reader_.seek(p);
    if (part == Integer &&
        p - start <= 10) {  // -999999999 .. 9999999999: no need of the general parser
        const bool negative = *start == '-';
        std::int64_t value = 0;
        for (const std::uint8_t* digit = start + negative; digit != p; ++digit)
            value = value * 10 + (*digit - '0');
        out = RsonValue::fromInt(
            std::int32_t(std::uint32_t(std::uint64_t(negative ? -value : value))));
        return true;
    }
    if (part == Fraction && parseDecimal(start, p, out)) return true;
    const NumberParseResult number =
        parseNumberText(std::size_t(p - start), reinterpret_cast<const char*>(start));
    out = number.isFloat ? RsonValue::fromFloat(number.floatValue)
                         : RsonValue::fromInt(number.integer);
    return true;
}

// [-]digits.digits, the usual float, computed in one pass with the same binary32 arithmetic as
// parseNumberText; false for forms it leaves to that (no digits on a side of the point, more
// than 18 integer or 9 fraction digits).
bool RsonTextParser::parseDecimal(const std::uint8_t* start, const std::uint8_t* end,
                                  RsonValue& out) {
    static constexpr float kPowersOfTen[] = {1e0f, 1e1f, 1e2f, 1e3f, 1e4f,
                                             1e5f, 1e6f, 1e7f, 1e8f, 1e9f};
    const bool negative = *start == '-';
    const std::uint8_t* p = start + negative;
    std::int64_t integer = 0;
    int integerDigits = 0;
    // Each loop stops at the first digit too many, before the sum could overflow.
    for (; p != end && *p != '.'; ++p, ++integerDigits) {
        if (integerDigits == 18) return false;
        integer = integer * 10 + (*p - '0');
    }
    if (p == end || integerDigits == 0) return false;
    std::int64_t fraction = 0;
    int fractionDigits = 0;
    for (++p; p != end; ++p, ++fractionDigits) {
        if (fractionDigits == 9) return false;
        fraction = fraction * 10 + (*p - '0');
    }
    if (fractionDigits == 0) return false;
    const std::int64_t sign = negative ? -1 : 1;
    out = RsonValue::fromFloat(float(sign * integer) +
                               float(sign * fraction) / kPowersOfTen[fractionDigits]);
    return true;
}

bool RsonTextParser::parseIdentifier(std::int32_t c, RsonValue& out) {
    if (!isLetter(c)) return failUnknown(c);
    const std::uint8_t* const start = reader_.cursor() - 1;  // the letter, one byte
    const std::uint8_t* const end = reader_.end();
    const std::uint8_t* p = start + 1;
    while (p != end && (isLetter(*p) || isDigit(*p) || *p == '_')) ++p;
    reader_.seek(p);
    const std::string_view name(reinterpret_cast<const char*>(start), std::size_t(p - start));
    if (name == "null")
        out = RsonValue();
    else if (name == "true")
        out = RsonValue::fromBool(true);
    else if (name == "false")
        out = RsonValue::fromBool(false);
    else
        return failName(name);
    return true;
}

bool RsonTextParser::parseArray(RsonValue& out, int depth) {
    if (depth > kRsonMaxDepth) return fail(u"入れ子が深すぎます");
    const std::size_t first = elements_.size();
    bool needComma = false;
    for (;;) {
        if (!skipSpace()) return false;
        const std::int32_t c = nextChar();
        if (c == ']') break;
        if (c == kEnd) return fail(u"予期せぬEOFです");
        if (c == ',') {
            if (!needComma) return fail(u"余分な ',' です");
            needComma = false;
            continue;
        }
        if (needComma) return fail(u"',' が必要です");
        RsonValue element;  // not in place: nested levels grow elements_
        if (!parseValue(c, element, depth)) return false;
        elements_.push_back(std::move(element));
        needComma = true;
    }
    const auto begin = elements_.begin() + std::ptrdiff_t(first);
    out = rsonArrayFrom(std::span(begin, elements_.end()), arena_);
    elements_.erase(begin, elements_.end());
    return true;
}

bool RsonTextParser::parseTable(RsonValue& out, int depth) {
    if (depth > kRsonMaxDepth) return fail(u"入れ子が深すぎます");
    const std::size_t first = members_.size();
    bool needComma = false, isBinary = false;
    RsonValue binary;
    for (;;) {
        if (!skipSpace()) return false;
        std::int32_t c = nextChar();
        if (c == '}') break;
        if (c == kEnd) return fail(u"予期せぬEOFです");
        if (c == ',') {
            if (!needComma) return fail(u"余分な ',' です");
            needComma = false;
            continue;
        }
        if (c != '"') return failUnknown(c);
        if (needComma) return fail(u"',' が必要です");
        RsonPendingMember member;
        if (!parseKey(member)) return false;
        if (!skipSpace(true)) return false;
        if (nextChar() != ':') return fail(u"':' が必要です");
        if (!skipSpace()) return false;
        if ((c = nextChar()) == kEnd) return fail(u"予期せぬEOFです");
        if (!parseValue(c, member.value, depth)) return false;
        needComma = true;
        if (isBinary) continue;  // members after "$binary" are read, not kept
        if (isBinaryKey(member) && member.value.kind() == RSON_STRING) {
            isBinary = true;
            if (!parseBinaryString(member.value.stringChars(), binary)) return false;
            continue;
        }
        members_.push_back(std::move(member));
    }
    const auto begin = members_.begin() + std::ptrdiff_t(first);
    if (isBinary)
        out = binary;
    else
        out = rsonTableFromPending(std::span(begin, members_.end()), arena_);
    members_.erase(begin, members_.end());
    return true;
}

// "tag/tag;base64": the tag "cmpz" marks an RZ block. A text without ';' or with bad base64
// is null without an error.
bool RsonTextParser::parseBinaryString(std::u16string_view text, RsonValue& out) {
    const std::size_t semicolon = text.find(u';');
    if (semicolon == std::u16string_view::npos) return true;
    bool compressed = false;
    for (std::u16string_view tags = text.substr(0, semicolon); !tags.empty();) {
        const std::size_t slash = tags.find(u'/');
        compressed |= tags.substr(0, slash) == u"cmpz";
        tags = slash == std::u16string_view::npos ? std::u16string_view() : tags.substr(slash + 1);
    }
    const std::u16string_view data = text.substr(semicolon + 1);
    RRef<RMemBlock> block = base64Decode(data.data(), data.size());
    if (!block) return true;
    if (compressed) {
        block = rzUncompressBlock(*block, true, 0, HEAP_MAIN, 4);
        if (!block) return fail(u"圧縮バイナリデータが壊れています");
    }
    out = RsonValue::fromBinary(std::move(block));
    return true;
}

}  // namespace

RsonValue rsonParseText(const void* bytes, std::size_t length, std::uint32_t encoding,
                        std::u16string* error) {
    RsonTextParser parser(bytes, length, encoding);
    RsonValue root = parser.parseDocument();
    if (error) *error = parser.error();
    return root;
}

RsonValue rsonParseTextBlock(const RMemBlock* block, std::uint32_t encoding,
                             std::u16string* error) {
    if (!block) {
        if (error) error->clear();
        return {};
    }
    return rsonParseText(block->data(), block->size(), encoding, error);
}
