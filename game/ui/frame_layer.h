// LFrameLayer: a window frame of nine anime pieces (four corners, four edges, a centre) that
// stretches to any size: the corners keep their size, the edges and the centre are stretched
// so that the centre fills the inside. The layer's position is the frame's centre; the border
// sizes follow the edge pieces' frames. Changes mark the frame dirty and the next fixed step
// rebuilds the pieces. Main thread only.
//
//   RRef<LFrameLayer> window = makeRef<LFrameLayer>(SCREEN_UI_WORLD0, 8);
//   window->setPieces(kWindowSet, 0, 1, 2, 3, 4, 5, 6, 7, 8);
//   window->width = 240, window->height = 64;
//   window->setTopLeft(80, 150);
#pragma once

#include <array>

#include "game/anime/anime_sprite.h"
#include "game/ui/layer.h"

class LFrameLayer : public LLayer {
public:
    enum Corner { TopLeft, TopRight, BottomLeft, BottomRight };
    enum Edge { Left, Right, Top, Bottom };

    LFrameLayer(std::int16_t screenId, std::int32_t priority);
    // On screen 0, the pieces' anime ids naming animes of the data (the first argument is not
    // used).
    LFrameLayer(std::int16_t unused, std::int32_t priority, const RRef<LAnimeData>& data);

    static void* operator new(std::size_t size) noexcept;
    static void operator delete(void* object);

    // Nine anime indexes of the set: top-left corner, top edge, top-right corner, left edge,
    // centre, right edge, bottom-left corner, bottom edge, bottom-right corner.
    void setPieces(std::uint16_t set, std::uint16_t topLeft, std::uint16_t top,
                   std::uint16_t topRight, std::uint16_t left, std::uint16_t centre,
                   std::uint16_t right, std::uint16_t bottomLeft, std::uint16_t bottom,
                   std::uint16_t bottomRight);
    void setLeftEdge(std::uint16_t set, std::uint16_t index);
    void setRightEdge(std::uint16_t set, std::uint16_t index);
    void setTopEdge(std::uint16_t set, std::uint16_t index);
    void setBottomEdge(std::uint16_t set, std::uint16_t index);
    // Every piece shows nothing and the borders are 0.
    void clearPieces();
    // The centre piece shows the set's frame; alone, stretched over the whole frame.
    void setCentre(std::uint16_t set, std::uint16_t index);
    // A bar of three pieces: left edge, centre, right edge.
    void setHorizontalPieces(std::uint16_t set, std::uint16_t left, std::uint16_t centre,
                             std::uint16_t right);
    // Places the frame's top-left corner at (x, y).
    void setTopLeft(float x, float y);
    void markDirty() { dirty_ = true; }

    void step() override;

    LAnimeSprite* corner(Corner c) const { return corners_[c].get(); }
    LAnimeSprite* edge(Edge e) const { return edges_[e].get(); }
    LAnimeSprite* centre() const { return centre_.get(); }
    bool isDirty() const { return dirty_; }
    std::uint16_t leftWidth() const { return leftWidth_; }
    std::uint16_t rightWidth() const { return rightWidth_; }
    std::uint16_t topHeight() const { return topHeight_; }
    std::uint16_t bottomHeight() const { return bottomHeight_; }

    // The outer size in screen units; a rebuild raises it to at least the borders' sums.
    float width = 128.0f, height = 128.0f;

protected:
    ~LFrameLayer() override;

    void onLookChanged() override { dirty_ = true; }

private:
    void makePieces(const RRef<LAnimeData>& data, std::int16_t screenId, std::int32_t priority);
    // Shows the frame on the piece; its width and height (0 without frame).
    void showPiece(LAnimeSprite& piece, std::uint16_t set, std::uint16_t index,
                   std::uint16_t& width, std::uint16_t& height);
    void rebuild();
    void stylePiece(LAnimeSprite& piece);

    bool dirty_ = true;
    std::uint16_t leftWidth_ = 0, rightWidth_ = 0, topHeight_ = 0, bottomHeight_ = 0;
    std::array<RRef<LAnimeSprite>, 4> corners_;
    std::array<RRef<LAnimeSprite>, 4> edges_;
    RRef<LAnimeSprite> centre_;
};
