#include "engine/core/rson/rson_value.h"

#include <algorithm>
#include <bit>
#include <cstdio>
#include <cstring>
#include <memory>
#include <span>
#include <vector>

#include "engine/core/memory/heap.h"
#include "engine/core/rson/rson_arena_local.h"
#include "engine/core/rson/rson_binary_local.h"
#include "engine/core/rson/rson_value_local.h"
#include "engine/core/text/number_parse.h"
#include "engine/core/text/string_format.h"

// The shared part of an owned string, binary, array or table; the value's kind says which.
struct RsonBody {
    int shares = 1;
    RsonArena* arena = nullptr;  // the document's storage holding the body, if any
};

namespace {

// A body's memory: from the document's arena when there is one, else from heap 0.
void* bodyMemory(std::size_t bytes, RsonArena* arena) {
    static_assert(alignof(RsonMember) <= RsonArena::kAlignment);
    return arena ? arena->allocateHeld(bytes) : ::operator new(bytes);
}
// While a body is destroyed, the holds that it and the bodies inside it give back to one arena
// are counted here and given back in one atomic step when the outermost destruction ends.
struct PendingReleases {
    RsonArena* arena = nullptr;
    std::size_t holds = 0;
    int depth = 0;
};
thread_local PendingReleases pendingReleases;

void freeBodyMemory(void* memory, RsonArena* arena) {
    PendingReleases& pending = pendingReleases;
    if (!arena) {
        ::operator delete(memory);
    } else if (pending.depth > 0 && (pending.arena == arena || !pending.arena)) {
        pending.arena = arena;
        ++pending.holds;
    } else {
        arena->release(1);  // a body of another arena inside this one
    }
}

// One allocation: the header, then the units and a terminating 0 unit.
struct StringBody final : RsonBody {
    std::uint32_t length = 0;

    static StringBody* create(std::u16string_view text, RsonArena* arena = nullptr) {
        StringBody* body = allocate(text.size(), arena);
        if (!text.empty()) std::memcpy(body->units(), text.data(), text.size() * sizeof(char16_t));
        return body;
    }
    // Room for length units, already terminated; the caller writes the units.
    static StringBody* allocate(std::size_t length, RsonArena* arena = nullptr) {
        void* memory = bodyMemory(sizeof(StringBody) + (length + 1) * sizeof(char16_t), arena);
        auto* body = new (memory) StringBody;
        body->arena = arena;
        body->length = std::uint32_t(length);
        body->units()[length] = 0;
        return body;
    }
    static void destroy(StringBody* body) {
        RsonArena* arena = body->arena;
        body->~StringBody();
        freeBodyMemory(body, arena);
    }
    char16_t* units() { return reinterpret_cast<char16_t*>(this + 1); }
    std::u16string_view text() { return {units(), length}; }
};
static_assert(sizeof(StringBody) % alignof(char16_t) == 0);

struct BinaryBody final : RsonBody {
    RRef<RMemBlock> block;
};
// The elements of an array or the members of a table. They start in the body's own allocation,
// sized for the count known when the body is made, and move to a block of their own (doubling)
// when appending outgrows it.
template <class Item>
struct ItemBody final : RsonBody {
    Item* items;
    std::uint32_t count = 0;
    std::uint32_t capacity;

    static ItemBody* create(std::size_t capacity, RsonArena* arena = nullptr) {
        void* memory = bodyMemory(sizeof(ItemBody) + capacity * sizeof(Item), arena);
        auto* body = new (memory) ItemBody(std::uint32_t(capacity));
        body->arena = arena;
        return body;
    }
    static void destroy(ItemBody* body) {
        std::destroy_n(body->items, body->count);
        if (body->items != body->inlineItems()) ::operator delete(body->items);
        RsonArena* arena = body->arena;
        body->~ItemBody();
        freeBodyMemory(body, arena);
    }

    std::size_t size() const { return count; }
    Item* begin() { return items; }
    Item* end() { return items + count; }
    Item& operator[](std::size_t index) { return items[index]; }

    void insert(Item* at, Item&& item) {
        const std::size_t index = std::size_t(at - items);
        if (count == capacity) grow();
        if (index == count) {
            new (items + count) Item(std::move(item));
        } else {
            new (items + count) Item(std::move(items[count - 1]));
            std::move_backward(items + index, items + count - 1, items + count);
            items[index] = std::move(item);
        }
        ++count;
    }
    void push_back(Item&& item) {
        if (count == capacity) return insert(end(), std::move(item));
        new (items + count) Item(std::move(item));
        ++count;
    }

private:
    explicit ItemBody(std::uint32_t size) : items(inlineItems()), capacity(size) {}
    Item* inlineItems() { return reinterpret_cast<Item*>(this + 1); }
    void grow() {
        const std::uint32_t grown = std::max<std::uint32_t>(4, capacity * 2);
        Item* moved = static_cast<Item*>(::operator new(grown * sizeof(Item)));
        std::uninitialized_move_n(items, count, moved);
        std::destroy_n(items, count);
        if (items != inlineItems()) ::operator delete(items);
        items = moved;
        capacity = grown;
    }
};

using ArrayBody = ItemBody<RsonValue>;
static_assert(sizeof(ArrayBody) % alignof(RsonValue) == 0);

// Members in ascending ordinal order of their keys, each key once.
using TableBody = ItemBody<RsonMember>;
static_assert(sizeof(TableBody) % alignof(RsonMember) == 0);

// The first member whose key does not sort before the key.
RsonMember* lowerBound(TableBody& members, std::u16string_view key) {
    return std::lower_bound(members.begin(), members.end(), key,
                            [](const RsonMember& m, std::u16string_view k) { return m.key < k; });
}
RsonMember* findKey(TableBody& members, std::u16string_view key) {
    RsonMember* member = lowerBound(members, key);
    return member != members.end() && member->key == key ? member : nullptr;
}

void destroyBody(RsonTag kind, RsonBody* body) {
    PendingReleases& pending = pendingReleases;
    ++pending.depth;
    switch (kind) {
        case RSON_STRING:
            StringBody::destroy(static_cast<StringBody*>(body));
            break;
        case RSON_BINARY:
            delete static_cast<BinaryBody*>(body);
            break;
        case RSON_ARRAY:
            ArrayBody::destroy(static_cast<ArrayBody*>(body));
            break;
        case RSON_TABLE:
            TableBody::destroy(static_cast<TableBody*>(body));
            break;
        default:
            break;
    }
    if (--pending.depth == 0 && pending.arena) {
        RsonArena* arena = std::exchange(pending.arena, nullptr);
        arena->release(std::exchange(pending.holds, 0));
    }
}

// Sorts members by key, keeping the order of equal keys, then drops all but the last of each.
std::span<RsonMember> sortMembers(std::span<RsonMember> members) {
    auto byKey = [](const RsonMember& a, const RsonMember& b) { return a.key < b.key; };
    if (std::is_sorted(members.begin(), members.end(), byKey)) {
        // Already in order; repeated keys still need dropping below.
    } else if (members.size() <= 16) {
        for (std::size_t i = 1; i < members.size(); ++i) {  // insertion sort: stable, no allocation
            RsonMember moving = std::move(members[i]);
            std::size_t j = i;
            for (; j > 0 && moving.key < members[j - 1].key; --j)
                members[j] = std::move(members[j - 1]);
            members[j] = std::move(moving);
        }
    } else {
        std::stable_sort(members.begin(), members.end(), byKey);
    }
    std::size_t kept = 0;
    for (std::size_t i = 0; i < members.size(); ++i) {
        if (i + 1 < members.size() && members[i + 1].key == members[i].key) continue;
        if (kept != i) members[kept] = std::move(members[i]);
        ++kept;
    }
    return members.first(kept);
}

// Tables up to this size are ordered through a small array of positions.
constexpr std::size_t kMaxOrderedInPlace = 32;

// The positions of the members in ascending key order, equal keys in their given order, then
// all but the last of each key dropped; returns how many remain.
std::size_t orderByKey(std::span<const RsonMember> members, std::uint8_t* order) {
    // Ordinal order, mostly settled by the first unit.
    auto less = [](const std::u16string& a, const std::u16string& b) {
        if (!a.empty() && !b.empty() && a[0] != b[0]) return a[0] < b[0];
        return a < b;
    };
    const std::size_t size = members.size();
    for (std::size_t i = 0; i < size; ++i) {  // insertion sort: stable
        std::size_t j = i;
        for (; j > 0 && less(members[i].key, members[order[j - 1]].key); --j)
            order[j] = order[j - 1];
        order[j] = std::uint8_t(i);
    }
    std::size_t kept = 0;
    for (std::size_t i = 0; i < size; ++i) {
        if (i + 1 < size && members[order[i + 1]].key == members[order[i]].key) continue;
        order[kept++] = order[i];
    }
    return kept;
}

constexpr std::uint32_t kViewBit = 0x10;
// Counts of array and table views live in bits 5-31 of the tag word.
constexpr std::uint32_t kMaxViewCount = (1u << 27) - 1;

// Float to int as the x86 truncating conversion does it: out of range and NaN give INT32_MIN.
std::int32_t truncateToInt(float value) {
    if (!(value > -2147483904.0f && value < 2147483648.0f)) return INT32_MIN;
    return std::int32_t(value);
}

}  // namespace

// The internals the binary reader and the iterators reach.
struct RsonValueAccess {
    static StringBody& string(const RsonValue& v) {
        return static_cast<StringBody&>(*v.payload_.body);
    }
    static BinaryBody& binary(const RsonValue& v) {
        return static_cast<BinaryBody&>(*v.payload_.body);
    }
    static ArrayBody& array(const RsonValue& v) {
        return static_cast<ArrayBody&>(*v.payload_.body);
    }
    static TableBody& table(const RsonValue& v) {
        return static_cast<TableBody&>(*v.payload_.body);
    }
    static bool owned(const RsonValue& v, RsonTag kind) { return v.tag_ == kind; }
    static bool view(const RsonValue& v, RsonTag kind) {
        return (v.tag_ & 0x1F) == (kViewBit | kind);
    }
    // The node a view points at, decoded again; false when it no longer decodes (never for a
    // view made by fromBinaryNode).
    static bool node(const RsonValue& v, RsonDocument& doc, RsonNode& node) {
        doc = rsonDocumentOf(*v.holder_);
        return rsonDecodeNode(doc, v.payload_.node, node);
    }
    template <class Body>
    static RsonValue owning(RsonTag kind, Body* body) {
        RsonValue v;
        v.tag_ = kind;
        v.payload_.body = body;
        return v;
    }
};
using Access = RsonValueAccess;

RsonValue::RsonValue(const RsonValue& other) {
    copyFrom(other);
}

RsonValue& RsonValue::operator=(const RsonValue& other) {
    if (this != &other) {
        RsonValue keep(std::move(*this));  // other may live inside our own body
        copyFrom(other);
    }
    return *this;
}

RsonValue& RsonValue::moveAssignReleasing(RsonValue& other) noexcept {
    if (this != &other) {
        RsonValue keep(std::move(*this));  // released last: other may live inside our own body
        tag_ = std::exchange(other.tag_, RSON_NULL);
        payload_ = other.payload_;
        holder_ = std::move(other.holder_);
    }
    return *this;
}

void RsonValue::copyFrom(const RsonValue& other) {
    tag_ = other.tag_;
    payload_ = other.payload_;
    holder_ = other.holder_;
    if (kind() > RSON_TABLE) tag_ = RSON_NULL;
    if (!isView() && kind() >= RSON_STRING && kind() <= RSON_TABLE) ++payload_.body->shares;
}

void RsonValue::clear() {
    holder_.reset();
    if (!isView() && kind() >= RSON_STRING && kind() <= RSON_TABLE && --payload_.body->shares == 0)
        destroyBody(kind(), payload_.body);
    tag_ = RSON_NULL;
    payload_ = {};
}

RsonValue RsonValue::fromString(std::u16string_view text) {
    return Access::owning(RSON_STRING, StringBody::create(text));
}

RsonValue RsonValue::fromBinary(RRef<RMemBlock> block) {
    auto* body = new BinaryBody;
    body->block = std::move(block);
    return Access::owning(RSON_BINARY, body);
}

RsonValue RsonValue::makeArray() {
    return Access::owning(RSON_ARRAY, ArrayBody::create(0));
}
RsonValue RsonValue::makeTable() {
    return Access::owning(RSON_TABLE, TableBody::create(0));
}

RsonValue rsonStringFromAscii(const std::uint8_t* bytes, std::size_t length, RsonArena* arena) {
    StringBody* body = StringBody::allocate(length, arena);
    std::copy(bytes, bytes + length, body->units());
    return Access::owning(RSON_STRING, body);
}

RsonValue rsonString(std::u16string_view text, RsonArena* arena) {
    return Access::owning(RSON_STRING, StringBody::create(text, arena));
}

RsonValue rsonArrayFrom(std::span<RsonValue> elements, RsonArena* arena) {
    ArrayBody* body = ArrayBody::create(elements.size(), arena);
    for (RsonValue& element : elements) body->push_back(std::move(element));
    return Access::owning(RSON_ARRAY, body);
}

RsonValue rsonTableFrom(std::span<RsonMember> members, RsonArena* arena) {
    if (members.size() > kMaxOrderedInPlace) {
        members = sortMembers(members);
        TableBody* body = TableBody::create(members.size(), arena);
        for (RsonMember& member : members) body->push_back(std::move(member));
        return Access::owning(RSON_TABLE, body);
    }
    // Small tables, nearly all of them: the positions are sorted, and each member is moved
    // once, straight into the body.
    std::uint8_t order[kMaxOrderedInPlace];
    const std::size_t count = orderByKey(members, order);
    TableBody* body = TableBody::create(count, arena);
    for (std::size_t i = 0; i < count; ++i) body->push_back(std::move(members[order[i]]));
    return Access::owning(RSON_TABLE, body);
}

namespace {
// Calls f with the pending key's units as an iterator range (bytes or UTF-16 units).
template <class F>
auto withKey(const RsonPendingMember& m, F&& f) {
    if (m.asciiEnd) return f(m.asciiBegin, m.asciiEnd);
    return f(m.decoded.data(), m.decoded.data() + m.decoded.size());
}
// Ordinal order of the units, as the keys of a table body are ordered: below 0, 0 or above 0.
// Keys are short, so a plain loop beats a call into memcmp.
template <class A, class B>
int compareUnits(A a, A aEnd, B b, B bEnd) {
    for (; a != aEnd && b != bEnd; ++a, ++b)
        if (*a != *b) return *a < *b ? -1 : 1;
    return int(a != aEnd) - int(b != bEnd);  // a key sorts before the keys it begins
}
int comparePendingKeys(const RsonPendingMember& a, const RsonPendingMember& b) {
    return withKey(a, [&](auto a0, auto a1) {
        return withKey(b, [&](auto b0, auto b1) { return compareUnits(a0, a1, b0, b1); });
    });
}
std::u16string pendingKey(RsonPendingMember& m) {
    return m.asciiEnd ? std::u16string(m.asciiBegin, m.asciiEnd) : std::move(m.decoded);
}
}  // namespace

RsonValue rsonTableFromPending(std::span<RsonPendingMember> members, RsonArena* arena) {
    if (members.size() > kMaxOrderedInPlace) {
        std::vector<RsonMember> made;
        made.reserve(members.size());
        for (RsonPendingMember& m : members) made.push_back({pendingKey(m), std::move(m.value)});
        return rsonTableFrom(made, arena);
    }
    // As orderByKey: positions in stable key order, the last of equal keys kept.
    std::uint8_t order[kMaxOrderedInPlace];
    const std::size_t size = members.size();
    for (std::size_t i = 0; i < size; ++i) {
        std::size_t j = i;
        for (; j > 0 && comparePendingKeys(members[i], members[order[j - 1]]) < 0; --j)
            order[j] = order[j - 1];
        order[j] = std::uint8_t(i);
    }
    std::size_t count = 0;
    for (std::size_t i = 0; i < size; ++i) {
        if (i + 1 < size && comparePendingKeys(members[order[i + 1]], members[order[i]]) == 0)
            continue;
        order[count++] = order[i];
    }
    TableBody* body = TableBody::create(count, arena);
    for (std::size_t i = 0; i < count; ++i) {
        RsonPendingMember& m = members[order[i]];
        new (body->items + i) RsonMember{pendingKey(m), std::move(m.value)};
        body->count = std::uint32_t(i + 1);
    }
    return Access::owning(RSON_TABLE, body);
}

RsonValue RsonValue::makeArrayFrom(std::span<RsonValue> elements) {
    return rsonArrayFrom(elements, nullptr);
}

RsonValue RsonValue::makeTableFrom(std::span<RsonMember> members) {
    return rsonTableFrom(members, nullptr);
}

void RsonValue::setString(std::u16string_view text) {
    *this = fromString(text);
}
void RsonValue::setBinary(RRef<RMemBlock> block) {
    *this = fromBinary(std::move(block));
}

RsonValue RsonValue::fromBinaryNode(const RRef<RMemBlock>& document, std::uint32_t offset) {
    const RsonDocument doc = rsonDocumentOf(*document);
    RsonNode node;
    if (!rsonDecodeNode(doc, offset, node)) return {};
    switch (node.type) {
        case RSON_BOOL:
            return fromBool(node.intValue != 0);
        case RSON_INT:
            return fromInt(node.intValue);
        case RSON_FLOAT:
            return fromFloat(node.floatValue);
        case RSON_STRING:
            return fromString(
                node.payload ? rsonDecodeString(doc.encoding, doc.data + node.payload, node.length)
                             : std::u16string());
        case RSON_ARRAY:
        case RSON_TABLE:
            if (!node.payload) return node.type == RSON_ARRAY ? makeArray() : makeTable();
            if (node.length > kMaxViewCount) return {};
            [[fallthrough]];
        case RSON_BINARY: {
            RsonValue v;
            v.tag_ = kViewBit | node.type | (node.type == RSON_BINARY ? 0 : node.length << 5);
            v.payload_.node = offset;
            v.holder_ = document;
            return v;
        }
        default:
            return {};
    }
}

bool RsonValue::toBool() const {
    switch (tag_) {
        case RSON_BOOL:
            return payload_.b;
        case RSON_INT:
            return payload_.i != 0;
        case RSON_FLOAT:
            return payload_.f != 0.0f;  // a NaN is true
        case RSON_STRING:
            return Access::string(*this).length != 0;
        default:
            return false;
    }
}

std::int32_t RsonValue::toInt() const {
    switch (tag_) {
        case RSON_BOOL:
            return payload_.b ? 1 : 0;
        case RSON_INT:
            return payload_.i;
        case RSON_FLOAT:
            return truncateToInt(payload_.f);
        case RSON_STRING: {
            const std::u16string_view text = Access::string(*this).text();
            return parseNumberTextW(text.size(), text.data()).integer;
        }
        default:
            return 0;
    }
}

float RsonValue::toFloat() const {
    switch (tag_) {
        case RSON_BOOL:
            return payload_.b ? 1.0f : 0.0f;
        case RSON_INT:
            return float(payload_.i);
        case RSON_FLOAT:
            return payload_.f;
        case RSON_STRING: {
            const std::u16string_view text = Access::string(*this).text();
            return parseNumberTextW(text.size(), text.data()).floatValue;
        }
        default:
            return 0.0f;
    }
}

std::u16string RsonValue::toString() const {
    char text[64];
    switch (kind()) {
        case RSON_BOOL:
            return payload_.b ? u"true" : u"false";
        case RSON_INT:
            std::snprintf(text, sizeof text, "%d", payload_.i);
            return widenCString(text);
        case RSON_FLOAT: {
            float value = payload_.f;
            const std::uint32_t exponent = std::bit_cast<std::uint32_t>(value) >> 23 & 0xFF;
            if (exponent == 0 || exponent == 0xFF) value = 0.0f;
            std::snprintf(text, sizeof text, "%g", double(value));
            if (!std::strpbrk(text, ".e")) std::strcat(text, ".0");
            return widenCString(text);
        }
        case RSON_STRING:
            return std::u16string(stringChars());
        case RSON_BINARY: {
            RRef<RMemBlock> block = binaryBlock();
            std::snprintf(text, sizeof text, "(binary: 0x%08llX)",
                          (unsigned long long)(block ? std::uintptr_t(block->data()) : 0));
            return widenCString(text);
        }
        case RSON_ARRAY:
        case RSON_TABLE: {
            const std::uintptr_t address = isView()
                                               ? std::uintptr_t(holder_->data() + payload_.node)
                                               : std::uintptr_t(payload_.body);
            std::snprintf(text, sizeof text,
                          kind() == RSON_ARRAY ? "(array: 0x%08llX)" : "(table: 0x%08llX)",
                          (unsigned long long)address);
            return widenCString(text);
        }
        default:
            return u"null";
    }
}

std::u16string_view RsonValue::stringChars() const {
    return tag_ == RSON_STRING ? Access::string(*this).text() : std::u16string_view();
}

RRef<RMemBlock> RsonValue::binaryBlock() const {
    if (Access::owned(*this, RSON_BINARY)) return Access::binary(*this).block;
    RsonDocument doc;
    RsonNode node;
    if (!Access::view(*this, RSON_BINARY) || !Access::node(*this, doc, node) || !node.payload)
        return {};
    return holder_->makeSubBlock(node.payload, node.length);
}

std::uint32_t RsonValue::arraySize() const {
    if (Access::owned(*this, RSON_ARRAY)) return std::uint32_t(Access::array(*this).size());
    return Access::view(*this, RSON_ARRAY) ? tag_ >> 5 : 0;
}

std::uint32_t RsonValue::tableSize() const {
    if (Access::owned(*this, RSON_TABLE)) return std::uint32_t(Access::table(*this).size());
    return Access::view(*this, RSON_TABLE) ? tag_ >> 5 : 0;
}

RsonValue RsonValue::elementAt(std::uint32_t index) const {
    if (Access::owned(*this, RSON_ARRAY)) {
        ArrayBody& elements = Access::array(*this);
        return index < elements.size() ? elements[index] : RsonValue();
    }
    RsonDocument doc;
    RsonNode node;
    if (!Access::view(*this, RSON_ARRAY) || !Access::node(*this, doc, node)) return {};
    return rsonArrayElement(holder_, doc, node, index);
}

RsonValue RsonValue::element(std::uint32_t index) const {
    return isArray() ? elementAt(index) : RsonValue();
}

RsonValue RsonValue::findMember(std::u16string_view key, bool* found) const {
    if (found) *found = false;
    if (Access::owned(*this, RSON_TABLE)) {
        const RsonMember* member = findKey(Access::table(*this), key);
        if (!member) return {};
        if (found) *found = true;
        return member->value;
    }
    RsonDocument doc;
    RsonNode node;
    if (!Access::view(*this, RSON_TABLE) || !Access::node(*this, doc, node)) return {};
    const std::int32_t index = rsonTableFind(doc, node, key);
    if (index < 0) return {};
    if (found) *found = true;
    const std::uint32_t valueNode = rsonTableValueNode(doc, node, std::uint32_t(index));
    return valueNode ? fromBinaryNode(holder_, valueNode) : RsonValue();
}

void RsonValue::setMember(std::u16string_view key, const RsonValue& value) {
    if (!Access::owned(*this, RSON_TABLE)) return;
    RsonValue copy(value);  // value may live inside this table
    setMember(std::u16string(key), std::move(copy));
}

void RsonValue::setMember(std::u16string&& key, RsonValue&& value) {
    if (!Access::owned(*this, RSON_TABLE)) return;
    TableBody& members = Access::table(*this);
    RsonMember* at = lowerBound(members, key);
    if (at != members.end() && at->key == key)
        at->value = std::move(value);
    else
        members.insert(at, RsonMember{std::move(key), std::move(value)});
}

void RsonValue::append(const RsonValue& value) {
    if (Access::owned(*this, RSON_ARRAY)) Access::array(*this).push_back(RsonValue(value));
}

void RsonValue::append(RsonValue&& value) {
    if (Access::owned(*this, RSON_ARRAY)) Access::array(*this).push_back(std::move(value));
}

RsonArrayIterator RsonValue::arrayBegin() const {
    RsonArrayIterator it;
    it.array_ = *this;
    return it;
}

RsonTableIterator RsonValue::tableBegin() const {
    RsonTableIterator it;
    it.table_ = *this;
    return it;
}

RsonTableIterator RsonValue::tableEnd() const {
    RsonTableIterator it;
    it.table_ = *this;
    it.index_ = tableSize();
    return it;
}

RsonValue RsonValue::clone() const {
    return cloneAt(0);
}

RsonValue RsonValue::cloneAt(int depth) const {
    switch (kind()) {
        case RSON_BOOL:
        case RSON_INT:
        case RSON_FLOAT:
            return *this;
        case RSON_STRING:
            return fromString(stringChars());
        case RSON_BINARY: {
            RRef<RMemBlock> source = binaryBlock();
            if (!source) return fromBinary(nullptr);
            const int heap = source->isHeapMemory() ? source->heapIndex() : HEAP_MAIN;
            RRef<RMemBlock> copy = RMemBlock_heap::create(source->size(), 4, heap);
            if (!copy) return {};
            if (source->size()) std::memcpy(copy->data(), source->data(), source->size());
            return fromBinary(std::move(copy));
        }
        case RSON_ARRAY: {
            if (depth >= kRsonMaxDepth) return {};
            const std::uint32_t count = arraySize();
            RsonValue copy = Access::owning(RSON_ARRAY, ArrayBody::create(count));
            for (std::uint32_t i = 0; i < count; ++i)
                Access::array(copy).push_back(elementAt(i).cloneAt(depth + 1));
            return copy;
        }
        case RSON_TABLE: {
            if (depth >= kRsonMaxDepth) return {};
            std::vector<RsonMember> members;
            members.reserve(tableSize());
            for (RsonTableIterator it = tableBegin(), end = tableEnd(); it.differs(end); it.next())
                members.push_back({it.key(), it.value().cloneAt(depth + 1)});
            return makeTableFrom(members);
        }
        default:
            return {};
    }
}

bool RsonValue::equals(const RsonValue& other) const {
    return equalsAt(other, 0);
}

bool RsonValue::equalsAt(const RsonValue& other, int depth) const {
    if (kind() != other.kind() || kind() > RSON_TABLE) return false;
    switch (kind()) {
        case RSON_NULL:
            return true;
        case RSON_BOOL:
            return payload_.b == other.payload_.b;
        case RSON_INT:
            return payload_.i == other.payload_.i;
        case RSON_FLOAT:
            return payload_.f == other.payload_.f;
        case RSON_STRING:
            return stringChars() == other.stringChars();
        case RSON_BINARY: {
            RRef<RMemBlock> a = binaryBlock(), b = other.binaryBlock();
            if (!a || !b) return !a && !b;
            return a == b ||
                   (a->size() == b->size() &&
                    (a->size() == 0 || std::memcmp(a->data(), b->data(), a->size()) == 0));
        }
        case RSON_ARRAY: {
            const std::uint32_t count = arraySize();
            if (count != other.arraySize() || depth >= kRsonMaxDepth) return false;
            for (std::uint32_t i = 0; i < count; ++i)
                if (!elementAt(i).equalsAt(other.elementAt(i), depth + 1)) return false;
            return true;
        }
        case RSON_TABLE: {
            if (tableSize() != other.tableSize() || depth >= kRsonMaxDepth) return false;
            for (RsonTableIterator it = tableBegin(), end = tableEnd(); it.differs(end);
                 it.next()) {
                bool found = false;
                RsonValue theirs = other.findMember(it.key(), &found);
                if (!found || !it.value().equalsAt(theirs, depth + 1)) return false;
            }
            return true;
        }
        default:
            return false;
    }
}

RsonValue RsonArrayIterator::value() const {
    return array_.elementAt(index_);
}

bool RsonTableIterator::differs(const RsonTableIterator& other) const {
    if (table_.tag_ != other.table_.tag_) return true;
    if (!table_.isView())
        return table_.payload_.body != other.table_.payload_.body || index_ != other.index_;
    return table_.holder_ != other.table_.holder_ ||
           table_.payload_.node != other.table_.payload_.node || index_ != other.index_;
}

void RsonTableIterator::next() {
    if (table_.kind() == RSON_TABLE) ++index_;
}

std::u16string RsonTableIterator::key() const {
    if (Access::owned(table_, RSON_TABLE)) {
        TableBody& members = Access::table(table_);
        return index_ < members.size() ? members[index_].key : std::u16string();
    }
    RsonDocument doc;
    RsonNode node;
    if (!Access::view(table_, RSON_TABLE) || !Access::node(table_, doc, node)) return {};
    return rsonTableKey(doc, node, index_);
}

RsonValue RsonTableIterator::value() const {
    if (Access::owned(table_, RSON_TABLE)) {
        TableBody& members = Access::table(table_);
        return index_ < members.size() ? members[index_].value : RsonValue();
    }
    RsonDocument doc;
    RsonNode node;
    if (!Access::view(table_, RSON_TABLE) || !Access::node(table_, doc, node)) return {};
    const std::uint32_t valueNode = rsonTableValueNode(doc, node, index_);
    return valueNode ? RsonValue::fromBinaryNode(table_.holder_, valueNode) : RsonValue();
}
