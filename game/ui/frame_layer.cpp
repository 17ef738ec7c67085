/*
 * Builds a resizable window out of nine sprites that live as long as the layer. The setters only
 * choose frames, record the border sizes taken from the edge pieces and set the dirty flag;
 * nothing is moved until step finds that flag and calls rebuild. rebuild works out the inner
 * rectangle from the layer's world position, the size and the borders, copies the layer's look to
 * the pieces, then places and stretches them.
 */
#include "game/ui/frame_layer.h"

#include <algorithm>

#include "engine/core/memory/object_pool.h"
#include "game/ui/anime_text_layer.h"
#include "game/ui/layer_sprite.h"

namespace {
RObjectPool g_frameLayerPool("LFrameLayer", sizeof(LFrameLayer));

void placePiece(LAnimeSprite& piece, float x, float y, float z) {
    piece.setPosition(x, y, z);
}

// A piece stretched between others: along each stretched axis it samples its sheet rectangle
// from half a pixel inside both ends, so that filtering takes in none of the sheet's pixels
// beside it, which may be another picture's.
void stretchPiece(LAnimeSprite& piece, float x, float y) {
    writeSpriteScale(piece, x, y);
    // Only an axis whose factor is not exactly 1 gets the inset, so a piece back at its natural
    // size samples its whole rectangle again.
    piece.setSampleInset(x != 1.0f ? 0.5f : 0.0f, y != 1.0f ? 0.5f : 0.0f);
}
}  // namespace

void* LFrameLayer::operator new(std::size_t size) noexcept {
    return g_frameLayerPool.allocObject(size);
}
void LFrameLayer::operator delete(void* object) {
    g_frameLayerPool.freeObject(object);
}

LFrameLayer::LFrameLayer(std::int16_t screenId, std::int32_t priority)
    : LLayer(screenId, priority) {
    makePieces(nullptr, screenId, priority);
}

LFrameLayer::LFrameLayer(std::int16_t, std::int32_t priority, const RRef<LAnimeData>& data)
    : LLayer(0, priority) {
    makePieces(data, 0, priority);
}

// Both constructors run makePieces, so none of the nine references is null here.
LFrameLayer::~LFrameLayer() {
    for (auto& c : corners_) c->detach();
    for (auto& e : edges_) e->detach();
    centre_->detach();
}

void LFrameLayer::makePieces(const RRef<LAnimeData>& data, std::int16_t screenId,
                             std::int32_t priority) {
    setPasses(true, false);
    const auto make = [&] {
        RRef<LAnimeSprite> piece = makeRef<LAnimeSprite>(data, screenId, priority);
        // Each piece starts without an anime, so it shows nothing until a setter gives it a frame.
        piece->animeId = kNoAnime;
        return piece;
    };
    for (auto& c : corners_) c = make();
    for (auto& e : edges_) e = make();
    centre_ = make();
}

void LFrameLayer::showPiece(LAnimeSprite& piece, std::uint16_t set, std::uint16_t index,
                            std::uint16_t& width, std::uint16_t& height) {
    piece.animeId = set;
    piece.position = index;
    piece.applyFrame();
    // animeFrameSize leaves the sizes alone when the frame does not exist, so they are zeroed
    // first; otherwise a border would keep the width of the previous frame.
    width = height = 0;
    animeFrameSize(piece.data().get(), set, index, width, height);
    dirty_ = true;
}

void LFrameLayer::setLeftEdge(std::uint16_t set, std::uint16_t index) {
    std::uint16_t h = 0;
    // Only the width becomes a border; the height is dropped because rebuild stretches this piece
    // vertically.
    showPiece(*edges_[Left], set, index, leftWidth_, h);
}
void LFrameLayer::setRightEdge(std::uint16_t set, std::uint16_t index) {
    std::uint16_t h = 0;
    showPiece(*edges_[Right], set, index, rightWidth_, h);
}
void LFrameLayer::setTopEdge(std::uint16_t set, std::uint16_t index) {
    std::uint16_t w = 0;
    showPiece(*edges_[Top], set, index, w, topHeight_);
}
void LFrameLayer::setBottomEdge(std::uint16_t set, std::uint16_t index) {
    std::uint16_t w = 0;
    showPiece(*edges_[Bottom], set, index, w, bottomHeight_);
}

void LFrameLayer::setPieces(std::uint16_t set, std::uint16_t topLeft, std::uint16_t top,
                            std::uint16_t topRight, std::uint16_t left, std::uint16_t centre,
                            std::uint16_t right, std::uint16_t bottomLeft, std::uint16_t bottom,
                            std::uint16_t bottomRight) {
    std::uint16_t w = 0, h = 0;
    // Corner sizes are discarded, since the borders come from the edges alone. A corner 16 wide
    // beside a left edge 8 wide would reach 8 pixels into the top edge.
    showPiece(*corners_[TopLeft], set, topLeft, w, h);
    showPiece(*corners_[TopRight], set, topRight, w, h);
    showPiece(*corners_[BottomLeft], set, bottomLeft, w, h);
    showPiece(*corners_[BottomRight], set, bottomRight, w, h);
    setCentre(set, centre);
    setLeftEdge(set, left);
    setRightEdge(set, right);
    setTopEdge(set, top);
    setBottomEdge(set, bottom);
}

void LFrameLayer::clearPieces() {
    const auto clear = [](LAnimeSprite& piece) {
        piece.animeId = kNoAnime;
        piece.applyFrame();
    };
    for (auto& c : corners_) clear(*c);
    for (auto& e : edges_) clear(*e);
    clear(*centre_);
    leftWidth_ = rightWidth_ = topHeight_ = bottomHeight_ = 0;
    dirty_ = true;
}

void LFrameLayer::setCentre(std::uint16_t set, std::uint16_t index) {
    std::uint16_t w = 0, h = 0;
    showPiece(*centre_, set, index, w, h);
}

void LFrameLayer::setHorizontalPieces(std::uint16_t set, std::uint16_t left, std::uint16_t centre,
                                      std::uint16_t right) {
    // Clearing first removes corners and top and bottom edges left from an earlier setPieces, and
    // zeroes their heights so that the bar's pieces fill the full height.
    clearPieces();
    setLeftEdge(set, left);
    setCentre(set, centre);
    setRightEdge(set, right);
}

void LFrameLayer::setTopLeft(float x, float y) {
    // The position is the centre, so the size must be set before this call: 240 x 64 at (80, 150)
    // gives the centre (200, 182).
    setPosition(x + width / 2, y + height / 2, position().z);
}

void LFrameLayer::step() {
    // width and height are plain fields and writing them does not set the flag; call markDirty
    // when nothing else changes with them.
    if (dirty_) rebuild();
}

// The pieces are separate sprites, so the layer's look is copied to each one. A colour set
// directly on a piece lasts only until the next rebuild.
void LFrameLayer::stylePiece(LAnimeSprite& piece) {
    writeLayerColours(piece, color(), tint());
    writeLayerBlend(piece, blendMode());
    writeLayerKeys(piece, *this);
}

void LFrameLayer::rebuild() {
    // The raised size is written back to the public fields. At world scale 1 this keeps the inside
    // from going negative: width 20 with borders of 16 and 16 becomes 32, leaving 0 inside.
    height = std::max(height, float(topHeight_ + bottomHeight_));
    width = std::max(width, float(leftWidth_ + rightWidth_));
    const float left = worldX() - width * 0.5f;
    const float top = worldY() - height * 0.5f;
    const float z = worldZ();
    const float innerLeft = left + leftWidth_;
    const float innerRight = left + width * worldScaleX() - rightWidth_;
    const float innerTop = top + topHeight_;
    const float innerBottom = top + height * worldScaleY() - bottomHeight_;

    std::uint16_t cw = 0, ch = 0;
    animeFrameSize(centre_->data().get(), centre_->animeId, std::uint16_t(centre_->position), cw,
                   ch);
    // The factors come from the centre frame and are shared with the edges, so the top and bottom
    // edges need the centre's width and the side edges its height to meet the corners. At world
    // scale 1, width 240 with borders of 16 leaves 208; a centre 32 wide is stretched 6.5 times.
    // Without a centre frame the factor is 0, which avoids dividing by zero and flattens the edges
    // too.
    const float stretchX = cw ? (innerRight - innerLeft) / cw : 0.0f;
    const float stretchY = ch ? (innerBottom - innerTop) / ch : 0.0f;

    for (auto& c : corners_) stylePiece(*c);
    for (auto& e : edges_) stylePiece(*e);
    stylePiece(*centre_);

    // Pieces are placed by their top-left corners, so the right and bottom ones start at the inner
    // lines and cover the border from there outwards.
    placePiece(*corners_[TopLeft], left, top, z);
    placePiece(*corners_[TopRight], innerRight, top, z);
    placePiece(*corners_[BottomLeft], left, innerBottom, z);
    placePiece(*corners_[BottomRight], innerRight, innerBottom, z);
    placePiece(*edges_[Left], left, innerTop, z);
    stretchPiece(*edges_[Left], 1.0f, stretchY);
    placePiece(*edges_[Right], innerRight, innerTop, z);
    stretchPiece(*edges_[Right], 1.0f, stretchY);
    placePiece(*edges_[Top], innerLeft, top, z);
    stretchPiece(*edges_[Top], stretchX, 1.0f);
    placePiece(*edges_[Bottom], innerLeft, innerBottom, z);
    stretchPiece(*edges_[Bottom], stretchX, 1.0f);
    placePiece(*centre_, innerLeft, innerTop, z);
    stretchPiece(*centre_, stretchX, stretchY);
    dirty_ = false;
}
