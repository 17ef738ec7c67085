// printf-style formatting into wide (UTF-16) and narrow strings, and character widening.
// Arguments are type-safe: each is captured with its real type, so %s and %ls accept narrow and
// wide strings alike (narrow ones are read as UTF-8), %c and %lc any character or integer, and a
// missing argument formats as 0 or an empty string. Supported: flags "-+ #0", width and
// precision (also '*'), the length letters hh h l ll L z j t I64 (l is 32-bit, as in the data
// the engine was made for), and the conversions d i u o x X c s S f F e E g G a A p %.
// Results hold at most kFormatMaxChars characters; the rest is cut. Any thread may call.
#pragma once

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <type_traits>

inline constexpr std::size_t kFormatMaxChars = 2047;

// One argument of a format, captured by value or, for strings, by view (valid for the call).
class RFormatArg {
public:
    enum class Kind { Signed, Unsigned, Real, Narrow, Wide, Pointer };

    template <class T>
    requires(std::is_integral_v<T> || std::is_enum_v<T>) RFormatArg(T value) {
        if constexpr (std::is_enum_v<T>) {
            *this = RFormatArg(std::underlying_type_t<T>(value));
        } else if constexpr (std::is_signed_v<T>) {
            kind = Kind::Signed, integer = std::int64_t(value);
        } else {
            kind = Kind::Unsigned, integer = std::int64_t(std::uint64_t(value));
        }
    }
    RFormatArg(double value) : kind(Kind::Real), real(value) {}
    RFormatArg(const char* text)
        : kind(Kind::Narrow), narrow(text ? std::string_view(text) : "(null)") {}
    RFormatArg(std::string_view text) : kind(Kind::Narrow), narrow(text) {}
    RFormatArg(const std::string& text) : kind(Kind::Narrow), narrow(text) {}
    RFormatArg(const char16_t* text)
        : kind(Kind::Wide), wide(text ? std::u16string_view(text) : u"(null)") {}
    RFormatArg(std::u16string_view text) : kind(Kind::Wide), wide(text) {}
    RFormatArg(const std::u16string& text) : kind(Kind::Wide), wide(text) {}
    RFormatArg(const void* pointer)
        : kind(Kind::Pointer), integer(std::int64_t(reinterpret_cast<std::uintptr_t>(pointer))) {}

    Kind kind = Kind::Signed;
    std::int64_t integer = 0;
    double real = 0;
    std::string_view narrow;
    std::u16string_view wide;
};

std::u16string formatWStringArgs(std::u16string_view format,
                                 std::initializer_list<RFormatArg> args);
std::string formatStringArgs(std::string_view format, std::initializer_list<RFormatArg> args);

// formatWString(u"%ls: %d", name, 5)
template <class... Args>
std::u16string formatWString(std::u16string_view format, const Args&... args) {
    return formatWStringArgs(format, {RFormatArg(args)...});
}
template <class... Args>
std::string formatString(std::string_view format, const Args&... args) {
    return formatStringArgs(format, {RFormatArg(args)...});
}

// One unit per byte; callers pass ASCII (a byte of 0x80 or more becomes U+0080-U+00FF).
std::u16string widenCString(const char* text);
std::u16string widenString(std::string_view text);
// One byte per unit: units up to 127 are kept, every other becomes '?'.
std::string wideToAscii(std::u16string_view text);
// Three-way comparison of two UTF-16 units: -1, 0 or 1.
int compareWChar(char16_t a, char16_t b);
// A copy with A-Z in lower case; every other unit unchanged.
std::u16string toLowerW(std::u16string_view text);
