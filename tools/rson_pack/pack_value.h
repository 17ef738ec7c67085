// A document tree for the data tools and the tests: what the rson binary writer and the memory
// file system packer write. The engine reads these documents through RsonValue.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

struct PackValue {
    enum Kind { Null, Bool, Int, Float, String, Binary, Array, Table };

    Kind kind = Null;
    bool boolean = false;
    std::int32_t integer = 0;
    float real = 0.0f;
    std::u16string text;
    std::vector<std::uint8_t> bytes;
    std::vector<PackValue> elements;
    std::vector<std::pair<std::u16string, PackValue>> members;  // keys unique, any order

    static PackValue ofBool(bool value) { PackValue v; v.kind = Bool; v.boolean = value; return v; }
    static PackValue ofInt(std::int32_t value) { PackValue v; v.kind = Int; v.integer = value; return v; }
    static PackValue ofFloat(float value) { PackValue v; v.kind = Float; v.real = value; return v; }
    static PackValue ofString(std::u16string value) { PackValue v; v.kind = String; v.text = std::move(value); return v; }
    static PackValue ofBinary(std::vector<std::uint8_t> value) { PackValue v; v.kind = Binary; v.bytes = std::move(value); return v; }
    static PackValue array() { PackValue v; v.kind = Array; return v; }
    static PackValue table() { PackValue v; v.kind = Table; return v; }

    PackValue& add(PackValue value) { elements.push_back(std::move(value)); return *this; }
    PackValue& set(std::u16string key, PackValue value) {
        members.emplace_back(std::move(key), std::move(value));
        return *this;
    }
};
