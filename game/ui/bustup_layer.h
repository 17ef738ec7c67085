// Bust-up portraits: LBustupLayer shows the character portrait of a picture id (a streamed
// .rani under "/spec_win/bu/"), a third of its size, at one of three screen positions; three of
// them form the portrait slots that event sequences drive (slot 0 centre, 1 left, 2 right).
// Slots, picture ids and position rows out of range do nothing, and so does every slot
// operation while the slots do not exist. Main thread only.
//
//   createBustupLayers(0.0f, 0.3f);
//   setBustup(1, 3, 2);     // left slot: picture 3 playing animation 2
//   hideAllBustups();
//   releaseBustupLayers();
#pragma once

#include <array>
#include <cstdint>

#include "game/ui/rani_layer.h"

constexpr int kBustupPictureCount = 19;
constexpr int kPortraitPositionCount = 3;
constexpr int kPortraitSlotCount = 3;
constexpr float kBustupScale = 0.3333f;

struct LBustupPicture {
    const char16_t* japaneseName;
    const char16_t* englishName;
    const char16_t* path;  // null: no picture
};
extern const std::array<LBustupPicture, kBustupPictureCount> kBustupPictureTable;
extern const std::array<LVec2, kPortraitPositionCount> kPortraitPositionTable;

class LBustupLayer : public LRaniLayer8888 {
public:
    LBustupLayer();

    static void* operator new(std::size_t size) noexcept;
    static void operator delete(void* object);

    // Loads the picture's portrait (a picture without path takes it away); the same picture
    // again does nothing, and an unreadable file leaves what was shown.
    void setPicture(std::int32_t id);
    // Plays that animation of the portrait from its start (animation 0 when it has none).
    void setExpression(std::int32_t index);
    // Row of kPortraitPositionTable; the z of the position stays.
    void setPositionIndex(std::int32_t index);

    std::int32_t picture() const { return picture_; }
    std::int32_t expression() const { return expression_; }
    std::int32_t positionIndex() const { return positionIndex_; }

protected:
    ~LBustupLayer() override;

private:
    std::int32_t picture_ = 0;
    std::int32_t expression_ = 0;
    std::int32_t positionIndex_ = 0;
};

void createBustupLayers(float baseZ, float zStep);
void releaseBustupLayers();
bool bustupLayersExist();
// The slot's layer; null when the slot is out of range or the slots do not exist.
LBustupLayer* bustupLayer(int slot);
// Picture 0 hides the slot's portrait.
void setBustup(int slot, std::int32_t picture, std::int32_t expression);
void setBustupExpression(int slot, std::int32_t expression);
void setBustupPosition(int slot, std::int32_t positionIndex);
void hideBustup(int slot);
void hideAllBustups();
