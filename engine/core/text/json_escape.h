// Escaping of wide text for use between double quotes in rson and JSON documents. Pure
// functions; any thread may call.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// \b \t \n \f \r, \" and \\ for those characters; "\uXXXX" (upper-case hexadecimal) for the
// units 0x00-0x07, 0x0B, 0x0E-0x1F, 0x7F-0xA0 and 0xAD; every other unit, '/' included, as it is.
std::u16string jsonEscape(const char16_t* units, std::size_t count);
std::u16string jsonEscapeString(std::u16string_view text);
