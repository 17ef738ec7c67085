// Gauges floating over characters' heads: other players, VIPs, the local player while it waits
// to be revived, the locked-on enemy and the bosses, each a 40-vertex quad mesh with three bars,
// a five-digit number and a player badge; plus an arrow at the main display's edge toward the
// nearest off-screen enemy (other player in versus play). The stage mode owns one set and
// drives it once per fixed step:
//
//   LHeadGaugeSet gauges;          // with the stage mode
//   gauges.step();                 // each fixed step of the stage rules
//
// Main thread only.
#pragma once

#include <array>
#include <cstdint>

#include "engine/core/memory/ref_counted.h"
#include "game/objects/object_handle.h"

class LCharacter;
class RMesh;
class RMeshNode;
class RNode;
class RSprite;
class RTexture;

// A gauge's geometry in its node's local space: 10 quads (frame, three bars, five digits, badge).
struct LHeadGaugeMesh {
    static constexpr int kVertices = 40;
    static constexpr int kIndices = 60;
    std::array<std::array<float, 3>, kVertices> positions{};
    std::array<std::array<float, 2>, kVertices> uvs{};
    std::array<std::uint16_t, kIndices> indices{};
    // The interface sheet's size (px) that texture coordinates divide by.
    float sheetWidth = 1024.0f, sheetHeight = 1024.0f;
};

// The sheet size a mesh assumes until the sheet itself is known.
constexpr float kHeadSheetWidth = 1024.0f, kHeadSheetHeight = 1024.0f;
constexpr int kBlankGlyph = 10;

LHeadGaugeMesh buildHeadGaugeMesh(float size, float sheetWidth = kHeadSheetWidth,
                                  float sheetHeight = kHeadSheetHeight);
// Bars to the ratios, the number (blank while waiting to be revived) and the badge slot's
// badge (-1: none).
void updateHeadGaugeMesh(LHeadGaugeMesh& mesh, int badgeSlot, bool disconnected, int localSlot,
                         int hitPoints, float lower, float hp, float size, float down);
// The glyph (0-9, 10 blank) of each place, ones first.
std::array<int, 5> headGaugeDigits(int hitPoints, float down);
// Writes the geometry into a mesh of 40 vertices and 60 indices (vertex format 2); false when
// the mesh has no such buffers.
bool writeHeadGaugeMesh(RMesh& mesh, const LHeadGaugeMesh& data);
// The right end x of a bar quad (1 revival wait, 2 hit points, 3 white hit points).
float headGaugeBarEnd(const LHeadGaugeMesh& mesh, int quad);

struct LHeadGauge {
    LHeadGaugeMesh mesh;
    float size = 1.3f;
    bool shown = false;
    float x = 0, y = 0, z = 0;
};

struct LGaugeRatios {
    float lower = 0, hp = 0, down = 0;
};

struct LArrowSprite {
    bool hidden = true;
    int frame = 0;  // of set 52: 1 left edge, 2 right edge
    float x = 0, y = 0;
};

class LHeadGaugeSet {
public:
    static constexpr int kTracked = 32;
    static constexpr float kStep = 1.0f / 256.0f;

    LHeadGaugeSet();
    ~LHeadGaugeSet();
    LHeadGaugeSet(const LHeadGaugeSet&) = delete;
    LHeadGaugeSet& operator=(const LHeadGaugeSet&) = delete;

    // One mesh node per gauge (target, boss, players 0-3, VIPs 0-3) under the game scene's
    // root, drawing the interface sheet, and the arrow's sprite on the main display (hidden
    // until it points somewhere); each step then shows, moves and rewrites them.
    void attachNodes(const RRef<RNode>& sceneRoot, const RRef<RTexture>& sheet);
    void detachNodes();
    RMeshNode* node(int index) const { return nodes_[index].get(); }
    // Null without a main display.
    RSprite* arrowSprite() const { return arrowSprite_.get(); }
    // The stage rules' step: values refreshed and the arrow's target picked while shown, the
    // gauges placed (or all hidden while the event message window is open).
    void step();

    const LHeadGauge& targetGauge() const { return targetGauge_; }
    const LHeadGauge& bossGauge() const { return bossGauge_; }
    const LHeadGauge& playerGauge(int slot) const { return playerGauges_[slot]; }
    const LHeadGauge& vipGauge(int i) const { return vipGauges_[i]; }
    const LArrowSprite& arrow() const { return arrow_; }
    ObjectHandle markedHandle() const { return marked_.handle; }
    const LGaugeRatios& trackedRatios(ObjectHandle handle) const;

private:
    struct Tracked {
        ObjectHandle handle = 0;
        LGaugeRatios ratios;
    };
    struct Mark {
        ObjectHandle handle = 0;
        float screenX = 0, screenY = 0, inverseW = 0;
    };

    void updateGaugeValues(const LCharacter* c, LGaugeRatios& r, bool snap) const;
    void refreshValues();
    void pickMarkedCharacter();
    void placeGauges();
    void placeGauge(const LCharacter* c, int badgeSlot, LHeadGauge& gauge, const LGaugeRatios& r);
    void placeArrow();
    void hideAll();
    void syncNodes();
    void syncArrowSprite();
    LHeadGauge& gaugeAt(int index);

    bool visible_ = false;
    bool changed_ = true;
    ObjectHandle localHandle_ = 0;
    std::array<Tracked, kTracked> tracked_{};
    std::array<LGaugeRatios, 4> players_{}, vips_{};
    Mark candidate_, marked_;
    LHeadGauge targetGauge_, bossGauge_;
    std::array<LHeadGauge, 4> playerGauges_{}, vipGauges_{};
    LArrowSprite arrow_;
    std::array<RRef<RMeshNode>, 10> nodes_;
    RRef<RSprite> arrowSprite_;
    RRef<RTexture> sheet_;  // the arrow's texture where no effect texture service answers
};
