// The constant tables of the application's set-up: the object pools it configures, the camera
// presets of the world camera and the anime lists by id.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

struct LObjectPoolRow {
    const char* name;
    std::uint32_t objectSize;  // bytes; raised to the class's own size
    std::uint32_t perChunk;
    bool grows;
};
constexpr int kObjectPoolCount = 31;
extern const std::array<LObjectPoolRow, kObjectPoolCount> kObjectPoolTable;

struct LCameraPreset {
    const char16_t* name;
    int kind;
    float fieldOfViewDeg;
    float nearDistance, farDistance;
    float distance;
    float pivotRotationDeg[3];
    float valueA;  // the camera's focus distance
    float valueB;  // its depth scale factor, used clamped to 0..1
};
constexpr int kCameraPresetCount = 5;
extern const std::array<LCameraPreset, kCameraPresetCount> kCameraPresetTable;

constexpr int kAnimeListCount = 1;
// Paths of the anime lists by id.
extern const std::array<const char16_t*, kAnimeListCount> kAnimeListPathTable;
