// A document tree for the data tools and the tests: what the rson binary writer and the memory
// file system packer write. The engine reads these documents through RsonValue.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

// Declared ahead since the two types contain each other: std::vector may hold the still incomplete
// PackMember, provided that it is complete before the vector is used, so the function bodies come
// after both types.
struct PackMember;

// kind alone tells which field holds the value; the factories set it and at most one other field,
// leaving the rest at their defaults.
struct PackValue {
    enum Kind { Null, Bool, Int, Float, String, Binary, Array, Table };

    Kind kind = Null;
    bool boolean = false;
    std::int32_t integer = 0;
    float real = 0.0f;
    std::u16string text;
    std::vector<std::uint8_t> bytes;
    std::vector<PackValue> elements;
    std::vector<PackMember> members;  // keys unique, any order

    static PackValue ofBool(bool value);
    static PackValue ofInt(std::int32_t value);
    static PackValue ofFloat(float value);
    static PackValue ofString(std::u16string value);
    static PackValue ofBinary(std::vector<std::uint8_t> value);
    static PackValue array();
    static PackValue table();

    PackValue& add(PackValue value);
    PackValue& set(std::u16string key, PackValue value);
};

struct PackMember {
    std::u16string key;
    PackValue value;
};

inline PackValue PackValue::ofBool(bool value) {
    PackValue v;
    v.kind = Bool;
    v.boolean = value;
    return v;
}
inline PackValue PackValue::ofInt(std::int32_t value) {
    PackValue v;
    v.kind = Int;
    v.integer = value;
    return v;
}
inline PackValue PackValue::ofFloat(float value) {
    PackValue v;
    v.kind = Float;
    v.real = value;
    return v;
}
inline PackValue PackValue::ofString(std::u16string value) {
    PackValue v;
    v.kind = String;
    v.text = std::move(value);
    return v;
}
inline PackValue PackValue::ofBinary(std::vector<std::uint8_t> value) {
    PackValue v;
    v.kind = Binary;
    v.bytes = std::move(value);
    return v;
}
inline PackValue PackValue::array() {
    PackValue v;
    v.kind = Array;
    return v;
}
inline PackValue PackValue::table() {
    PackValue v;
    v.kind = Table;
    return v;
}
// Appends without looking at kind, so it belongs on a value made by array(); the returned
// reference allows chained calls.
inline PackValue& PackValue::add(PackValue value) {
    elements.push_back(std::move(value));
    return *this;
}
// Appends without searching for the key, so a second set of the same key leaves two members;
// keeping keys unique is up to the caller.
inline PackValue& PackValue::set(std::u16string key, PackValue value) {
    members.push_back({std::move(key), std::move(value)});
    return *this;
}
