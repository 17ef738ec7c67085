/*
 * Keeps the stage world's live count in step with construction and destruction, draws object
 * memory from one pool, and answers kind questions from a table of bit masks. The constructor and
 * destructor both reach into the stage world, so it must exist for an object's whole life.
 */
#include "game/objects/game_object.h"

#include <array>
#include <cstring>

#include "engine/core/memory/object_pool.h"
#include "game/objects/stage_world.h"

namespace {

// The kinds each class is a kind of, as a bit mask by ObjectKind.
constexpr std::uint16_t bits(std::initializer_list<int> kinds) {
    std::uint16_t mask = 0;
    for (int k : kinds) mask |= std::uint16_t(1u << k);
    return mask;
}
// Indexed by ObjectKind; row 8 is 0 because no class has that number. Row 6 holds bit 5, so a
// Shot2 also passes isKindOf(Shot).
constexpr std::array<std::uint16_t, kObjectKindCount> kKindOf = {
    bits({0}),
    bits({0, 1}),
    bits({0, 1, 2}),
    bits({0, 1, 2, 3}),
    bits({0, 1, 2, 3, 4}),
    bits({0, 1, 2, 3, 5}),
    bits({0, 1, 2, 3, 5, 6}),
    bits({0, 1, 2, 3, 7}),
    0,
    bits({0, 1, 2, 9}),
    bits({0, 1, 2, 9, 10}),
};
static_assert(kKindOf.size() == kObjectKindCount);

RObjectPool gObjectPool("LObject", sizeof(LMove));

}  // namespace

LObject::LObject() {
    ++stageWorld().objects.liveCount;
}

LObject::~LObject() {
    --stageWorld().objects.liveCount;
}

void* LObject::operator new(std::size_t size) noexcept {
    return gObjectPool.allocObject(size);
}

void LObject::operator delete(void* memory) {
    freeObjectMemory(memory);
}

bool LObject::isKindOf(ObjectKind k) const {
    const int index = int(k);
    return index < kObjectKindCount && (kKindOf[int(kind())] >> index & 1) != 0;
}

void LObject::think() {
    if (thinkCallback) thinkCallback(*this);
}

void setObjectName(LObject& object, const char* text) {
    std::memset(object.name, 0, sizeof object.name);
    // At most 15 characters are copied, so the last byte keeps memset's zero.
    if (text) std::strncpy(object.name, text, LObject::kNameSize - 1);
}

void freeObjectMemory(void* memory) {
    gObjectPool.freeObject(memory);
}
