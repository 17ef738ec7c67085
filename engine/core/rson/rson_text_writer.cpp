/*
 * Serialises a tree of rson values to wide text and, when asked, to encoded bytes in a new memory
 * block. A recursive writer appends everything to one string; each nested call gets the indent
 * level, which also bounds the nesting. The block form encodes the text of the document form,
 * which puts the header before the root and a newline after it.
 */
#include "engine/core/rson/rson_text_writer.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <utility>
#include <vector>

#include "engine/core/codec/base64.h"
#include "engine/core/codec/compressed_block.h"
#include "engine/core/memory/heap.h"
#include "engine/core/text/json_escape.h"
#include "engine/core/text/text_encoding.h"

namespace {

constexpr std::uint32_t kInlineScalars = 8;
constexpr std::u16string_view kApplicationTitle = u"Ambrelle";

// Relies on the order of the kinds: null, bool, int and float come no later than RSON_FLOAT, the
// other kinds after it.
bool isScalar(const RsonValue& v) {
    return v.kind() <= RSON_FLOAT;
}

struct TextWriter {
    std::u16string& out;
    // Only a view: the caller's newline characters must outlive the writer.
    std::u16string_view newline;
    bool compress;
    bool commaAfterLast;

    // The level must not be negative, since it is converted to an unsigned count of tabs.
    void indent(int level) { out.append(std::size_t(level), u'\t'); }

    void write(int level, const RsonValue& v, bool bracketOnNewLine) {
        switch (v.kind()) {
            case RSON_NULL:
            case RSON_BOOL:
            case RSON_INT:
            case RSON_FLOAT:
                out += v.toString();
                return;
            case RSON_STRING:
                out += u'"';
                out += jsonEscapeString(v.stringChars());
                out += u'"';
                return;
            case RSON_BINARY:
                writeBinary(v.binaryBlock());
                return;
            case RSON_ARRAY:
                // A document's root has level 0 here but depth 1 in the text parser, so the
                // containers replaced by null from this level on are those the parser would reject
                // as nested too deeply. The check also ends the recursion.
                if (level >= kRsonMaxDepth)
                    out += u"null";
                else
                    writeArray(level, v, bracketOnNewLine);
                return;
            case RSON_TABLE:
                if (level >= kRsonMaxDepth)
                    out += u"null";
                else
                    writeTable(level, v, bracketOnNewLine);
                return;
            default:
                return;
        }
    }

    void writeBinary(const RRef<RMemBlock>& data) {
        const std::uint8_t* bytes = data ? data->data() : nullptr;
        const std::size_t size = data ? data->size() : 0;
        out += u"{\"$binary\":\"";
        RRef<RMemBlock> packed = compress && size ? rzCompress(size, bytes) : nullptr;
        // The five are the extra characters of "/cmpz" in the tag. 100 bytes packed to 94 are
        // stored compressed (100 > 99); packed to 95 they stay plain. Empty data and a null result
        // from rzCompress take the plain branch too.
        if (packed && size > packed->size() + 5) {
            out += u"base64/cmpz;";
            out += base64Encode(packed->data(), packed->size());
        } else {
            out += u"base64;";
            out += base64Encode(bytes, size);
        }
        out += u"\"}";
    }

    // Up to eight null, bool, int or float elements from index on.
    static std::uint32_t scalarRun(const RsonValue& array, std::uint32_t index,
                                   std::uint32_t count) {
        // Stays 0 when the element at index is itself no scalar.
        std::uint32_t run = 0;
        while (run < kInlineScalars && index + run < count &&
               isScalar(array.elementAt(index + run)))
            ++run;
        return run;
    }

    void writeArray(int level, const RsonValue& v, bool bracketOnNewLine) {
        const std::uint32_t count = v.arraySize();
        if (count == 0) {
            out += u"[]";
            return;
        }
        // One to eight scalars and nothing else fit on one line: 1 and 2 give "[ 1, 2 ]".
        // bracketOnNewLine has no effect on this form or on "[]".
        if (count <= kInlineScalars && scalarRun(v, 0, count) == count) {
            out += u"[ ";
            for (std::uint32_t i = 0; i < count; ++i) {
                write(level, v.elementAt(i), false);
                if (i + 1 < count || commaAfterLast) out += u", ";
            }
            out += u" ]";
            return;
        }
        open(level, u'[', bracketOnNewLine);
        for (std::uint32_t i = 0; i < count;) {
            const std::uint32_t run = scalarRun(v, i, count);
            indent(level + 1);
            // Ten ints become a row of eight and a row of two; with nine, the last has a run of 1
            // and goes through the branch below, as do strings, binary data and containers. Either
            // branch advances i by at least one.
            if (run >= 2) {
                for (std::uint32_t k = 0; k < run; ++k) {
                    if (k) out += u", ";
                    write(level + 1, v.elementAt(i + k), false);
                }
                i += run;
                if (i < count || commaAfterLast) out += u", ";
            } else {
                write(level + 1, v.elementAt(i), false);
                ++i;
                if (i < count || commaAfterLast) out += u',';
            }
            out += newline;
        }
        indent(level);
        out += u']';
    }

    void writeTable(int level, const RsonValue& v, bool bracketOnNewLine) {
        std::vector<std::pair<std::u16string, RsonValue>> members;
        members.reserve(v.tableSize());
        for (auto it = v.tableBegin(), end = v.tableEnd(); it.differs(end); it.next())
            members.emplace_back(it.key(), it.value());
        // Views are sorted here by UTF-16 code unit, members with equal keys keeping their order;
        // other tables are written in the order their iterator gives.
        if (v.isView())
            std::stable_sort(members.begin(), members.end(),
                             [](const auto& a, const auto& b) { return a.first < b.first; });
        open(level, u'{', bracketOnNewLine);
        for (std::size_t i = 0; i < members.size(); ++i) {
            indent(level + 1);
            out += u'"';
            out += jsonEscapeString(members[i].first);
            out += u"\": ";
            // A nested table or multi-line array therefore opens on the line below its key,
            // indented like the key.
            write(level + 1, members[i].second, true);
            if (i + 1 < members.size() || commaAfterLast) out += u',';
            out += newline;
        }
        indent(level);
        out += u'}';
    }

    // Without bracketOnNewLine the bracket goes where the text stands, so the caller has already
    // written any indent.
    void open(int level, char16_t bracket, bool bracketOnNewLine) {
        if (bracketOnNewLine) {
            out += newline;
            indent(level);
        }
        out += bracket;
        out += newline;
    }
};

}  // namespace

// The level indents the nested lines and the closing bracket, not the start of the text unless
// bracketOnNewLine is set. It counts towards the depth limit as well.
std::u16string rsonWriteText(int level, const RsonValue& value, std::u16string_view newline,
                             bool bracketOnNewLine, bool compressBinaries, bool commaAfterLast) {
    std::u16string out;
    TextWriter{out, newline, compressBinaries, commaAfterLast}.write(level, value,
                                                                     bracketOnNewLine);
    return out;
}

std::u16string rsonWriteDocument(const RsonValue& root, std::u16string_view newline,
                                 bool withHeader, std::optional<std::u16string_view> header,
                                 bool compressBinaries) {
    std::u16string out;
    if (withHeader) {
        if (header) {
            // Taken as it is: a header has to bring its own comment marks for the parser to skip
            // it. An empty one leaves out the newline too.
            out = *header;
        } else {
            out = u"//このJSONデータは \"";
            out += kApplicationTitle;
            out += u"\" によって自動生成されました";
        }
        if (!out.empty()) out += newline;
    }
    // withHeader doubles as commaAfterLast, so a document without a header has no trailing commas
    // either.
    TextWriter{out, newline, compressBinaries, withHeader}.write(0, root, false);
    out += newline;
    return out;
}

RRef<RMemBlock> rsonWriteTextBlock(const RsonValue& root, std::uint32_t encoding,
                                   std::u16string_view newline, bool withHeader,
                                   std::optional<std::u16string_view> header, bool compressBinaries,
                                   bool withByteOrderMark) {
    const std::u16string text =
        rsonWriteDocument(root, newline, withHeader, header, compressBinaries);
    // A parameter named as in the header would hide the function byteOrderMark called here.
    std::string bytes = withByteOrderMark ? byteOrderMark(encoding) : std::string();
    std::string encoded;
    encodeWide(encoded, text.data(), text.size(), encoding);
    bytes += encoded;
    RRef<RMemBlock> block = RMemBlock_heap::create(bytes.size(), 4, HEAP_MAIN);
    if (block && !bytes.empty()) std::memcpy(block->data(), bytes.data(), bytes.size());
    return block;
}
