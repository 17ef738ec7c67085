/*
 * Expands printf-style formats for wide and narrow text with one template, Formatter. Its run
 * copies plain text and hands each % to parseSpec, which fills a Spec; emit then picks the
 * function that takes the next argument and writes the field. Numbers are printed by snprintf from
 * a rebuilt layout, while characters and strings are converted to the output's encoding and padded
 * here. The arguments are read through a cursor that only moves forward, so '*' widths, '*'
 * precisions and values must be fetched in the order the format names them.
 */
#include "engine/core/text/string_format.h"

#include <algorithm>
#include <cstdio>

#include "engine/core/text/text_encoding.h"

namespace {

// Widths and precisions past this cannot show in a result of kFormatMaxChars.
constexpr int kMaxFieldWidth = int(kFormatMaxChars);

// One parsed conversion. A width or precision of -1 means none was given; a width is not stored
// negative otherwise, since parseSpec turns a negative '*' into the '-' flag.
struct Spec {
    std::string flags;
    int width = -1;
    int precision = -1;
    int lengthBits = 32;  // integer width the length letters select
    char conversion = 0;
};

template <class CharT>
class Formatter {
public:
    // Holds a view of the format and pointers into the caller's argument list, so both must
    // outlive the run. An object serves for one run, which moves the output away and uses up the
    // arguments.
    Formatter(std::basic_string_view<CharT> format, std::initializer_list<RFormatArg> args)
        : format_(format), args_(args.begin()), argsEnd_(args.end()) {}

    std::basic_string<CharT> run() {
        std::size_t i = 0;
        while (i < format_.size() && !full()) {
            const CharT c = format_[i];
            if (c != '%') {
                out_ += c;
                ++i;
                continue;
            }
            const std::size_t start = i;
            Spec spec;
            if (!parseSpec(i, spec)) {
                // A sequence that is no valid conversion is shown as it was written: %5y comes out
                // as %5y, and a % at the end of the format as %.
                appendText(format_.substr(start, i - start));
                continue;
            }
            emit(spec);
        }
        // The length is tested only between fields, so the last one can run past the limit and is
        // cut here.
        if (out_.size() > kFormatMaxChars) out_.resize(kFormatMaxChars);
        return std::move(out_);
    }

private:
    bool full() const { return out_.size() >= kFormatMaxChars; }

    const RFormatArg* nextArg() { return args_ != argsEnd_ ? args_++ : nullptr; }
    std::int64_t nextInteger() {
        const RFormatArg* arg = nextArg();
        if (!arg) return 0;
        if (arg->kind != RFormatArg::Kind::Real) return arg->integer;
        // Converting a real outside the range of int64_t is undefined in C++, so the limits lie
        // just inside 2^63, about 9.22e18; a value beyond them gives 0.
        const bool fits = arg->real > -9.2e18 && arg->real < 9.2e18;  // false for NaN
        return fits ? std::int64_t(arg->real) : 0;
    }

    // Reads "%[flags][width][.precision][length]conversion" from i; false when it is not one.
    bool parseSpec(std::size_t& i, Spec& spec) {
        // Reads past the end give 0, which matches none of the characters tested below, so the
        // look-ahead needs no bounds checks.
        auto at = [&](std::size_t k) -> CharT { return k < format_.size() ? format_[k] : 0; };
        ++i;
        for (CharT c; (c = at(i)) == '-' || c == '+' || c == ' ' || c == '#' || c == '0'; ++i)
            spec.flags += char(c);
        int number;
        if (readNumber(i, at, number)) {
            if (number < 0) {  // a negative '*' width means left-aligned
                spec.flags += '-';
                number = -number;
            }
            spec.width = number;
        }
        if (at(i) == '.') {
            ++i;
            spec.precision = 0;
            if (readNumber(i, at, number)) spec.precision = number < 0 ? -1 : number;
        }
        // A single l, I32 and L are skipped and leave the default of 32 bits.
        if (at(i) == 'h') {
            ++i;
            spec.lengthBits = at(i) == 'h' ? (++i, 8) : 16;
        } else if (at(i) == 'l') {
            ++i;
            if (at(i) == 'l') ++i, spec.lengthBits = 64;
        } else if (at(i) == 'I' && at(i + 1) == '6' && at(i + 2) == '4') {
            i += 3, spec.lengthBits = 64;
        } else if (at(i) == 'I' && at(i + 1) == '3' && at(i + 2) == '2') {
            i += 3;
        } else if (at(i) == 'z' || at(i) == 'j' || at(i) == 't') {
            ++i, spec.lengthBits = 64;
        } else if (at(i) == 'L') {
            ++i;
        }
        const CharT conversion = at(i);
        if (conversion == 0 || conversion > 127) return false;
        ++i;
        spec.conversion = char(conversion);
        return std::string_view("diuoxXcsSfFeEgGaAp%").find(spec.conversion) !=
               std::string_view::npos;
    }

    // Digits or '*' (the next argument), at most kMaxFieldWidth either way; false when there is
    // neither.
    template <class At>
    bool readNumber(std::size_t& i, At at, int& value) {
        if (at(i) == '*') {
            ++i;
            value = int(std::clamp<std::int64_t>(nextInteger(), -kMaxFieldWidth, kMaxFieldWidth));
            return true;
        }
        if (at(i) < '0' || at(i) > '9') return false;
        value = 0;
        // Capping at every digit keeps the product at 2047 * 10 + 9 or less, so a long run of
        // digits cannot overflow the int.
        for (; at(i) >= '0' && at(i) <= '9'; ++i)
            value = std::min(value * 10 + int(at(i) - '0'), kMaxFieldWidth);
        return true;
    }

    void emit(const Spec& spec) {
        switch (spec.conversion) {
            case '%':
                out_ += CharT('%');
                return;
            case 'c':
                return emitCharacter(spec, char32_t(std::uint32_t(nextInteger())));
            case 's':
            case 'S':
                return emitString(spec);
            case 'p':
                return emitPointer(spec);
            case 'f':
            case 'F':
            case 'e':
            case 'E':
            case 'g':
            case 'G':
            case 'a':
            case 'A':
                return emitReal(spec);
            default:
                return emitInteger(spec);
        }
    }

    void emitInteger(const Spec& spec) {
        const std::int64_t value = nextInteger();
        const bool isSigned = spec.conversion == 'd' || spec.conversion == 'i';
        // The integer is passed to snprintf as a long long whatever the format said. The length
        // letters act only through the casts below, which keep the low bits: 300 under %hhd shows
        // 44, and -1 under %u shows 4294967295.
        const std::string layout = printfLayout(spec, "ll");
        char buffer[kMaxFieldWidth + 32];
        int length;
        if (isSigned) {
            long long shown = value;
            if (spec.lengthBits == 8) shown = std::int8_t(value);
            if (spec.lengthBits == 16) shown = std::int16_t(value);
            if (spec.lengthBits == 32) shown = std::int32_t(value);
            length = std::snprintf(buffer, sizeof buffer, layout.c_str(), shown);
        } else {
            unsigned long long shown = std::uint64_t(value);
            if (spec.lengthBits == 8) shown = std::uint8_t(value);
            if (spec.lengthBits == 16) shown = std::uint16_t(value);
            if (spec.lengthBits == 32) shown = std::uint32_t(value);
            length = std::snprintf(buffer, sizeof buffer, layout.c_str(), shown);
        }
        appendBytes(buffer, length);
    }

    void emitReal(const Spec& spec) {
        const RFormatArg* arg = nextArg();
        double value = 0;
        if (arg) value = arg->kind == RFormatArg::Kind::Real ? arg->real : double(arg->integer);
        char buffer[2 * kMaxFieldWidth + 400];  // 309 integer digits at most, then the fraction
        const int length =
            std::snprintf(buffer, sizeof buffer, printfLayout(spec, "").c_str(), value);
        appendBytes(buffer, length);
    }

    // Prints the address through emitInteger as upper-case hexadecimal, by default filled with
    // zeros to two digits per byte of a pointer: on a 64-bit platform 0x1F gives 000000000000001F.
    void emitPointer(const Spec& spec) {
        Spec hex = spec;
        hex.conversion = 'X';
        if (hex.precision < 0) hex.precision = int(2 * sizeof(void*));
        hex.lengthBits = 64;
        emitInteger(hex);
    }

    void emitCharacter(const Spec& spec, char32_t c) {
        std::basic_string<CharT> text;
        if constexpr (sizeof(CharT) == 2) {
            text = c < 0x10000 ? std::u16string(1, char16_t(c)) : std::u16string(u"?");
        } else {
            const char16_t unit = char16_t(c);
            // From 0x80 up a single byte is not valid UTF-8 by itself, so the unit is encoded:
            // 0xE9 becomes C3 A9.
            text = c < 0x80 ? std::string(1, char(c)) : wideToUtf8({&unit, 1});
        }
        pad(spec, text);
    }

    void emitString(const Spec& spec) {
        const RFormatArg* arg = nextArg();
        std::basic_string<CharT> text;
        if (arg && arg->kind == RFormatArg::Kind::Narrow) {
            if constexpr (sizeof(CharT) == 2)
                text = utf8ToWide(arg->narrow);
            else
                text = arg->narrow;
        } else if (arg && arg->kind == RFormatArg::Kind::Wide) {
            if constexpr (sizeof(CharT) == 2)
                text = arg->wide;
            else
                text = wideToUtf8(arg->wide);
        }
        // The cut follows the conversion, so the precision counts units of the output string, not
        // of the argument. A missing or numeric argument has left text empty, and only the padding
        // remains.
        if (spec.precision >= 0 && text.size() > std::size_t(spec.precision))
            text.resize(spec.precision);
        pad(spec, text);
    }

    void pad(const Spec& spec, const std::basic_string<CharT>& text) {
        const std::size_t width = spec.width > 0 ? std::size_t(spec.width) : 0;
        const std::size_t fill = width > text.size() ? width - text.size() : 0;
        const bool left = spec.flags.find('-') != std::string::npos;
        if (!left) out_.append(fill, CharT(' '));
        out_ += text;
        if (left) out_.append(fill, CharT(' '));
    }

    // The narrow printf layout, with the given C length letters.
    static std::string printfLayout(const Spec& spec, const char* length) {
        // The width and precision are written out as numbers, so a '*' is already resolved and the
        // value is the only argument snprintf needs: %-*hX with a width of 8 gives %-8llX.
        std::string layout = "%";
        layout += spec.flags;
        if (spec.width >= 0) layout += std::to_string(spec.width);
        if (spec.precision >= 0) {
            layout += '.';
            layout += std::to_string(spec.precision);
        }
        layout += length;
        layout += spec.conversion;
        return layout;
    }

    // snprintf's output (ASCII); length is what it would have written.
    void appendBytes(const char* bytes, int length) {
        // A length beyond the buffer stops at the terminating null, and a negative one, snprintf's
        // sign of failure, appends nothing.
        for (int k = 0; k < length && bytes[k]; ++k) out_ += CharT(bytes[k]);
    }

    void appendText(std::basic_string_view<CharT> text) { out_ += text; }

    std::basic_string_view<CharT> format_;
    const RFormatArg* args_;
    const RFormatArg* argsEnd_;
    std::basic_string<CharT> out_;
};

}  // namespace

std::u16string formatWStringArgs(std::u16string_view format,
                                 std::initializer_list<RFormatArg> args) {
    return Formatter<char16_t>(format, args).run();
}

std::string formatStringArgs(std::string_view format, std::initializer_list<RFormatArg> args) {
    return Formatter<char>(format, args).run();
}

std::u16string widenCString(const char* text) {
    return text ? widenString(text) : std::u16string();
}

std::u16string widenString(std::string_view text) {
    std::u16string wide(text.size(), u'\0');
    // Where char is signed, the step through uint8_t keeps 0xE9 at U+00E9; a direct cast would
    // extend the sign and give 0xFFE9.
    std::transform(text.begin(), text.end(), wide.begin(),
                   [](char c) { return char16_t(std::uint8_t(c)); });
    return wide;
}

std::string wideToAscii(std::u16string_view text) {
    std::string ascii(text.size(), '\0');
    std::transform(text.begin(), text.end(), ascii.begin(),
                   [](char16_t c) { return c <= 127 ? char(c) : '?'; });
    return ascii;
}

std::u16string toLowerW(std::u16string_view text) {
    std::u16string lower(text);
    for (char16_t& c : lower)
        if (c >= u'A' && c <= u'Z') c = char16_t(c + (u'a' - u'A'));
    return lower;
}

int compareWChar(char16_t a, char16_t b) {
    return a < b ? -1 : a > b ? 1 : 0;
}
