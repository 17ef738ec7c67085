/*
 * Implements values that hold a scalar in place, share a counted body, or view a node inside a
 * counted binary document; the tag word tells which. Readers branch on that word: an owned value
 * goes to its body, while a view decodes its node again from the document and builds child values
 * on demand. Bodies come from the heap or an arena, and clear() on the last sharer destroys them,
 * gathering the arena holds of nested bodies in a thread-local record. Owned tables stay sorted by
 * key with each key once, which the binary search behind lookup and insertion relies on. The bulk
 * builders therefore sort positions first and then construct the members in that order.
 */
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
    // A plain integer, so two threads that copy or drop values of one body at the same time would
    // corrupt it.
    int shares = 1;
    RsonArena* arena = nullptr;  // the document's storage holding the body, if any
};

namespace {

// A body's memory: from the document's arena when there is one, else from heap 0.
void* bodyMemory(std::size_t bytes, RsonArena* arena) {
    static_assert(alignof(RsonValue) <= RsonArena::kAlignment);
    // The same arena pointer must be stored in the body afterwards, because freeBodyMemory() uses
    // it to choose between giving back one hold and operator delete.
    return arena ? arena->allocateHeld(bytes) : ::operator new(bytes);
}
// While a body is destroyed, the holds that it and the bodies inside it give back to one arena
// are counted here and given back in one atomic step when the outermost destruction ends.
struct PendingReleases {
    // Null until the first arena body is freed within the running destruction; that body's arena
    // then claims the record.
    RsonArena* arena = nullptr;
    std::size_t holds = 0;
    // The number of destroyBody() calls now running on this thread, one inside the other.
    int depth = 0;
};
// One record per thread, so destructions running at once on several threads do not mix their
// counts.
thread_local PendingReleases pendingReleases;

void freeBodyMemory(void* memory, RsonArena* arena) {
    PendingReleases& pending = pendingReleases;
    if (!arena) {
        ::operator delete(memory);
    } else if (pending.depth > 0 && (pending.arena == arena || !pending.arena)) {
        // Destroying an array with ten strings, all from one arena, counts ten holds for the
        // strings and one for the array, and ends in a single release(11).
        pending.arena = arena;
        ++pending.holds;
    } else {
        arena->release(1);  // a body of another arena inside this one
    }
}

// One allocation: the header, then the units and a terminating 0 unit.
struct StringBody final : RsonBody {
    // In UTF-16 units, without the terminating 0.
    std::uint32_t length = 0;

    static StringBody* create(std::u16string_view text, RsonArena* arena = nullptr) {
        StringBody* body = allocate(text.size(), arena);
        // An empty view may carry a null pointer, which memcpy must not be given even for 0 bytes.
        if (!text.empty()) std::memcpy(body->units(), text.data(), text.size() * sizeof(char16_t));
        return body;
    }
    // Room for length units, already terminated; the caller writes the units.
    static StringBody* allocate(std::size_t length, RsonArena* arena = nullptr) {
        // The extra unit is for the terminator: a text of 3 units takes the header plus 8 bytes.
        void* memory = bodyMemory(sizeof(StringBody) + (length + 1) * sizeof(char16_t), arena);
        auto* body = new (memory) StringBody;
        body->arena = arena;
        body->length = std::uint32_t(length);
        body->units()[length] = 0;
        return body;
    }
    static void destroy(StringBody* body) {
        // Read out first, since the header that holds the pointer is gone once the destructor has
        // run.
        RsonArena* arena = body->arena;
        body->~StringBody();
        freeBodyMemory(body, arena);
    }
    // The units start right behind the header; the assertion below the struct keeps that address
    // aligned for them.
    char16_t* units() { return reinterpret_cast<char16_t*>(this + 1); }
    std::u16string_view text() { return {units(), length}; }
};
static_assert(sizeof(StringBody) % alignof(char16_t) == 0);

struct BinaryBody final : RsonBody {
    // May be null, which stands for a binary value without data.
    RRef<RMemBlock> block;
};
// The elements of an array or the members of a table. They start in the body's own allocation,
// sized for the count known when the body is made, and move to a block of their own (doubling)
// when appending outgrows it.
template <class Item>
struct ItemBody final : RsonBody {
    // Points either just behind this header or at a block made by grow(); comparing it with
    // inlineItems() tells whether there is a separate block to delete.
    Item* items;
    // Only the first count slots hold constructed items; the slots from there up to capacity are
    // raw memory.
    std::uint32_t count = 0;
    std::uint32_t capacity;

    // extraBytes follow the items in the same allocation, for the caller's use.
    static ItemBody* create(std::size_t capacity, RsonArena* arena = nullptr,
                            std::size_t extraBytes = 0) {
        // No item is constructed here and count stays 0. The caller either appends, or constructs
        // the items in place and sets count itself.
        void* memory = bodyMemory(sizeof(ItemBody) + capacity * sizeof(Item) + extraBytes, arena);
        auto* body = new (memory) ItemBody(std::uint32_t(capacity));
        body->arena = arena;
        return body;
    }
    static void destroy(ItemBody* body) {
        // Destroying the items can lead back into destroyBody() for nested values, which is how
        // one destruction comes to free many bodies.
        std::destroy_n(body->items, body->count);
        // A block made by grow() comes from operator new even when the body lies in an arena, so
        // it is deleted here and not counted as a hold.
        if (body->items != body->inlineItems()) ::operator delete(body->items);
        RsonArena* arena = body->arena;
        body->~ItemBody();
        freeBodyMemory(body, arena);
    }

    std::size_t size() const { return count; }
    Item* begin() { return items; }
    Item* end() { return items + count; }
    Item& operator[](std::size_t index) { return items[index]; }

    // Puts the item before at, which may be end(). The item must not be one of the stored ones, as
    // grow() ends their lives before the item is read.
    void insert(Item* at, Item&& item) {
        // Kept as an index because grow() moves the items and leaves at pointing into the old
        // storage.
        const std::size_t index = std::size_t(at - items);
        if (count == capacity) grow();
        if (index == count) {
            new (items + count) Item(std::move(item));
        } else {
            // The slot at count is raw memory, so the last item is constructed into it and the
            // others shift by assignment. Inserting at index 1 of 3 constructs item 2 in slot 3,
            // moves item 1 to slot 2, then assigns the new item to slot 1.
            new (items + count) Item(std::move(items[count - 1]));
            std::move_backward(items + index, items + count - 1, items + count);
            items[index] = std::move(item);
        }
        ++count;
    }
    void push_back(Item&& item) {
        // A full body takes the longer path through insert(), which grows first and then
        // constructs at the new end.
        if (count == capacity) return insert(end(), std::move(item));
        new (items + count) Item(std::move(item));
        ++count;
    }

private:
    explicit ItemBody(std::uint32_t size) : items(inlineItems()), capacity(size) {}
    Item* inlineItems() { return reinterpret_cast<Item*>(this + 1); }
    void grow() {
        // A body made empty grows to 4, 8, 16 and so on; one made for 3 items grows to 6. The
        // minimum of 4 is needed because doubling 0 gives 0.
        const std::uint32_t grown = std::max<std::uint32_t>(4, capacity * 2);
        Item* moved = static_cast<Item*>(::operator new(grown * sizeof(Item)));
        std::uninitialized_move_n(items, count, moved);
        // Moved-from items are still objects, so their destructors must run before the old storage
        // is dropped.
        std::destroy_n(items, count);
        // The space inside the body's own allocation cannot be freed alone; it stays unused until
        // the whole body goes.
        if (items != inlineItems()) ::operator delete(items);
        items = moved;
        capacity = grown;
    }
};

using ArrayBody = ItemBody<RsonValue>;
// Items start directly behind the header, so its size must keep them aligned.
static_assert(sizeof(ArrayBody) % alignof(RsonValue) == 0);

// A member of a table body. A key too long to be held in place lies in the document's arena
// (parsed tables), after the members in the body's allocation (tables made whole by code), or in
// an allocation of its own that the member owns (members added by setMember).
struct TableEntry {
    RsonTableKey key;
    RsonValue value;

    TableEntry(const RsonTableKey& k, RsonValue&& v) : key(k), value(std::move(v)) {}
    // The source is left with an empty key; otherwise both destructors would free the same units.
    TableEntry(TableEntry&& other) noexcept
        : key(std::exchange(other.key, {})), value(std::move(other.value)) {}
    TableEntry& operator=(TableEntry&& other) noexcept {
        if (this != &other) {
            // The old key may own an allocation, which would be lost if the field were simply
            // overwritten.
            key.release();
            key = std::exchange(other.key, {});
            value = std::move(other.value);
        }
        return *this;
    }
    ~TableEntry() { key.release(); }

    // A member whose key, when too long to be held in place, gets an allocation of its own.
    static TableEntry withOwnKey(std::u16string_view key, RsonValue&& value) {
        if (key.size() <= RsonTableKey::kInlineUnits)
            return {RsonTableKey::inlineOf(key.data(), key.size()), std::move(value)};
        auto* units = static_cast<char16_t*>(::operator new(key.size() * sizeof(char16_t)));
        std::copy(key.begin(), key.end(), units);
        // The last argument marks the units as owned by the key, so that release() frees them.
        // Callers whose units lie in an arena or in a table's body pass false.
        return {RsonTableKey::pointingAt(units, key.size(), true), std::move(value)};
    }
};
static_assert(sizeof(TableEntry) == 32);

// Members in ascending ordinal order of their keys, each key once.
using TableBody = ItemBody<TableEntry>;
static_assert(sizeof(TableBody) % alignof(TableEntry) == 0);

// The first member whose key does not sort before the key.
TableEntry* lowerBound(TableBody& members, std::u16string_view key) {
    // Needs the members in ascending key order. The result is also the place where a missing key
    // has to be inserted to keep that order.
    return std::lower_bound(members.begin(), members.end(), key,
                            [](const TableEntry& m, std::u16string_view k) {
                                const RsonTableKey& mine = m.key;
                                // Differing first units settle the order without reading the rest
                                // of either key: "apple" against "zoo" ends here, "apple" against
                                // "axe" needs the full comparison. An empty key has no first unit,
                                // hence the size tests.
                                if (mine.size() != 0 && !k.empty() && mine.first() != k[0])
                                    return mine.first() < k[0];
                                return mine.text() < k;
                            });
}
TableEntry* findKey(TableBody& members, std::u16string_view key) {
    TableEntry* member = lowerBound(members, key);
    // The lower bound is merely the first candidate, so equality is tested as well. The pointer
    // holds until the next insertion, which may move the members.
    return member != members.end() && member->key.text() == key ? member : nullptr;
}

void destroyBody(RsonTag kind, RsonBody* body) {
    PendingReleases& pending = pendingReleases;
    // Raised before anything is freed, so that freeBodyMemory() gathers holds instead of giving
    // them back one by one.
    ++pending.depth;
    switch (kind) {
        case RSON_STRING:
            StringBody::destroy(static_cast<StringBody*>(body));
            break;
        case RSON_BINARY:
            // fromBinary() makes this body with plain new and no arena, so plain delete matches it
            // and freeBodyMemory() is not involved.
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
        // The record is emptied before release() is entered, so nothing here refers to the arena
        // once its holds are given back.
        RsonArena* arena = std::exchange(pending.arena, nullptr);
        arena->release(std::exchange(pending.holds, 0));
    }
}

// Ordinal order of UTF-16 units: below 0, 0 or above 0.
inline int compareKeys(std::u16string_view a, std::u16string_view b) {
    return a.compare(b);
}
// The same, mostly settled by the first units, which are read without following an address.
inline int compareKeys(const RsonTableKey& a, const RsonTableKey& b) {
    // A pair with an empty key falls through to the full comparison, which sorts the empty key
    // before all others.
    if (a.size() != 0 && b.size() != 0 && a.first() != b.first())
        return a.first() < b.first() ? -1 : 1;
    return a.text().compare(b.text());
}
// This overload and the next let orderByKey() serve both member types, each with the compareKeys()
// that fits its key.
std::u16string_view keyOf(const RsonMember& member) {
    return member.key;
}
const RsonTableKey& keyOf(const RsonPendingMember& member) {
    return member.key;
}

// Tables up to this size, nearly all of them, are ordered by an insertion sort of positions
// kept on the stack.
constexpr std::size_t kMaxInsertionSorted = 32;

// Room for the positions of a table's members while they are ordered.
class KeyOrder {
public:
    explicit KeyOrder(std::size_t size) {
        // Up to 32 members use the stack array and allocate nothing; the 33rd switches to the
        // vector.
        if (size > kMaxInsertionSorted) large_.resize(size);
    }
    // An empty vector means the stack array is in use, since the vector is resized only for more
    // than 32 positions.
    std::uint32_t* data() { return large_.empty() ? small_ : large_.data(); }

private:
    // Left unset on purpose of speed or not, its contents mean nothing until orderByKey() has
    // written them.
    std::uint32_t small_[kMaxInsertionSorted];
    std::vector<std::uint32_t> large_;
};

// Writes the positions of the items in ascending key order, equal keys in their given order,
// then drops all but the last of each key; returns how many positions remain.
template <class Item>
std::size_t orderByKey(std::span<const Item> items, std::uint32_t* order) {
    const std::size_t size = items.size();
    auto less = [&](std::uint32_t a, std::uint32_t b) {
        return compareKeys(keyOf(items[a]), keyOf(items[b])) < 0;
    };
    if (size <= kMaxInsertionSorted) {
        for (std::size_t i = 0; i < size; ++i) {  // stable
            std::size_t j = i;
            // The comparison is strict, so an item stops behind an earlier one with an equal key.
            // Dropping duplicates below depends on that order.
            for (; j > 0 && less(std::uint32_t(i), order[j - 1]); --j) order[j] = order[j - 1];
            order[j] = std::uint32_t(i);
        }
    } else {
        for (std::size_t i = 0; i < size; ++i) order[i] = std::uint32_t(i);
        // Must be a stable sort for the same reason: the last of several equal keys has to be the
        // one given last.
        std::stable_sort(order, order + size, less);
    }
    std::size_t kept = 0;
    for (std::size_t i = 0; i < size; ++i) {
        // A position is skipped while its right neighbour has the same key. Keys b, a, b at
        // positions 0, 1, 2 sort to 1, 0, 2; position 0 is dropped and 1, 2 remain.
        if (i + 1 < size && compareKeys(keyOf(items[order[i + 1]]), keyOf(items[order[i]])) == 0)
            continue;
        // Compacting in place works because kept never runs ahead of i, so no position still to be
        // read is overwritten.
        order[kept++] = order[i];
    }
    return kept;
}

// Lies just above the four kind bits, so the tag of a view differs from every plain kind. Code
// that switches on the whole tag thus sends views to its default case.
constexpr std::uint32_t kViewBit = 0x10;
// Counts of array and table views live in bits 5-31 of the tag word.
constexpr std::uint32_t kMaxViewCount = (1u << 27) - 1;

// Float to int as the x86 truncating conversion does it: out of range and NaN give INT32_MIN.
std::int32_t truncateToInt(float value) {
    // -2147483904 is the next float below -2147483648, so the strict test still lets INT32_MIN
    // itself through. The condition is negated so that a NaN, which fails both comparisons, also
    // returns here; the cast below is undefined for such values.
    if (!(value > -2147483904.0f && value < 2147483648.0f)) return INT32_MIN;
    return std::int32_t(value);
}

}  // namespace

// The internals the binary reader and the iterators reach.
struct RsonValueAccess {
    // This accessor and the three after it cast without a check, so the caller must first know
    // that the value is owned and of that kind.
    static StringBody& string(const RsonValue& v) { return static_cast<StringBody&>(*v.ref_.body); }
    static BinaryBody& binary(const RsonValue& v) { return static_cast<BinaryBody&>(*v.ref_.body); }
    static ArrayBody& array(const RsonValue& v) { return static_cast<ArrayBody&>(*v.ref_.body); }
    static TableBody& table(const RsonValue& v) { return static_cast<TableBody&>(*v.ref_.body); }
    // Compares the whole tag word, so a view of the same kind does not count as owned.
    static bool owned(const RsonValue& v, RsonTag kind) { return v.tag_ == kind; }
    static bool view(const RsonValue& v, RsonTag kind) {
        // The mask drops the element count in the upper bits and keeps the kind and the view bit.
        return (v.tag_ & 0x1F) == (kViewBit | kind);
    }
    // The node a view points at, decoded again; false when it no longer decodes (never for a
    // view made by fromBinaryNode).
    static bool node(const RsonValue& v, RsonDocument& doc, RsonNode& node) {
        doc = rsonDocumentOf(*v.ref_.document);
        return rsonDecodeNode(doc, v.payload_.node, node);
    }
    // Does not raise shares: the 1 that a new body starts with becomes the count of the value
    // returned here.
    template <class Body>
    static RsonValue owning(RsonTag kind, Body* body) {
        RsonValue v;
        v.tag_ = kind;
        v.ref_.body = body;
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
        // Moving into keep left this value owning nothing, so its fields can be overwritten
        // without a release.
        copyFrom(other);
    }
    return *this;
}

RsonValue& RsonValue::moveAssignReleasing(RsonValue& other) noexcept {
    if (this != &other) {
        RsonValue keep(std::move(*this));  // released last: other may live inside our own body
        // Nulling other matters most when it lies inside our old body: destroying that body then
        // finds nothing there to give back, and the count taken over here stays right.
        tag_ = std::exchange(other.tag_, RSON_NULL);
        payload_ = other.payload_;
        ref_ = other.ref_;
    }
    return *this;
}

// Overwrites the fields without releasing them, so this value must own nothing beforehand. It then
// takes a count of its own on the body or the document.
void RsonValue::copyFrom(const RsonValue& other) {
    tag_ = other.tag_;
    payload_ = other.payload_;
    ref_ = other.ref_;
    // Checked first, so that an unknown kind becomes null and its reference is not followed.
    if (kind() > RSON_TABLE)
        tag_ = RSON_NULL;
    else if (isView())
        ref_.document->retain();
    else if (kind() >= RSON_STRING)
        ++ref_.body->shares;
}

void RsonValue::clear() {
    // The fields are reset first: a destroyed body may hold the last copy of a value that
    // refers to this one's storage.
    const RsonTag kind = this->kind();
    const bool view = isView();
    const Ref ref = ref_;
    tag_ = RSON_NULL;
    payload_ = {};
    ref_ = {};
    // Scalars hold no count, and for kinds beyond RSON_TABLE the reference has no defined meaning.
    if (kind < RSON_STRING || kind > RSON_TABLE) return;
    if (view)
        ref.document->release();
    else if (--ref.body->shares == 0)
        destroyBody(kind, ref.body);
}

RsonValue RsonValue::fromString(std::u16string_view text) {
    return Access::owning(RSON_STRING, StringBody::create(text));
}

RsonValue RsonValue::fromBinary(RRef<RMemBlock> block) {
    auto* body = new BinaryBody;
    body->block = std::move(block);
    return Access::owning(RSON_BINARY, body);
}

// Starts with no room for elements; the first append moves to a separate block of 4.
RsonValue RsonValue::makeArray() {
    return Access::owning(RSON_ARRAY, ArrayBody::create(0));
}
RsonValue RsonValue::makeTable() {
    return Access::owning(RSON_TABLE, TableBody::create(0));
}

RsonValue rsonStringFromAscii(const std::uint8_t* bytes, std::size_t length, RsonArena* arena) {
    StringBody* body = StringBody::allocate(length, arena);
    // Each byte becomes one unit with the same number, which is right for ASCII only; a multi-byte
    // character would come out as several units.
    std::copy(bytes, bytes + length, body->units());
    return Access::owning(RSON_STRING, body);
}

// A long key needs an arena, as there is no heap path here. Its units take no hold of their own,
// so they last as long as something else, such as the table's body, holds the arena.
RsonTableKey rsonKeyFromAscii(const std::uint8_t* bytes, std::size_t length, RsonArena* arena) {
    if (length <= RsonTableKey::kInlineUnits) return RsonTableKey::inlineOf(bytes, length);
    auto* units = static_cast<char16_t*>(arena->allocate(length * sizeof(char16_t)));
    std::copy(bytes, bytes + length, units);
    return RsonTableKey::pointingAt(units, length, false);
}

RsonTableKey rsonKey(std::u16string_view text, RsonArena* arena) {
    if (text.size() <= RsonTableKey::kInlineUnits)
        return RsonTableKey::inlineOf(text.data(), text.size());
    auto* units = static_cast<char16_t*>(arena->allocate(text.size() * sizeof(char16_t)));
    std::copy(text.begin(), text.end(), units);
    return RsonTableKey::pointingAt(units, text.size(), false);
}

RsonValue rsonString(std::u16string_view text, RsonArena* arena) {
    return Access::owning(RSON_STRING, StringBody::create(text, arena));
}

RsonValue rsonArrayFrom(std::span<RsonValue> elements, RsonArena* arena) {
    ArrayBody* body = ArrayBody::create(elements.size(), arena);
    // The body has room for exactly these elements, so this loop does not grow it.
    for (RsonValue& element : elements) body->push_back(std::move(element));
    return Access::owning(RSON_ARRAY, body);
}

// The keys are taken over as they stand, so long ones must point at units that live as long as the
// table. Values of dropped duplicates stay behind in the caller's span.
RsonValue rsonTableFromPending(std::span<RsonPendingMember> members, RsonArena* arena) {
    KeyOrder order(members.size());
    const std::size_t count = orderByKey<RsonPendingMember>(members, order.data());
    TableBody* body = TableBody::create(count, arena);
    for (std::size_t i = 0; i < count; ++i) {
        RsonPendingMember& m = members[order.data()[i]];
        // The slots are raw memory, so members are constructed there rather than assigned.
        new (body->items + i) TableEntry(m.key, std::move(m.value));
    }
    // Set once all slots hold members, because destroy() runs the destructors of exactly count
    // items.
    body->count = std::uint32_t(count);
    return Access::owning(RSON_TABLE, body);
}

RsonValue RsonValue::makeArrayFrom(std::span<RsonValue> elements) {
    return rsonArrayFrom(elements, nullptr);
}

// Keys too long to be held in place follow the members in the body's allocation.
RsonValue RsonValue::makeTableFrom(std::span<RsonMember> members) {
    KeyOrder order(members.size());
    const std::size_t count = orderByKey<RsonMember>(members, order.data());
    // Counts the units of kept long keys only. Two of 20 and 30 units reserve 50 units, or 100
    // bytes, behind the members.
    std::size_t farUnits = 0;
    for (std::size_t i = 0; i < count; ++i) {
        const std::size_t length = members[order.data()[i]].key.size();
        if (length > RsonTableKey::kInlineUnits) farUnits += length;
    }
    TableBody* body = TableBody::create(count, nullptr, farUnits * sizeof(char16_t));
    auto* far = reinterpret_cast<char16_t*>(body->items + count);
    for (std::size_t i = 0; i < count; ++i) {
        RsonMember& m = members[order.data()[i]];
        RsonTableKey key;
        if (m.key.size() <= RsonTableKey::kInlineUnits) {
            key = RsonTableKey::inlineOf(m.key.data(), m.key.size());
        } else {
            std::copy(m.key.begin(), m.key.end(), far);
            // Marked as not owned, since the units go with the body's allocation. They stay put
            // when grow() later moves the members to another block, so the pointers remain good.
            key = RsonTableKey::pointingAt(far, m.key.size(), false);
            far += m.key.size();
        }
        new (body->items + i) TableEntry(key, std::move(m.value));
    }
    body->count = std::uint32_t(count);
    return Access::owning(RSON_TABLE, body);
}

// The new body is filled before the old one is released, so text may view this value's own units.
void RsonValue::setString(std::u16string_view text) {
    *this = fromString(text);
}
void RsonValue::setBinary(RRef<RMemBlock> block) {
    *this = fromBinary(std::move(block));
}

RsonValue RsonValue::fromBinaryNode(const RRef<RMemBlock>& document, std::uint32_t offset) {
    return fromBinaryNode(*document, offset);
}

RsonValue RsonValue::fromBinaryNode(RMemBlock& document, std::uint32_t offset) {
    const RsonDocument doc = rsonDocumentOf(document);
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
            // Strings are decoded into an owned body and do not become views, which lets
            // stringChars() return a plain view of the units. A payload of 0 gives the empty
            // string.
            return fromString(
                node.payload ? rsonDecodeString(doc.encoding, doc.data + node.payload, node.length)
                             : std::u16string());
        case RSON_ARRAY:
        case RSON_TABLE:
            // A container without stored data becomes an owned empty one, so unlike a view it
            // accepts append() or setMember().
            if (!node.payload) return node.type == RSON_ARRAY ? makeArray() : makeTable();
            // A larger count would lose its upper bits in the shift below, so the value is null
            // instead.
            if (node.length > kMaxViewCount) return {};
            [[fallthrough]];
        case RSON_BINARY: {
            RsonValue v;
            // An array view of 3 elements gets 0x10 | 6 | 3 << 5 = 0x76, and shifting right by 5
            // gives the 3 back. A binary view leaves the count at 0; its length is read from the
            // node when needed.
            v.tag_ = kViewBit | node.type | (node.type == RSON_BINARY ? 0 : node.length << 5);
            v.payload_.node = offset;
            v.ref_.document = &document;
            // Matched by the release() in clear(). The caller's own reference must keep the
            // document alive up to this point.
            document.retain();
            return v;
        }
        default:
            return {};
    }
}

// Switches on the whole tag, so views give false, as owned containers do.
bool RsonValue::toBool() const {
    switch (tag_) {
        case RSON_BOOL:
            return payload_.b;
        case RSON_INT:
            return payload_.i != 0;
        case RSON_FLOAT:
            return payload_.f != 0.0f;  // a NaN is true
        case RSON_STRING:
            // Only the length counts: the strings "0" and "false" are both true.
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
            // Whole numbers beyond 2^24 may be rounded: 16777217 gives 16777216.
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
            // Exponent bits of all zeros mean zero or a subnormal, all ones an infinity or a NaN.
            // All of these print as 0.0, and so does a negative zero.
            if (exponent == 0 || exponent == 0xFF) value = 0.0f;
            std::snprintf(text, sizeof text, "%g", double(value));
            // Keeps the text recognisable as a float: 3 prints as "3" and becomes "3.0", while
            // "0.5" and "1e+20" stay as they are.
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
            const std::uintptr_t address =
                isView() ? std::uintptr_t(ref_.document->data() + payload_.node)
                         : std::uintptr_t(ref_.body);
            std::snprintf(text, sizeof text,
                          kind() == RSON_ARRAY ? "(array: 0x%08llX)" : "(table: 0x%08llX)",
                          (unsigned long long)address);
            return widenCString(text);
        }
        default:
            return u"null";
    }
}

// The result points into the body and is valid only while some value still holds that body.
std::u16string_view RsonValue::stringChars() const {
    return tag_ == RSON_STRING ? Access::string(*this).text() : std::u16string_view();
}

RRef<RMemBlock> RsonValue::binaryBlock() const {
    if (Access::owned(*this, RSON_BINARY)) return Access::binary(*this).block;
    RsonDocument doc;
    RsonNode node;
    // The view test must come first, as decoding the node follows the document reference, which
    // other kinds do not have.
    if (!Access::view(*this, RSON_BINARY) || !Access::node(*this, doc, node) || !node.payload)
        return {};
    return ref_.document->makeSubBlock(node.payload, node.length);
}

std::uint32_t RsonValue::arraySize() const {
    if (Access::owned(*this, RSON_ARRAY)) return std::uint32_t(Access::array(*this).size());
    // A view's size comes straight from the tag word, without decoding the node.
    return Access::view(*this, RSON_ARRAY) ? tag_ >> 5 : 0;
}

std::uint32_t RsonValue::tableSize() const {
    if (Access::owned(*this, RSON_TABLE)) return std::uint32_t(Access::table(*this).size());
    return Access::view(*this, RSON_TABLE) ? tag_ >> 5 : 0;
}

RsonValue RsonValue::elementAt(std::uint32_t index) const {
    if (Access::owned(*this, RSON_ARRAY)) {
        ArrayBody& elements = Access::array(*this);
        // The element is returned as a copy; a nested array or table still shares its body with
        // the stored element.
        return index < elements.size() ? elements[index] : RsonValue();
    }
    RsonDocument doc;
    RsonNode node;
    if (!Access::view(*this, RSON_ARRAY) || !Access::node(*this, doc, node)) return {};
    return rsonArrayElement(*ref_.document, doc, node, index);
}

RsonValue RsonValue::element(std::uint32_t index) const {
    return isArray() ? elementAt(index) : RsonValue();
}

RsonValue RsonValue::findMember(std::u16string_view key, bool* found) const {
    if (found) *found = false;
    if (Access::owned(*this, RSON_TABLE)) {
        const TableEntry* member = findKey(Access::table(*this), key);
        if (!member) return {};
        if (found) *found = true;
        return member->value;
    }
    RsonDocument doc;
    RsonNode node;
    if (!Access::view(*this, RSON_TABLE) || !Access::node(*this, doc, node)) return {};
    const std::int32_t index = rsonTableFind(doc, node, key);
    if (index < 0) return {};
    // Set before the value is looked at, so a member whose value node is 0 or does not decode
    // still counts as found.
    if (found) *found = true;
    const std::uint32_t valueNode = rsonTableValueNode(doc, node, std::uint32_t(index));
    return valueNode ? fromBinaryNode(*ref_.document, valueNode) : RsonValue();
}

void RsonValue::setMember(std::u16string_view key, const RsonValue& value) {
    if (!Access::owned(*this, RSON_TABLE)) return;
    RsonValue copy(value);  // value may live inside this table
    // The temporary string selects the overload below, and it also keeps the key intact if it
    // views units inside this table.
    setMember(std::u16string(key), std::move(copy));
}

void RsonValue::setMember(std::u16string&& key, RsonValue&& value) {
    if (!Access::owned(*this, RSON_TABLE)) return;
    TableBody& members = Access::table(*this);
    // One search serves both cases. With keys b and d, looking for c yields d; the keys differ, so
    // c is inserted before it and the order holds.
    TableEntry* at = lowerBound(members, key);
    if (at != members.end() && at->key.text() == key)
        at->value = std::move(value);
    else
        members.insert(at, TableEntry::withOwnKey(key, std::move(value)));
}

void RsonValue::append(const RsonValue& value) {
    // The copy is complete before push_back() runs, so value may be an element of this very array
    // even if the items move.
    if (Access::owned(*this, RSON_ARRAY)) Access::array(*this).push_back(RsonValue(value));
}

void RsonValue::append(RsonValue&& value) {
    // When this is not an owned array, value is not moved from and the caller keeps it.
    if (Access::owned(*this, RSON_ARRAY)) Access::array(*this).push_back(std::move(value));
}

RsonArrayIterator RsonValue::arrayBegin() const {
    RsonArrayIterator it;
    // The iterator holds a copy, and with it a count, so the body or document outlives the value
    // it came from.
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
    // Fixed at the time of this call, so members added later are not included. For a value that is
    // no table it is 0, equal to the start, and a loop does not run.
    it.index_ = tableSize();
    return it;
}

RsonValue RsonValue::clone() const {
    return cloneAt(0);
}

// Views come out as owned values, because each container is rebuilt from its elements or members.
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
            // A block in heap memory is copied within its own heap, any other into HEAP_MAIN.
            const int heap = source->isHeapMemory() ? source->heapIndex() : HEAP_MAIN;
            RRef<RMemBlock> copy = RMemBlock_heap::create(source->size(), 4, heap);
            if (!copy) return {};
            if (source->size()) std::memcpy(copy->data(), source->data(), source->size());
            return fromBinary(std::move(copy));
        }
        case RSON_ARRAY: {
            // The outermost container has depth 0, so 512 levels are copied and a container nested
            // deeper becomes null in the copy.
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
            // A table view yields its members in stored order; this call sorts them and keeps the
            // last of equal keys.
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
    // No conversion between kinds: int 1 and float 1.0 differ. A view and an owned value of one
    // kind are compared by content.
    if (kind() != other.kind() || kind() > RSON_TABLE) return false;
    switch (kind()) {
        case RSON_NULL:
            return true;
        case RSON_BOOL:
            return payload_.b == other.payload_.b;
        case RSON_INT:
            return payload_.i == other.payload_.i;
        case RSON_FLOAT:
            // As usual for floats, a NaN differs even from itself, and 0.0 equals -0.0.
            return payload_.f == other.payload_.f;
        case RSON_STRING:
            return stringChars() == other.stringChars();
        case RSON_BINARY: {
            RRef<RMemBlock> a = binaryBlock(), b = other.binaryBlock();
            // Two binaries without data are equal; one without data differs from one with a block,
            // even an empty block.
            if (!a || !b) return !a && !b;
            return a == b ||
                   (a->size() == b->size() &&
                    (a->size() == 0 || std::memcmp(a->data(), b->data(), a->size()) == 0));
        }
        case RSON_ARRAY: {
            const std::uint32_t count = arraySize();
            // Containers at the depth limit count as different, so a value nested too deeply does
            // not even equal itself.
            if (count != other.arraySize() || depth >= kRsonMaxDepth) return false;
            for (std::uint32_t i = 0; i < count; ++i)
                if (!elementAt(i).equalsAt(other.elementAt(i), depth + 1)) return false;
            return true;
        }
        case RSON_TABLE: {
            if (tableSize() != other.tableSize() || depth >= kRsonMaxDepth) return false;
            // Members are matched by key and not by position, so a view in stored order can equal
            // an owned table in key order.
            for (RsonTableIterator it = tableBegin(), end = tableEnd(); it.differs(end);
                 it.next()) {
                bool found = false;
                RsonValue theirs = other.findMember(it.key(), &found);
                // The found flag is needed because a missing key and a member holding null both
                // give a null value.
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
    // Past this test both sides have the same kind and form, so the comparisons below read the
    // same member of the reference union on each side.
    if (table_.tag_ != other.table_.tag_) return true;
    if (table_.kind() != RSON_TABLE) return index_ != other.index_;  // no body to compare
    if (!table_.isView())
        return table_.ref_.body != other.table_.ref_.body || index_ != other.index_;
    return table_.ref_.document != other.table_.ref_.document ||
           table_.payload_.node != other.table_.payload_.node || index_ != other.index_;
}

void RsonTableIterator::next() {
    // Does not stop at the last member; the caller compares with tableEnd(). On a value that is no
    // table the index stays where it is.
    if (table_.kind() == RSON_TABLE) ++index_;
}

std::u16string RsonTableIterator::key() const {
    if (Access::owned(table_, RSON_TABLE)) {
        TableBody& members = Access::table(table_);
        // Returned as a string of its own, so it stays valid after the table changes or goes away.
        return index_ < members.size() ? std::u16string(members[index_].key.text())
                                       : std::u16string();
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
    // A value node of 0 means that no value is stored for the member, which reads as null.
    return valueNode ? RsonValue::fromBinaryNode(*table_.ref_.document, valueNode) : RsonValue();
}
