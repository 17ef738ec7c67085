#include "engine/core/rson_text_parser.h"

#include <string_view>

#include "engine/core/base64.h"
#include "engine/core/compressed_block.h"
#include "engine/core/heap.h"
#include "engine/core/number_parse.h"
#include "engine/core/unicode_text_reader.h"

namespace {

// Negative, so the digit, letter and hex tests all reject it and loops built on them stop at the
// end of input.
constexpr std::int32_t kEnd = -1;

bool isDigit(std::int32_t c) { return c >= '0' && c <= '9'; }
bool isLetter(std::int32_t c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
std::int32_t hexValue(std::int32_t c) {
    if (isDigit(c)) return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Expects a real character: kEnd would pass the first test and be stored as 0xFFFF, so parseString
// checks for it first.
void appendCodePoint(std::u16string& text, std::int32_t c) {
    if (c < 0x10000) {
        text += char16_t(c);
    } else if (c <= 0x10FFFF) {
        // Surrogate pair: 0x1F600 less 0x10000 is 0xF600, whose upper bits 0x3D give 0xD83D and
        // whose low ten bits 0x200 give 0xDE00.
        text += char16_t(0xD800 + ((c - 0x10000) >> 10));
        text += char16_t(0xDC00 + ((c - 0x10000) & 0x3FF));
    } else {
        text += u'?';  // five- and six-byte UTF-8 forms have no UTF-16 form
    }
}

class RsonTextParser {
public:
    RsonTextParser(const void* bytes, std::size_t length, std::uint32_t encoding)
        : reader_(bytes, length, encoding) {}

    RsonValue parseDocument();
    const std::u16string& error() const { return error_; }

private:
    // Returns false so that a caller can record and leave in one statement. Only the first message
    // is kept, with the line reached at that moment in front.
    bool fail(std::u16string_view message) {
        if (error_.empty()) {
            for (char digit : std::to_string(line_)) error_ += char16_t(digit);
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

    // beforeColon changes only the message for a stray '/': between a key and its value the
    // missing ':' is reported instead.
    bool skipSpace(bool beforeColon = false);
    bool parseValue(std::int32_t c, RsonValue& out, int depth);
    bool parseString(std::u16string& out);
    bool parseNumber(std::int32_t c, RsonValue& out);
    bool parseIdentifier(std::int32_t c, RsonValue& out);
    bool parseArray(RsonValue& out, int depth);
    bool parseTable(RsonValue& out, int depth);
    bool parseBinaryString(std::u16string_view text, RsonValue& out);

    UnicodeTextReader reader_;
    int line_ = 1;
    // Empty until something fails; fail uses that to tell whether a message is already held.
    std::u16string error_;
};

bool RsonTextParser::skipSpace(bool beforeColon) {
    for (;;) {
        std::int32_t c = reader_.getChar();
        switch (c) {
        case ' ':
        case '\t':
            continue;
        case '\n':
            ++line_;
            continue;
        case '\r':
            ++line_;
            // CR LF counts as one line: the LF is swallowed here, and any other character goes
            // back to be read normally.
            if ((c = reader_.getChar()) != '\n') reader_.pushBack(c);
            continue;
        case '/':
            c = reader_.getChar();
            if (c == '/') {
                while ((c = reader_.getChar()) != kEnd && c != '\n' && c != '\r') {}
                // The line break goes back so that the outer switch counts it.
                if (c != kEnd) reader_.pushBack(c);
            } else if (c == '*') {
                std::int32_t previous = 0;
                while ((c = reader_.getChar()) != kEnd && !(previous == '*' && c == '/')) {
                    // An LF right after a CR was already counted with the CR.
                    if (c == '\n' && previous != '\r') ++line_;
                    if (c == '\r') ++line_;
                    previous = c;
                }
            } else {
                return beforeColon ? fail(u"':' が必要です") : fail(u"'/' が分かりません");
            }
            continue;
        default:
            reader_.pushBack(c);
            return true;
        }
    }
}

RsonValue RsonTextParser::parseDocument() {
    RsonValue root;
    if (!skipSpace()) return {};
    const std::int32_t c = reader_.getChar();
    bool ok;
    // The root container has depth 1, the base for the nesting limit.
    if (c == '{') ok = parseTable(root, 1);
    else if (c == '[') ok = parseArray(root, 1);
    else if (c == kEnd) ok = fail(u"内容がテーブルでも配列でもありません");
    else ok = failUnknown(c);
    if (ok && skipSpace()) {
        const std::int32_t after = reader_.getChar();
        if (after == kEnd) return root;
        failUnknown(after);
    }
    // A fresh null is returned, not root, which may hold a half-built tree after a failure.
    return {};
}

// c is the value's first character, already taken from the reader. The container methods rule out
// kEnd before calling, so it never reaches the unknown-character message.
bool RsonTextParser::parseValue(std::int32_t c, RsonValue& out, int depth) {
    if (c == '"') {
        std::u16string text;
        if (!parseString(text)) return false;
        out = RsonValue::fromString(text);
        return true;
    }
    if (c == '-' || isDigit(c)) return parseNumber(c, out);
    if (c == '[') return parseArray(out, depth + 1);
    if (c == '{') return parseTable(out, depth + 1);
    return parseIdentifier(c, out);
}

// Starts after the opening quote and consumes the closing one. Text is appended to out, so callers
// pass an empty string.
bool RsonTextParser::parseString(std::u16string& out) {
    for (;;) {
        std::int32_t c = reader_.getChar();
        if (c == kEnd) return fail(u"予期せぬEOFです");
        if (c == '"') return true;
        if (c != '\\') {
            appendCodePoint(out, c);
            continue;
        }
        c = reader_.getChar();
        switch (c) {
        case '"': case '/': case '\\': out += char16_t(c); break;
        case 'b': out += u'\b'; break;
        case 'f': out += u'\f'; break;
        case 'n': out += u'\n'; break;
        case 'r': out += u'\r'; break;
        case 't': out += u'\t'; break;
        case 'u': {
            std::int32_t unit = 0;
            for (int i = 0; i < 4; ++i) {
                const std::int32_t digit = hexValue(reader_.getChar());
                if (digit < 0) return fail(u"'\\u' の後は4文字の数字が必要です");
                unit = unit << 4 | digit;
            }
            // Each escape gives one UTF-16 unit, so a character above 0xFFFF is written as two
            // escapes, high surrogate first.
            out += char16_t(unit);
            break;
        }
        case kEnd: return fail(u"予期せぬEOFです");
        default: return failChar(c, u"'\\", u"' 不正なエスケープシーケンスです");
        }
    }
}

// Collects the characters that fit the number grammar, then leaves the conversion to
// parseNumberTextW. For "-12.5e3]" the part moves from Sign through Integer, Fraction and
// ExponentSign to Exponent, and ']' ends it.
bool RsonTextParser::parseNumber(std::int32_t c, RsonValue& out) {
    constexpr std::size_t kMaxLength = 128;
    char16_t text[kMaxLength];
    std::size_t length = 0;
    enum { Sign, Integer, Fraction, ExponentSign, Exponent } part = Sign;
    for (;; c = reader_.getChar()) {
        bool fits = false;
        // A full buffer ends the number as a misfit does, so nothing is written past text.
        if (length < kMaxLength) {
            switch (part) {
            case Sign: fits = true, part = Integer; break;  // '-' or the first digit
            case Integer:
                if (isDigit(c)) fits = true;
                else if (c == '.') fits = true, part = Fraction;
                else if (c == 'e' || c == 'E') fits = true, part = ExponentSign;
                break;
            case Fraction:
                if (isDigit(c)) fits = true;
                else if (c == 'e' || c == 'E') fits = true, part = ExponentSign;
                break;
            case ExponentSign:
                fits = isDigit(c) || c == '+' || c == '-';
                part = Exponent;
                break;
            case Exponent: fits = isDigit(c); break;
            }
        }
        if (!fits) break;
        text[length++] = char16_t(c);
    }
    // The character that ended the number belongs to the caller, which needs to see the ',' or
    // closing bracket.
    reader_.pushBack(c);
    const NumberParseResult number = parseNumberTextW(length, text);
    // The spelling decides the type: "2" becomes an integer and "2.0" a float.
    out = number.isFloat ? RsonValue::fromFloat(number.floatValue) : RsonValue::fromInt(number.integer);
    return true;
}

bool RsonTextParser::parseIdentifier(std::int32_t c, RsonValue& out) {
    if (!isLetter(c)) return failUnknown(c);
    std::u16string name;
    do {
        name += char16_t(c);
        c = reader_.getChar();
    } while (isLetter(c) || isDigit(c) || c == '_');
    // Reading a name always takes one character too many. The whole name is then compared, case
    // included, so "nullx" and "True" are unknown identifiers.
    reader_.pushBack(c);
    if (name == u"null") out = RsonValue();
    else if (name == u"true") out = RsonValue::fromBool(true);
    else if (name == u"false") out = RsonValue::fromBool(false);
    else return fail(u"'" + name + u"' 不明な識別子です");
    return true;
}

bool RsonTextParser::parseArray(RsonValue& out, int depth) {
    // Bounds the recursion: containers at depth kRsonMaxDepth are accepted, one level deeper is an
    // error.
    if (depth > kRsonMaxDepth) return fail(u"入れ子が深すぎます");
    out = RsonValue::makeArray();
    bool needComma = false;
    for (;;) {
        if (!skipSpace()) return false;
        const std::int32_t c = reader_.getChar();
        // Tested without regard to needComma, so "[1,]" is accepted, while "[,1]" and "[1,,2]"
        // fail at the extra comma.
        if (c == ']') return true;
        if (c == kEnd) return fail(u"予期せぬEOFです");
        if (c == ',') {
            if (!needComma) return fail(u"余分な ',' です");
            needComma = false;
            continue;
        }
        if (needComma) return fail(u"',' が必要です");
        RsonValue element;
        if (!parseValue(c, element, depth)) return false;
        out.append(std::move(element));
        needComma = true;
    }
}

// Builds a table, or a binary value when a "$binary" member holds a string. Commas follow the same
// rule as in parseArray.
bool RsonTextParser::parseTable(RsonValue& out, int depth) {
    if (depth > kRsonMaxDepth) return fail(u"入れ子が深すぎます");
    out = RsonValue::makeTable();
    bool needComma = false, isBinary = false;
    RsonValue binary;
    for (;;) {
        if (!skipSpace()) return false;
        std::int32_t c = reader_.getChar();
        if (c == '}') break;
        if (c == kEnd) return fail(u"予期せぬEOFです");
        if (c == ',') {
            if (!needComma) return fail(u"余分な ',' です");
            needComma = false;
            continue;
        }
        if (c != '"') return failUnknown(c);
        if (needComma) return fail(u"',' が必要です");
        std::u16string key;
        if (!parseString(key) || !skipSpace(true)) return false;
        if (reader_.getChar() != ':') return fail(u"':' が必要です");
        if (!skipSpace()) return false;
        // The end is caught here because parseValue would report it as an unknown character.
        if ((c = reader_.getChar()) == kEnd) return fail(u"予期せぬEOFです");
        RsonValue value;
        if (!parseValue(c, value, depth)) return false;
        needComma = true;
        if (isBinary) continue;  // members after "$binary" are read, not kept
        // A "$binary" member of another kind is stored like any other member.
        if (key == u"$binary" && value.kind() == RSON_STRING) {
            isBinary = true;
            if (!parseBinaryString(value.stringChars(), binary)) return false;
            continue;
        }
        out.setMember(std::move(key), std::move(value));
    }
    // The binary replaces the whole table, members read before it included. It is still null if
    // the text held no usable data.
    if (isBinary) out = binary;
    return true;
}

// "tag/tag;base64": the tag "cmpz" marks an RZ block. A text without ';' or with bad base64
// is null without an error.
bool RsonTextParser::parseBinaryString(std::u16string_view text, RsonValue& out) {
    const std::size_t semicolon = text.find(u';');
    if (semicolon == std::u16string_view::npos) return true;
    bool compressed = false;
    // Tags are compared whole, one per pass: in "x/cmpz;QUJD" the first pass sees "x", the second
    // sees "cmpz" and sets the flag, and "QUJD" is decoded.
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
    // Written on success too, as an empty text. A null result alone does not prove failure, since
    // a root "$binary" table can yield null, so callers should test the error.
    if (error) *error = parser.error();
    return root;
}

RsonValue rsonParseTextBlock(const RMemBlock* block, std::uint32_t encoding, std::u16string* error) {
    if (!block) {
        // Clears any message left from an earlier call, as a missing block counts as null without
        // an error.
        if (error) error->clear();
        return {};
    }
    return rsonParseText(block->data(), block->size(), encoding, error);
}
