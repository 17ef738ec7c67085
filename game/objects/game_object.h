// The root of the game-object class tree (LObject) and its moving branch (LMove). Objects are
// made by createObject (object_factory.h), live in the live list, think and move once per fixed
// step (object_update.h) and are deleted by the purge after they were killed, never during a
// walk. Their memory comes from the game objects' pool ("LObject") while the application has
// configured it, else from heap 0. Main thread only.
#pragma once

#include <cstddef>
#include <cstdint>

#include "game/objects/object_handle.h"
#include "game/objects/vec3.h"

// The classes of the tree, by the number the factory takes. 8 names no class.
enum class ObjectKind : std::uint8_t {
    Object = 0,
    Move = 1,
    Display = 2,
    Hit = 3,
    Character = 4,
    Shot = 5,
    Shot2 = 6,
    Item = 7,
    Effect = 9,
    Effect2 = 10,
};
inline constexpr int kObjectKindCount = 11;

class LObject;
class LStateHasher;
using ObjectThink = void (*)(LObject& object);

// objectFlags bits.
inline constexpr std::uint8_t kObjectTargetable = 0x1;
inline constexpr std::uint8_t kObjectIsItem = 0x2;

class LObject {
public:
    static constexpr int kNameSize = 16;

    LObject();
    virtual ~LObject();
    LObject(const LObject&) = delete;
    LObject& operator=(const LObject&) = delete;

    // Null when the pool and heap 0 have no room (createObject then answers 0).
    static void* operator new(std::size_t size) noexcept;
    static void operator delete(void* memory);

    virtual ObjectKind kind() const { return ObjectKind::Object; }
    // True for this class's kind and every kind it derives from (every class is kind 0).
    bool isKindOf(ObjectKind k) const;

    virtual void onCreate() {}
    // Marks the object dead; displayed objects also drop their scene nodes.
    virtual void onKill() { dead = true; }
    // Calls the think callback when one is set.
    virtual void think();
    virtual void move() {}
    virtual void storePrevious() {}
    // Once per drawn frame: copy the object's state into its scene node.
    virtual void syncNode() {}
    // Adds everything the steps read and write of the object (object_state_hash.cpp); each class
    // adds its own fields after its base's. Scene nodes, drawing state and callback addresses
    // stay out: they differ between machines or frame rates, not between worlds.
    virtual void hashState(LStateHasher& h) const;

    ObjectHandle handle = 0;  // 0 until registered and again once killed
    ObjectHandle owner = 0;   // the object that made this one
    ObjectThink thinkCallback = nullptr;
    std::int16_t frameCounter = -1;  // steps thought; the first think sees 0
    std::uint8_t state = 0;          // the think callback's own state machine
    std::uint8_t objectFlags = 0;
    char name[kNameSize] = {};
    LObject* prev = nullptr;  // live list
    LObject* next = nullptr;
    bool dead = false;
};

// Copies at most 15 characters of text (null leaves the name empty) and a terminating zero.
void setObjectName(LObject& object, const char* text);
// Gives an object's memory back to the pool or heap it came from (the delete operator's work).
void freeObjectMemory(void* memory);

// contactFlags bits.
inline constexpr std::uint8_t kContactOnGround = 0x2;

class LMove : public LObject {
public:
    ObjectKind kind() const override { return ObjectKind::Move; }
    void storePrevious() override { previousPosition = position; }
    void hashState(LStateHasher& h) const override;

    LVec3 position, velocity, knockBackDir;
    LVec3 spareVector;  // kept for the action code; nothing here reads it
    LVec3 bodyOffset;   // body centre relative to the position: searches and boxes measure from it
    LVec3 driftVelocity, extraVelocity;
    LVec3 previousPosition;
    std::uint8_t spareByte = 255;
    std::uint8_t contactFlags = 3;  // bit 1 on the ground; the rest is the stage's and actions'
    std::uint8_t moveFlags = 0;     // bit 0 pushable; kMoveStreamStop
};

// The stream-stop bit of moveFlags: set on a character when a hit reaction begins (and by action
// code that wants its stream cut); a flare stream whose caster carries it stops.
inline constexpr std::uint8_t kMoveStreamStop = 0x04;
