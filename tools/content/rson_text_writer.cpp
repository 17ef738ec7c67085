/*
 * Turns a PackValue tree into a single line of JSON text in one depth-first walk. The recursive
 * write appends to one shared string, and both string values and table keys pass through
 * writeString, which escapes them and converts UTF-16 to UTF-8. Table members keep the order of
 * the tree, unlike in the binary form, where they are sorted by hash.
 */
#include "tools/content/rson_text_writer.h"

#include <cstdio>

namespace {

// Lead byte first, then six bits per following byte: U+00E9 becomes C3 A9.
void appendUtf8(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out += char(cp);
    } else if (cp < 0x800) {
        out += char(0xC0 | cp >> 6);
        out += char(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += char(0xE0 | cp >> 12);
        out += char(0x80 | ((cp >> 6) & 0x3F));
        out += char(0x80 | (cp & 0x3F));
    } else {
        out += char(0xF0 | cp >> 18);
        out += char(0x80 | ((cp >> 12) & 0x3F));
        out += char(0x80 | ((cp >> 6) & 0x3F));
        out += char(0x80 | (cp & 0x3F));
    }
}

void writeString(std::string& out, const std::u16string& text) {
    out += '"';
    for (std::size_t i = 0; i < text.size(); ++i) {
        char32_t cp = text[i];
        if (cp >= 0xD800 && cp < 0xDC00 && i + 1 < text.size()) {
            cp = 0x10000 + ((cp - 0xD800) << 10) + (text[++i] - 0xDC00);
        }
        if (cp == '"' || cp == '\\') {
            out += '\\';
            out += char(cp);
        } else if (cp < 0x20) {
            char escape[8];
            std::snprintf(escape, sizeof escape, "\\u%04x", unsigned(cp));
            out += escape;
        } else {
            appendUtf8(out, cp);
        }
    }
    out += '"';
}

void write(std::string& out, const PackValue& v) {
    switch (v.kind) {
        case PackValue::Null:
            out += "null";
            break;
        case PackValue::Bool:
            out += v.boolean ? "true" : "false";
            break;
        case PackValue::Int:
            out += std::to_string(v.integer);
            break;
        case PackValue::Float: {
            char number[32];
            // Nine significant digits are enough to read back the same finite float; 0.1f is
            // written as 0.100000001.
            std::snprintf(number, sizeof number, "%.9g", double(v.real));
            out += number;
            break;
        }
        case PackValue::String:
            writeString(out, v.text);
            break;
        case PackValue::Binary:
            out += "null";
            break;  // text documents carry no binary data
        case PackValue::Array:
            out += '[';
            for (std::size_t i = 0; i < v.elements.size(); ++i) {
                // The comma goes before each element but the first, so an empty array comes out as
                // [].
                if (i) out += ',';
                write(out, v.elements[i]);
            }
            out += ']';
            break;
        case PackValue::Table:
            out += '{';
            for (std::size_t i = 0; i < v.members.size(); ++i) {
                if (i) out += ',';
                writeString(out, v.members[i].key);
                out += ':';
                write(out, v.members[i].value);
            }
            out += '}';
            break;
    }
}

}  // namespace

std::string writeRsonText(const PackValue& root) {
    std::string out;
    write(out, root);
    out += '\n';
    return out;
}
