// The constant record of each character type, by type id 0..78 (record 0 is a placeholder named
// "Error"): display names, asset paths, default items, the stat weights of normal and versus
// play, guard and bonus bits, body size and movement speeds. Rows the game content has not
// filled yet are zero. Read-only data; any thread.
#pragma once

#include <array>
#include <cstdint>

#include "game/objects/chara_type_init.h"
#include "game/objects/stat_block.h"

struct LCharaAssetPaths {
    const char16_t* rani = nullptr;
    const char16_t* rbox = nullptr;
};

// Colour sets and event variants of a type: players 1-4, then eight event variants.
constexpr int kCharaVariantCount = 12;

struct LCharaTypeParam {
    const char16_t* shortName[2] = {};  // Japanese, English
    const char16_t* fullName[2] = {};
    const char16_t* profile[2] = {};
    // By colour set / variant; an empty pair is null.
    std::array<LCharaAssetPaths, kCharaVariantCount> assets{};
    const char16_t* voiceBank = nullptr;
    std::array<std::uint16_t, 5> unlockItems{};
    std::array<std::uint16_t, 5> defaultItems{};
    std::uint8_t flag144 = 0;
    std::uint8_t byte145 = 0;
    std::uint16_t previewAnimBase = 0;
    StatBlock weights;        // normal play; affinity and class are the type's
    StatBlock versusWeights;  // versus play (play types 12-14)
    std::uint8_t skillFlags = 0;
    std::uint8_t guardBits = 0;  // bits 0-6: statusGuards bits 1-7; bit 7: slayerBits bit 0
    std::uint8_t bonusBits = 0;  // bits 0-4: slayerBits bits 1-5
    float bodyWidth = 0, bodyHeight = 0, weight = 0;
    float unusedFloat = 0;
    float jumpSpeed = 0, jumpForwardRise = 0, walkSpeed = 0, jumpForwardSpeed = 0, dashSpeed = 0;
    float boxMarginX = 0, boxMarginTop = 0, boxMarginBottom = 0;
};

const std::array<LCharaTypeParam, kCharaTypeIdCount>& charaTypeParams();
// The record of a type id; record 0 for ids outside 0..78.
const LCharaTypeParam& charaTypeParam(int typeId);
// The object (asset base) name of a type id ("vosk" for 1); null outside 1..78.
const char* charaObjectName(int typeId);
