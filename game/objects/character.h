// Characters: fighters, enemies, bosses, townsfolk and breakable stage objects, by character
// type id 1..78. Every character thinks with characterThink and moves with characterMove; what
// differs by type comes from its operation table and constant record, installed by the type's
// set-up routine when createCharacterById makes it. The action code reads only the character's
// virtual pad, which the think step writes. Main thread only.
//
//   ObjectHandle h = createCharacterById(1, 0, 0, 1, 0, x, y, z, false, 5);
//   if (LCharacter* c = asCharacter(lookupObject(h))) ...
#pragma once

#include <array>
#include <cstdint>

#include "game/objects/ai_block.h"
#include "game/objects/chara_type_init.h"
#include "game/objects/chara_type_ops.h"
#include "game/objects/chara_type_param.h"
#include "game/objects/character_work.h"
#include "game/objects/command_input.h"
#include "game/objects/hit_object.h"
#include "game/objects/stat_block.h"

// Teams that pushes never move.
inline constexpr std::uint16_t kTeamUnpushable = 14;
// Controller bytes: 0-3 a player slot, 4 no pad update, 5 and above computer behaviours.
inline constexpr std::uint8_t kControllerLastPlayer = 3;
inline constexpr std::uint8_t kControllerNone = 4;

// charaFlags bits.
inline constexpr std::uint8_t kCharaFacingLeft = 0x01;
inline constexpr std::uint8_t kCharaPlayerStats = 0x08;
inline constexpr std::uint8_t kCharaFreeMotion = 0x40;
inline constexpr std::uint8_t kCharaFreeMotionNext = 0x80;

// stageKinds bits 0 and 1: the stage's own-player and other-player marks. Which player is the
// own one differs between peers, so the state hash sees only that the character is a player.
inline constexpr std::uint8_t kStageKindsPeerMarks = 0x03;

// stageCountFlags bit 0: the stage keeps the character as a defeated body.
inline constexpr std::uint8_t kStageKeepsBody = 0x01;

// Character think states.
enum : std::uint8_t {
    kCharaSetUp = 0,
    kCharaRunning = 1,
    kCharaIdle = 2,
    kCharaLeaving = 3,
    kCharaDown = 4,
    kCharaReviving = 5
};

// The area placement a stage character came from (kept for respawning).
struct LSpawnPlacement;

class LCharacter : public LHit {
public:
    LCharacter();

    ObjectKind kind() const override { return ObjectKind::Character; }
    // Tells the character services it leaves the world (once), then the display's kill.
    void onKill() override;
    void hashState(LStateHasher& h) const override;
    bool facingLeft() const { return (charaFlags & kCharaFacingLeft) != 0; }

    // Resets the stats from the base and doubles or halves one for 600 steps (kinds 1-8).
    void applyStatModifier(int kind);
    void recoverRedHp(int n);
    void addHp(int n);
    void addMp(int n);

    const LCharaTypeOps* typeOps = &kNoCharaTypeOps;
    const LCharaTypeParam* typeParam = &charaTypeParam(0);
    void (*groundCallback)(LCharacter& character, float height, float halfWidth, int flag);

    // Action work (the common and type actions).
    ObjectHandle companion = 0;  // a character created together with this one
    ObjectHandle scriptMarker = 0, skillAura = 0;
    LActionWork work;                // the current action's words (character_work.h)
    LTypeWork typeWork;              // the type action set's counters, handles and bytes
    std::uint16_t connectLatch = 0;  // set once an attack touched something; Combo starts clear it
    std::uint16_t actionSerial = 0;  // counts beginAction calls: tells an update its action ended
    // The action frame and animation frame the last update of this action saw (-1 none yet):
    // events keyed to a frame fire once, when it is first reached.
    std::int16_t seenActionFrame = -1;
    std::int32_t seenAnimFrame = -1;

    float gravity = 0, knockFactor = 0, bodyVolume = 0;  // worked out at the first think
    std::int16_t actionFrame = 0;  // steps of the current action outside hit-stop
    std::int16_t statusTick = 0;
    std::int16_t lifeCounter = 0;  // steps since creation
    std::int16_t actionTicks = 0;
    std::int16_t level = 0;
    std::int16_t burnTimer = 0, shockTimer = 0, petrifyTimer = 0, darknessTimer = 0,
                 poisonTimer = 0;
    std::int16_t lastHp = 0;
    std::uint16_t actionNumber = 0;
    // Pad words used once in place of the port's: buttons pressed during hit-stop are replayed.
    KeyBits heldOverride = 0, pressedOverride = 0;
    float timeScale = 1.0f;  // action sub-steps per step
    float timeAccumulator = 0;
    float fadeRate = 0;
    std::uint8_t controller = 0;
    std::uint8_t actionPhase = 0, colourSet = 0, comboStep = 0, charaFlags = 0, statusGuards = 0;
    std::uint8_t stageKinds = 0, stageCountFlags = 0;
    const LSpawnPlacement* stagePlacement = nullptr;
    std::int32_t playerSlot = 4;  // 0-3, or 4 for characters of no slot
    std::array<std::uint16_t, 5> equipment{};
    std::uint8_t dropCode = 0;  // what the character leaves when destroyed (0 nothing)
    std::uint8_t selector = 1;
    std::uint8_t laneIndex = 0;
    float laneFramesBack = 2.0f, laneFramesFront = 2.0f;
    float evadeFactorX = 0.8f, evadeFactorY = 0.4f;
    std::uint16_t tapFrame = 0, reviveTimer = 0;
    std::uint8_t reviveCount = 0, modifierKind = 0;
    std::int32_t modifierTimer = 0;  // steps
    ObjectHandle lockMarker = 0;
    std::array<ObjectHandle, 4> lockers{};
    std::int32_t skillTimer = 0;
    std::uint8_t skillActive = 0, skillFlags = 3;
    std::uint16_t hitCount = 1, hitCountShown = 0;
    std::uint16_t guardGauge = 0;  // guard damage taken; the guard breaks beyond 99
    StatBlock stats;               // current, with modifiers
    StatBlock baseStats;           // as set up
    CharaPad pad;
    std::array<CommandRecord, kCommandRecordCount> commands{};
    LAiBlock ai;  // computer control
};

// The object as a character, or null when it is none.
LCharacter* asCharacter(LObject* object);

// Makes and sets up a character of type 1..78 with the installed set-up routines (or a given
// table); 0 for another id, a colour set beyond the type's variants, or when the object cannot
// be made. Type 12 brings its companion.
ObjectHandle createCharacterById(int typeId, std::uint8_t colourSet, std::uint8_t controller,
                                 std::uint16_t team, std::uint16_t animFlags, float x, float y,
                                 float z, bool facingLeft, int level,
                                 const LCharaTypeInitTable& inits = charaTypeInits());
// The think and move callbacks of every character.
void characterThink(LObject& object);
// The set-up of a character's first think (gravity and knock-back from its weight, its lane,
// its frame rectangle and shadow), after which it runs; nothing once it has run. The stage runs
// it as a spawned character's entry step, so the character enters in the action its creation
// started.
void runCharacterFirstThink(LCharacter& character);
void characterMove(LDisplay& object);
// Gives the character its round shadow (none for type 27 and stage objects).
void setupCharacterShadow(LCharacter& character);
