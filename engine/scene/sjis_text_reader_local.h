// The tokenizer of the OBJ and MTL readers: a cursor over Shift-JIS bytes that never splits a
// double-byte character, and the tokens of those formats on top of it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

class SjisTextReader {
public:
    static constexpr int kEnd = -1;

    SjisTextReader(const std::uint8_t* bytes, std::size_t count)
        : current_(bytes), end_(bytes + count) {}

    // The next character: a single byte, or (lead << 8) | trail for a double-byte one (a lead
    // byte at the very end gives lead << 8); kEnd after the last.
    int getChar() {
        if (!pushed_.empty()) {
            const int c = pushed_.back();
            pushed_.pop_back();
            return c;
        }
        if (current_ == end_) return kEnd;
        const int c = *current_++;
        if (!isLeadByte(c)) return c;
        if (current_ == end_) return c << 8;
        return (c << 8) | *current_++;
    }
    void unget(int c) { pushed_.push_back(c); }

    static bool isLeadByte(int c) { return (c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC); }
    // Appends the bytes of a character got from getChar.
    static void appendBytes(std::string& to, int c) {
        if (c > 0xFF) to.push_back(char(c >> 8));
        if (c > 0xFF && (c & 0xFF) == 0) return;  // a lone lead byte at the end
        to.push_back(char(c & 0xFF));
    }

private:
    const std::uint8_t* current_;
    const std::uint8_t* end_;
    std::vector<int> pushed_;
};

enum ObjTokenKind : int {
    OBJ_TOKEN_END = 0,
    OBJ_TOKEN_SLASH = 1,
    OBJ_TOKEN_END_OF_LINE = 2,
    OBJ_TOKEN_WORD = 3,
    OBJ_TOKEN_INTEGER = 4,
    OBJ_TOKEN_REAL = 5,
};

struct ObjToken {
    ObjTokenKind kind = OBJ_TOKEN_END;
    std::string text;  // words and numbers
    bool isNumber() const { return kind == OBJ_TOKEN_INTEGER || kind == OBJ_TOKEN_REAL; }
    float number() const;
    std::int32_t integer() const;
};

class ObjTokenizer {
public:
    ObjTokenizer(const std::uint8_t* bytes, std::size_t count) : text_(bytes, count) {}

    // Fills token with the next token (a pushed-back one first).
    void next(ObjToken& token);
    void pushBack(const ObjToken& token) { pushed_.push_back(token); }
    // The rest of the current line after spaces and tabs, without its end (which stays
    // unread), as bytes; trailing spaces are dropped.
    std::string restOfLine();
    // Skips to the end of the line; the end itself is read too.
    void skipLine();
    // Reads up to count numbers into values (see the OBJ format notes in obj_reader.cpp).
    void readNumbers(float* values, int count);

private:
    void readNumber(int first, ObjToken& token);
    int skipDigits(std::string& text);

    SjisTextReader text_;
    std::vector<ObjToken> pushed_;
};
