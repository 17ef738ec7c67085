/*
 * Works out the overhead gauges and the arrow that points to a character off the screen. Each step
 * refreshes the eased ratios, picks the character to mark, places the gauges and the arrow, and
 * passes the result to the scene nodes. The ratios live apart from the gauges, so an enemy's bars
 * keep easing while no gauge shows them. A set changed_ makes the ratios jump to their true values
 * and is cleared only after a full step.
 */
#include "game/hud/hud_head_gauges.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/graphics/sprite.h"
#include "engine/scene/mesh_node.h"
#include "game/anime/anime_sets.h"
#include "game/hud/hud_host.h"
#include "game/objects/character.h"

namespace {

struct QuadShape {
    float x0, x1, y0, y1, z;  // x and y in units of the size (z absolute)
    int sx, sy, sw, sh;       // sheet pixels
};

// Bars, digits and badge are set up by updateHeadGaugeMesh; the bar rows carry their sheet rows.
constexpr QuadShape kFrameQuad{-0.41f, 0.41f, -0.03f, 0.09f, 0.0f, 391, 14, 41, 6};
// The x and y of each bar's sheet pixels, in quad order: quad 1 is the revival bar, 2 the hit
// points, 3 the lower hit points.
constexpr int kBarSheet[3][2] = {{338, 6}, {477, 14}, {473, 14}};
// Runs from right to left, since headGaugeDigits gives the units first.
constexpr float kDigitCentres[5] = {0.28f, 0.16f, 0.04f, -0.08f, -0.20f};
constexpr int kBadges[6][2] = {{328, 384}, {328, 400}, {328, 416},
                               {328, 432}, {328, 448}, {346, 384}};  // badges 5-10
constexpr int kFirstBadge = 5, kLocalBadge = 9, kDisconnectedBadge = 10;

// The indices and setQuadUv rely on this corner order, and setRightEnd on vertices 1 and 3 being
// the right side; change them together.
void setQuad(LHeadGaugeMesh& m, int q, float x0, float x1, float y0, float y1, float z) {
    // Corners: left-bottom, right-top, left-top, right-bottom.
    m.positions[4 * q + 0] = {x0, y0, z};
    m.positions[4 * q + 1] = {x1, y1, z};
    m.positions[4 * q + 2] = {x0, y1, z};
    m.positions[4 * q + 3] = {x1, y0, z};
}

void setQuadUv(LHeadGaugeMesh& m, int q, float u0, float u1, float vTop, float vBottom) {
    m.uvs[4 * q + 0] = {u0, vBottom};
    m.uvs[4 * q + 1] = {u1, vTop};
    m.uvs[4 * q + 2] = {u0, vTop};
    m.uvs[4 * q + 3] = {u1, vBottom};
}

void setSheetUv(LHeadGaugeMesh& m, int q, int x, int y, int w, int h) {
    setQuadUv(m, q, x / m.sheetWidth, (x + w) / m.sheetWidth, y / m.sheetHeight,
              (y + h) / m.sheetHeight);
}

void setRightEnd(LHeadGaugeMesh& m, int q, float x) {
    m.positions[4 * q + 1][0] = x;
    m.positions[4 * q + 3][0] = x;
}

// Glyph cells are 8 pixels apart and 7 wide, so glyph 3 covers x 426 to 433. Only the horizontal
// coordinates change; the vertical ones stay as buildHeadGaugeMesh set them.
void setGlyph(LHeadGaugeMesh& m, int q, int glyph) {
    const float u0 = (402.0f + 8.0f * glyph) / m.sheetWidth;
    const float u1 = u0 + 7.0f / m.sheetWidth;
    for (int v : {0, 2}) m.uvs[4 * q + v][0] = u0;
    for (int v : {1, 3}) m.uvs[4 * q + v][0] = u1;
}

// Gives 0 for a maximum of 0 but does not clamp; updateHeadGaugeMesh limits the range later.
float ratio(int value, int max) {
    return max == 0 ? 0.0f : static_cast<float>(value) / static_cast<float>(max);
}

// The min and max stop the last step exactly on the target, so the value can't swing around it.
float stepToward(float value, float target) {
    if (target > value) return std::min(value + LHeadGaugeSet::kStep, target);
    if (target < value) return std::max(value - LHeadGaugeSet::kStep, target);
    return value;
}

}  // namespace

LHeadGaugeMesh buildHeadGaugeMesh(float s, float sheetWidth, float sheetHeight) {
    LHeadGaugeMesh m;
    m.sheetWidth = sheetWidth, m.sheetHeight = sheetHeight;
    const QuadShape& f = kFrameQuad;
    setQuad(m, 0, f.x0 * s, f.x1 * s, f.y0 * s, f.y1 * s, f.z);
    setSheetUv(m, 0, f.sx, f.sy, f.sw, f.sh);
    // For size 1.3 the centre is 0.049 and the half height 0.026, so the bars reach from 0.023 to
    // 0.075.
    const float c = 0.03f * s + 0.01f, half = 2 * 0.5f * 0.02f * s;
    // The bars start at full length and share one place, each 0.01 further along z than the one
    // before. Later updates move only their right ends.
    for (int bar = 0; bar < 3; ++bar) {
        setQuad(m, 1 + bar, -0.36f * s, 0.36f * s, c - half, c + half, 0.01f * (bar + 1));
        setSheetUv(m, 1 + bar, kBarSheet[bar][0], kBarSheet[bar][1], 1, 2);
    }
    for (int k = 0; k < 5; ++k) {
        const float cx = kDigitCentres[k] * s;
        setQuad(m, 4 + k, cx - 0.07f * s, cx + 0.07f * s, 0.05f * s, 0.25f * s, 0.03f);
        setSheetUv(m, 4 + k, 402, 267, 7, 10);
    }
    // The badge gets no texture coordinates here; updateHeadGaugeMesh sets them each time, as they
    // depend on the slot.
    setQuad(m, 9, -0.61f * s, -0.29f * s, 0.01f * s, 0.33f * s, 0.04f);
    // Two triangles share the edge from left-bottom to right-top and wind the same way: quad 1
    // gives 4, 5, 6 and 4, 7, 5.
    for (int q = 0; q < 10; ++q) {
        const std::uint16_t b = static_cast<std::uint16_t>(4 * q);
        const std::array<std::uint16_t, 6> tri{b, std::uint16_t(b + 1), std::uint16_t(b + 2),
                                               b, std::uint16_t(b + 3), std::uint16_t(b + 1)};
        std::copy(tri.begin(), tri.end(), m.indices.begin() + 6 * q);
    }
    return m;
}

// Units come first and leading places are blank: 305 gives 5, 0, 3, blank, blank. The k > 0 test
// keeps a single 0 for zero. Negative numbers count as 0, and above 99999 only the lowest five
// digits remain. While the revival ratio is not 0, all five are blank.
std::array<int, 5> headGaugeDigits(int n, float down) {
    std::array<int, 5> glyphs{};
    n = std::max(n, 0);
    int q = n;
    for (int k = 0; k < 5; ++k, q /= 10)
        glyphs[k] = down != 0 ? kBlankGlyph : (k > 0 && q == 0) ? kBlankGlyph : q % 10;
    return glyphs;
}

// The size must be the one the mesh was built with, because only the bars' right ends are moved
// here and the left ends stay at -0.36 of it.
void updateHeadGaugeMesh(LHeadGaugeMesh& m, int badgeSlot, bool disconnected, int localSlot,
                         int hitPoints, float lower, float hp, float s, float down) {
    lower = std::clamp(lower, 0.0f, 1.0f), hp = std::clamp(hp, 0.0f, 1.0f);
    down = std::clamp(down, 0.0f, 1.0f);
    const float g = 0.36f * s;
    // Maps a ratio to the right end: 0 meets the left end and leaves no width, 0.5 gives the
    // middle, 1 the full bar.
    setRightEnd(m, 1, g * (2 * down - 1));
    setRightEnd(m, 2, g * (2 * hp - 1));
    setRightEnd(m, 3, g * (2 * lower - 1));
    const std::array<int, 5> glyphs = headGaugeDigits(hitPoints, down);
    for (int k = 0; k < 5; ++k) setGlyph(m, 4 + k, glyphs[k]);
    // Gauges without a player slot pass -1; their badge quad stays, with all its coordinates on
    // one point of the sheet.
    if (badgeSlot < 0 || badgeSlot > 3) {
        setQuadUv(m, 9, 0, 0, 0, 0);
        return;
    }
    // Slot 2 gives badge 7, the third table entry, but badge 9 when it is the local slot. The
    // disconnected badge comes last and so overrides both.
    int badge = badgeSlot == localSlot ? kLocalBadge : kFirstBadge + badgeSlot;
    if (disconnected) badge = kDisconnectedBadge;
    const int* xy = kBadges[badge - kFirstBadge];
    setSheetUv(m, 9, xy[0], xy[1], 16, 16);
}

float headGaugeBarEnd(const LHeadGaugeMesh& m, int quad) {
    return m.positions[4 * quad + 1][0];
}

LHeadGaugeSet::LHeadGaugeSet() {
    // Sizes are set before the meshes are built, since the size is part of every vertex position.
    targetGauge_.size = 1.3f, bossGauge_.size = 1.5f;
    for (LHeadGauge* g : {&targetGauge_, &bossGauge_}) g->mesh = buildHeadGaugeMesh(g->size);
    for (auto* list : {&playerGauges_, &vipGauges_})
        for (LHeadGauge& g : *list) g.mesh = buildHeadGaugeMesh(g.size);
}

const LGaugeRatios& LHeadGaugeSet::trackedRatios(ObjectHandle handle) const {
    static const LGaugeRatios kNone;
    // Handle 0 marks a free entry, so it must not match. The result refers to an entry that a
    // later step may give to another enemy.
    for (const Tracked& t : tracked_)
        if (t.handle == handle && handle != 0) return t.ratios;
    return kNone;
}

void LHeadGaugeSet::step() {
    LHudHost& host = hudHost();
    localHandle_ = localPlayerHandle();
    const bool shown = host.messageWindowState() == 0;
    if (shown != visible_) {
        visible_ = shown;
        // Coming back into view counts as a change, so the bars jump to the current values instead
        // of sliding from those before the message window.
        if (shown) changed_ = true;
    }
    if (!shown) {
        hideAll();
        // The nodes still need a sync to take over the hidden flags. This path leaves changed_
        // alone, so a pending change waits for the next shown step.
        syncNodes();
        return;
    }
    refreshValues();
    pickMarkedCharacter();
    placeGauges();
    placeArrow();
    changed_ = false;
    syncNodes();
}

// Moves the ratios one step toward the character's values, or straight to them after a change or
// with snap.
void LHeadGaugeSet::updateGaugeValues(const LCharacter* c, LGaugeRatios& r, bool snap) const {
    if (!c) {
        r = {};
        return;
    }
    const float lower = ratio(c->lowerHp, c->maxHp), hp = ratio(c->hp, c->maxHp);
    // Only a character without hit points has a revival ratio: a timer of 900 gives 0.5. The timer
    // is read as a signed 16-bit number, and a negative reading is raised to 0 below.
    r.down =
        c->hp <= 0 ? static_cast<float>(static_cast<std::int16_t>(c->reviveTimer)) / 1800.0f : 0.0f;
    if (changed_ || snap) {
        r.lower = lower, r.hp = hp;
    } else {
        r.lower = stepToward(r.lower, lower), r.hp = stepToward(r.hp, hp);
    }
    r.lower = std::max(r.lower, 0.0f), r.hp = std::max(r.hp, 0.0f);
    r.down = std::max(r.down, 0.0f);
}

void LHeadGaugeSet::refreshValues() {
    const std::vector<ObjectHandle> enemies = hudHost().groupMembers(LHudGroup::Enemies);
    // Entries of enemies that are gone are freed first, so newcomers can take them in the same
    // step.
    for (Tracked& t : tracked_) {
        if (t.handle == 0) continue;
        if (!hudCharacter(t.handle) ||
            std::find(enemies.begin(), enemies.end(), t.handle) == enemies.end())
            t.handle = 0;
    }
    for (ObjectHandle h : enemies) {
        const LCharacter* c = hudCharacter(h);
        if (!c) continue;
        auto it = std::find_if(tracked_.begin(), tracked_.end(),
                               [h](const Tracked& t) { return t.handle == h; });
        // A free entry is sought only after the handle was not found, which keeps an enemy from
        // holding two entries.
        if (it == tracked_.end())
            it = std::find_if(tracked_.begin(), tracked_.end(),
                              [](const Tracked& t) { return t.handle == 0; });
        // With all entries taken the enemy stays untracked and gets no gauge, as placeGauges goes
        // through tracked_ only.
        if (it == tracked_.end()) continue;
        // The comparison must come before the handle is stored: it tells a newly claimed entry,
        // whose old ratios belong to another enemy, and makes it snap.
        updateGaugeValues(c, it->ratios, it->handle != h);
        it->handle = h;
    }
    for (int k = 0; k < 4; ++k)
        updateGaugeValues(hudCharacter(hudHost().playerSlotCharacter(k)), players_[k], false);
    const std::vector<ObjectHandle> vips = hudHost().groupMembers(LHudGroup::Vips);
    for (std::size_t i = 0; i < vips.size() && i < vips_.size(); ++i)
        updateGaugeValues(hudCharacter(vips[i]), vips_[i], false);
}

// Looks for the nearest character that is at least partly beyond the left or right screen edge.
// With no local player it returns early, and the earlier mark stays unless changed_ has cleared
// it.
void LHeadGaugeSet::pickMarkedCharacter() {
    candidate_.handle = 0;
    if (changed_) marked_.handle = 0;
    if (localHandle_ == 0) return;
    LHudHost& host = hudHost();
    const LCharacter* self = hudCharacter(localHandle_);
    const int play = host.playType();
    // Play types 12 to 14 mark other players; the rest mark enemies.
    const LHudGroup group = play >= 12 && play <= 14 ? LHudGroup::Players : LHudGroup::Enemies;
    float best = std::numeric_limits<float>::max();
    const float lookAt = host.cameraLookAtX();
    for (ObjectHandle h : hudHost().groupMembers(group)) {
        const LCharacter* c = hudCharacter(h);
        if (!c || c == self) continue;
        const LHudScreenPoint p = host.worldToScreen(c->position.x, c->position.y, c->position.z);
        // Half the body's width in screen pixels: a width of 2 at an inverseW of 0.1 gives 20.
        const float half = c->typeParam->bodyWidth * 0.5f * 200.0f * p.inverseW;
        // Skips a character wholly between the edges. With a half width of 20, x 30 is skipped,
        // while x 15 reaches past the left edge and stays in the running.
        if (p.x - half > 0 && p.x + half < 400) continue;
        const float d = c->position.x < lookAt ? std::fabs(c->position.x - lookAt + half)
                                               : std::fabs(c->position.x - lookAt - half);
        // On equal distances the first character found is kept.
        if (!(d < best)) continue;
        best = d;
        candidate_ = {h, p.x, p.y - c->typeParam->bodyHeight * 0.5f * 120.0f * p.inverseW,
                      p.inverseW};
    }
    marked_.handle = candidate_.handle;
    if (marked_.handle != 0) marked_ = candidate_;
}

void LHeadGaugeSet::placeGauges() {
    const LCharacter* self = hudCharacter(localHandle_);
    // Cleared first because the loop only ever shows these two; without a match they must stay
    // hidden.
    targetGauge_.shown = bossGauge_.shown = false;
    for (const Tracked& t : tracked_) {
        const LCharacter* c = hudCharacter(t.handle);
        if (!c) continue;
        // The boss kinds are tested before the lock, so a boss locked on to uses the boss gauge.
        // There is one such gauge, and the last boss in tracked_ gets it.
        if ((c->stageKinds & 0x18) != 0)
            placeGauge(c, -1, bossGauge_, t.ratios);
        else if (self && t.handle == self->lockOnTarget)
            placeGauge(c, -1, targetGauge_, t.ratios);
    }
    for (int k = 0; k < 4; ++k) {
        const ObjectHandle h = hudHost().playerSlotCharacter(k);
        // The local player's gauge appears only while the revival ratio is above 0.
        if (h == localHandle_ && players_[k].down == 0) {
            playerGauges_[k].shown = false;
            continue;
        }
        placeGauge(hudCharacter(h), k, playerGauges_[k], players_[k]);
    }
    const std::vector<ObjectHandle> vips = hudHost().groupMembers(LHudGroup::Vips);
    // Gauges beyond the list's end are given no character, which hides them.
    for (std::size_t i = 0; i < vipGauges_.size(); ++i)
        placeGauge(i < vips.size() ? hudCharacter(vips[i]) : nullptr, -1, vipGauges_[i], vips_[i]);
}

void LHeadGaugeSet::placeGauge(const LCharacter* c, int badgeSlot, LHeadGauge& gauge,
                               const LGaugeRatios& r) {
    if (!c) {
        gauge.shown = false;
        return;
    }
    LHudHost& host = hudHost();
    // The slot is tested first so that the host is not asked about -1.
    const bool disconnected = badgeSlot >= 0 && host.isPlayerSlotDisconnected(badgeSlot);
    updateHeadGaugeMesh(gauge.mesh, badgeSlot, disconnected, host.localPlayerSlot(), c->hp, r.lower,
                        r.hp, gauge.size, r.down);
    gauge.shown = true;
    gauge.x = c->position.x;
    // A body height of 2 puts the gauge 2.5 above the character's position.
    gauge.y = c->position.y + c->typeParam->bodyHeight * 1.25f;
    gauge.z = c->position.z + 0.1f;
}

void LHeadGaugeSet::placeArrow() {
    if (marked_.handle == 0) {
        arrow_.hidden = true;
        return;
    }
    // The screen is 400 wide, so the halves decide the side: frame 1 sits at the left edge, frame
    // 2 against the right.
    const int frame = marked_.screenX < 200 ? 1 : 2;
    const AnimeSetFrame* f = lookupAnimeFrame(52, static_cast<std::uint16_t>(frame));
    if (!f) {
        arrow_.hidden = true;
        return;
    }
    const float h = f->height;
    float y = marked_.screenY - h;
    // Keeps the arrow between y 28 and the bottom edge. At a height of 32, a screenY of 20 gives
    // -12 and becomes 28; 250 gives 218 and becomes 207.
    if (y < 28) y = 28;
    if (y >= 240 - h) y = 240 - h - 1;
    arrow_ = {false, frame, frame == 1 ? 0.0f : 400.0f - f->width, y};
}

// Changes only the flags; the nodes and the sprite follow at the next syncNodes.
void LHeadGaugeSet::hideAll() {
    targetGauge_.shown = bossGauge_.shown = false;
    for (LHeadGauge& g : playerGauges_) g.shown = false;
    for (LHeadGauge& g : vipGauges_) g.shown = false;
    arrow_.hidden = true;
}
