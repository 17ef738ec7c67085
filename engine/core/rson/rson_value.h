// RsonValue: one value of an rson document (null, bool, int, float, string, binary, array,
// table), read from the text form, the binary form or built by code.
//
// Owned values keep strings, binary data, arrays and tables in a shared body: copies share it
// (setMember on a copy changes every copy) and clone() makes an independent deep copy. Views
// come from binary documents: they point at a node inside the document block and hold the
// block, so they stay valid after the caller drops its own reference to it.
//
// Not synchronised: a value and every copy sharing its body belong to one thread at a time.
// Views of one document may live on several threads (the document is never changed).
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "engine/core/memory/mem_block.h"

enum RsonTag : std::uint32_t {
    RSON_NULL = 0,
    RSON_BOOL = 1,
    RSON_INT = 2,
    RSON_FLOAT = 3,
    RSON_STRING = 4,
    RSON_BINARY = 5,
    RSON_ARRAY = 6,
    RSON_TABLE = 7,
};

// Deepest nesting that the parser accepts and that clone, equals and the text writer follow.
constexpr int kRsonMaxDepth = 512;

class RsonArrayIterator;
class RsonTableIterator;
struct RsonBody;
struct RsonMember;

class RsonValue {
public:
    RsonValue() = default;
    RsonValue(const RsonValue& other);
    RsonValue(RsonValue&& other) noexcept
        : tag_(other.tag_), payload_(other.payload_), ref_(other.ref_) {
        other.tag_ = RSON_NULL;  // the moved-from value owns nothing: its other fields are dead
    }
    RsonValue& operator=(const RsonValue& other);
    RsonValue& operator=(RsonValue&& other) noexcept {
        if (this == &other || ownsSomething()) return moveAssignReleasing(other);
        tag_ = other.tag_;  // this value owns nothing: a plain copy of the fields
        other.tag_ = RSON_NULL;
        payload_ = other.payload_;
        ref_ = other.ref_;
        return *this;
    }
    ~RsonValue() {
        if (ownsSomething()) clear();  // scalars own nothing
    }

    static RsonValue fromBool(bool value) { return RsonValue(RSON_BOOL, Payload{.b = value}); }
    static RsonValue fromInt(std::int32_t value) {
        return RsonValue(RSON_INT, Payload{.i = value});
    }
    static RsonValue fromFloat(float value) { return RsonValue(RSON_FLOAT, Payload{.f = value}); }
    static RsonValue fromString(std::u16string_view text);
    static RsonValue fromBinary(RRef<RMemBlock> block);
    static RsonValue makeArray();
    static RsonValue makeTable();
    // An owned array of these elements, an owned table of these members (in any order; of
    // members under one key the last one is kept), each made at its final size. The values are
    // moved out of the span; a table keeps its keys in its own storage.
    static RsonValue makeArrayFrom(std::span<RsonValue> elements);
    static RsonValue makeTableFrom(std::span<RsonMember> members);
    // The value of the node at that offset of a binary document whose header has been checked;
    // null when the node does not lie whole inside the document.
    static RsonValue fromBinaryNode(const RRef<RMemBlock>& document, std::uint32_t node);
    // The same for a document the caller already holds a counted reference to.
    static RsonValue fromBinaryNode(RMemBlock& document, std::uint32_t node);

    void clear();
    void setString(std::u16string_view text);
    void setBinary(RRef<RMemBlock> block);

    RsonTag kind() const { return RsonTag(tag_ & 15); }
    bool isNull() const { return kind() == RSON_NULL || kind() > RSON_TABLE; }
    bool isArray() const { return kind() == RSON_ARRAY; }
    bool isTable() const { return kind() == RSON_TABLE; }
    bool isView() const { return (tag_ & 0x10) != 0; }

    // Converting readers: any kind, never fail, a wrong kind gives false, 0 or 0.0.
    bool toBool() const;
    std::int32_t toInt() const;
    float toFloat() const;
    std::u16string toString() const;

    // Raw readers: the caller knows the kind; another kind gives an empty or null result.
    std::u16string_view stringChars() const;
    std::size_t stringLength() const { return stringChars().size(); }
    // The data of a binary value; a view gives a sub-block of the document (null without data).
    RRef<RMemBlock> binaryBlock() const;
    std::uint32_t arraySize() const;
    std::uint32_t tableSize() const;
    // Element of an array; null at or beyond the size.
    RsonValue elementAt(std::uint32_t index) const;

    // Lookups: any kind; a null value when this is no array / table or has no such entry.
    RsonValue element(std::uint32_t index) const;
    RsonValue member(std::u16string_view key) const { return findMember(key, nullptr); }
    // A member whose stored value is missing counts as found and yields null.
    RsonValue findMember(std::u16string_view key, bool* found) const;

    // Owned tables and arrays only; a view or another kind is left unchanged.
    void setMember(std::u16string_view key, const RsonValue& value);
    void setMember(std::u16string&& key, RsonValue&& value);
    void append(const RsonValue& value);
    void append(RsonValue&& value);

    RsonArrayIterator arrayBegin() const;
    RsonTableIterator tableBegin() const;
    RsonTableIterator tableEnd() const;

    RsonValue clone() const;
    bool equals(const RsonValue& other) const;

private:
    friend class RsonArrayIterator;
    friend class RsonTableIterator;
    friend struct RsonValueAccess;

    union Payload {
        bool b;
        std::int32_t i;
        float f;
        std::uint32_t node;  // a view's node: offset from the start of the document
    };
    // What a value holds a count on: the shared body of an owned string, binary, array or
    // table, or the document a view points into. Meaningless for the other kinds.
    union Ref {
        RsonBody* body;
        RMemBlock* document;
    };

    RsonValue(std::uint32_t tag, Payload payload) : tag_(tag), payload_(payload) {}
    // Strings, binaries, arrays, tables and views; every tag from RSON_STRING up counts.
    bool ownsSomething() const { return tag_ >= RSON_STRING; }
    RsonValue& moveAssignReleasing(RsonValue& other) noexcept;
    void copyFrom(const RsonValue& other);
    RsonValue cloneAt(int depth) const;
    bool equalsAt(const RsonValue& other, int depth) const;

    // Bits 0-3 kind, bit 4 view, bits 5-31 the count of an array or table view.
    std::uint32_t tag_ = RSON_NULL;
    Payload payload_{};
    Ref ref_{};
};
static_assert(sizeof(RsonValue) == 16);

// A member as code hands it to makeTableFrom.
struct RsonMember {
    std::u16string key;
    RsonValue value;
};

class RsonArrayIterator {
public:
    RsonValue value() const;
    // Moves to the next element; callers stop after arraySize() elements.
    void next() { ++index_; }

private:
    friend class RsonValue;
    RsonValue array_;
    std::uint32_t index_ = 0;
};

// Members of an owned table in ascending key order (ordinal UTF-16 units), of a table view in
// the stored order of the document.
class RsonTableIterator {
public:
    bool differs(const RsonTableIterator& other) const;
    void next();
    std::u16string key() const;
    std::size_t keyLength() const { return key().size(); }
    RsonValue value() const;

private:
    friend class RsonValue;
    RsonValue table_;
    std::uint32_t index_ = 0;  // the member's position in key order or in stored order
};
