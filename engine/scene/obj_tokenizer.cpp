/*
 * Splits OBJ and MTL bytes into words, numbers, slashes and line ends. next hands out pushed-back
 * tokens first, the latest one first, and then reads characters, leaving the character that ended
 * a word or number for the following call. readNumbers works through next, whereas restOfLine
 * reads characters directly and so has to be called while nothing is pushed back. skipLine drops
 * the pushed-back tokens and uses them to tell whether the line has already ended.
 */
#include "engine/core/text/number_parse.h"
#include "engine/scene/sjis_text_reader_local.h"

namespace {

bool isDigit(int c) {
    return c >= '0' && c <= '9';
}
bool isLetter(int c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}
bool isWordChar(int c) {
    return isLetter(c) || isDigit(c) || c == '_';
}

}  // namespace

float ObjToken::number() const {
    return parseNumberText(text.size(), text.data()).floatValue;
}

std::int32_t ObjToken::integer() const {
    return parseNumberText(text.size(), text.data()).integer;
}

// Appends the digits and answers the first character that is not one. That character is already
// consumed, so the caller has to use it or put it back.
int ObjTokenizer::skipDigits(std::string& text) {
    int c = text_.getChar();
    while (isDigit(c)) {
        text.push_back(char(c));
        c = text_.getChar();
    }
    return c;
}

// [-]x digits [. digits] [(E|e) [+|-] digits]; the character after the '-' is taken whatever
// it is. The character after the number is left unread.
void ObjTokenizer::readNumber(int first, ObjToken& token) {
    // The kind starts as integer and turns real at a point or an exponent: "12" is an integer,
    // while "1.5" and "2e3" are real, the latter with the text "2E3".
    token.kind = OBJ_TOKEN_INTEGER;
    token.text.push_back(char(first));
    if (first == '-') {
        const int c = text_.getChar();
        if (c == SjisTextReader::kEnd) return;
        SjisTextReader::appendBytes(token.text, c);
    }
    int c = skipDigits(token.text);
    if (c == '.') {
        token.kind = OBJ_TOKEN_REAL;
        token.text.push_back('.');
        c = skipDigits(token.text);
    }
    if (c == 'E' || c == 'e') {
        token.kind = OBJ_TOKEN_REAL;
        token.text.push_back('E');
        c = text_.getChar();
        if (c == '+' || c == '-') {
            token.text.push_back(char(c));
            c = text_.getChar();
        }
        while (isDigit(c)) {
            token.text.push_back(char(c));
            c = text_.getChar();
        }
    }
    // In "5/2" this gives the slash back, so that readCorner receives it as the next token.
    if (c != SjisTextReader::kEnd) text_.unget(c);
}

void ObjTokenizer::next(ObjToken& token) {
    if (!pushed_.empty()) {
        token = std::move(pushed_.back());
        pushed_.pop_back();
        return;
    }
    token.text.clear();
    for (;;) {
        int c = text_.getChar();
        while (c == ' ' || c == '\t' || c == 0) c = text_.getChar();
        if (c == '#') {
            // Nothing is pushed back at this point, so skipLine reads characters up to and
            // including the line end. The token for that line end is therefore made here.
            skipLine();
            // The end of a comment line is an end of line unless the data ended first.
            token.kind = OBJ_TOKEN_END_OF_LINE;
            const int after = text_.getChar();
            if (after == SjisTextReader::kEnd)
                token.kind = OBJ_TOKEN_END;
            else
                text_.unget(after);
            return;
        }
        if (c == '\n') return void(token.kind = OBJ_TOKEN_END_OF_LINE);
        if (c == '/') return void(token.kind = OBJ_TOKEN_SLASH);
        if (c == SjisTextReader::kEnd) return void(token.kind = OBJ_TOKEN_END);
        if (c == '-' || isDigit(c)) return readNumber(c, token);
        if (isLetter(c) || c == '_') {
            token.kind = OBJ_TOKEN_WORD;
            while (isWordChar(c)) {
                token.text.push_back(char(c));
                c = text_.getChar();
            }
            if (c != SjisTextReader::kEnd) text_.unget(c);
            return;
        }
        // Anything else, CR included, is no token.
    }
}

std::string ObjTokenizer::restOfLine() {
    std::string line;
    int c = text_.getChar();
    while (c == ' ' || c == '\t') c = text_.getChar();
    // The line end stays unread and next reports it, except that a CR is passed over and the LF
    // after it counts.
    while (c != SjisTextReader::kEnd && c != '\n' && c != '\r') {
        SjisTextReader::appendBytes(line, c);
        c = text_.getChar();
    }
    if (c != SjisTextReader::kEnd) text_.unget(c);
    while (!line.empty() && (line.back() == ' ' || line.back() == '\t')) line.pop_back();
    return line;
}

void ObjTokenizer::skipLine() {
    bool atEnd = false;
    for (const ObjToken& token : pushed_) {
        // In "f 1 2 3" the attempt at a fourth corner reads the line end and pushes it back.
        // Without this check the skip would swallow the whole following line.
        atEnd = atEnd || token.kind == OBJ_TOKEN_END_OF_LINE || token.kind == OBJ_TOKEN_END;
    }
    pushed_.clear();
    if (atEnd) return;  // the line's end was read already
    int c = text_.getChar();
    while (c != SjisTextReader::kEnd && c != '\n' && c != '\r') c = text_.getChar();
    // CR LF counts as one line end; after a lone CR the next character belongs to the new line and
    // is put back.
    if (c == '\r') {
        const int after = text_.getChar();
        if (after != '\n' && after != SjisTextReader::kEnd) text_.unget(after);
    }
}

// "v 1 2" gives 1, 2 and 0: values missing at the line end become 0, and the end token is pushed
// back for the caller. A token that is no number uses up its place and leaves that value as it
// was.
void ObjTokenizer::readNumbers(float* values, int count) {
    ObjToken token;
    for (int i = 0; i < count; ++i) {
        next(token);
        if (token.kind == OBJ_TOKEN_END_OF_LINE || token.kind == OBJ_TOKEN_END) {
            pushBack(token);
            for (; i < count; ++i) values[i] = 0.0f;
            return;
        }
        if (token.isNumber()) values[i] = token.number();
    }
}
