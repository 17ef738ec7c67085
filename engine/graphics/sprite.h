// RSprite: the one drawable 2D kind, a textured quad on a 2D screen with position, scale,
// rotation, anchor, source rectangle, a vertex colour baked into its vertices, a material colour
// given to the draw state (above 1 brightens, below 0 darkens), up to three textures and a
// material mode that picks one of eleven shader effects. Anime sprites, rani layers and font
// glyphs are made of sprites. Sprites come from the "RSprite" object pool; hold them by RRef.
// A sprite is created detached and hidden. Main thread only.
//
//   RRef<RSprite> sprite = makeRef<RSprite>(tag);
//   sprite->setTexture(texture);              // whole texture, taken once it has pixels
//   sprite->setPosition(100, 40, 0);          // screen pixels from the top left, depth
//   sprite->setScreen(findScreenById(SCREEN_UI_WORLD0));
//   sprite->setVisible(true);
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "engine/graphics/quad_batch.h"
#include "engine/graphics/render_object.h"
#include "engine/graphics/texture.h"

class RDrawState;

// Material modes and the shader ids they draw with.
enum RSpriteMaterial : std::uint32_t {
    MATERIAL_SPRITE = 0,
    MATERIAL_UNIVERSAL_TRANSITION = 1,
    MATERIAL_RIPPLE = 2,
    MATERIAL_DISTORT_BLEND = 3,
    MATERIAL_DISTORT_MAP = 4,
    MATERIAL_DOWNSAMPLE_COLOUR_DEPTH = 5,
    MATERIAL_DOWNSAMPLE_DEPTH = 6,
    MATERIAL_GAUSSIAN_BLUR = 7,
    MATERIAL_BRIGHT_PASS = 8,
    MATERIAL_COMPOSITE = 9,
    MATERIAL_YUV_TO_RGB = 10,
};
constexpr int kSpriteMaterialCount = 11;
// The shader id of a material mode; -1 outside 0..10.
int shaderIdOfMaterial(std::uint32_t mode);

// Pass bits of buildVertices.
enum RSpritePass : int { SPRITE_PASS_VERTICES = 1, SPRITE_PASS_INDICES = 2 };

class RSprite : public R2dRenderObject {
public:
    static constexpr int kTextureSlots = 3;

    explicit RSprite(std::int16_t tag = 0);

    // From the pool while it is alive, else heap 0; null when a fixed pool is full.
    static void* operator new(std::size_t size) noexcept;
    static void operator delete(void* object);

    // Vertex colour = each channel clamped to 0..1, material colour = each clamped to 1..2.
    void setColor(float r, float g, float b, float a);
    // The material colour unchanged (glyphs, createSprite).
    void setMaterialColor(float r, float g, float b, float a);
    // Shows the whole texture (a rectangle set earlier is dropped), once it has pixels.
    void setTexture(const RRef<RTexture>& texture);
    void setTextureRect(const RRef<RTexture>& texture, float x, float y, float width, float height);
    // Texture slots 1 and 2, read by the material effects; slot 0 is setTexture's.
    void setTextureAt(int slot, const RRef<RTexture>& texture);
    // The source rectangle in texture pixels.
    void setRect(float x, float y, float width, float height);
    // Screen pixels from the top left (y down) unless R2D_CENTRE_COORDINATES; z is the depth.
    void setPosition(float x, float y, float z);
    void setScale(float x, float y);
    void setRotation(float radians);  // counter-clockwise on screen
    // In source pixels from the rectangle's top left; the quad's pivot and rotation centre.
    void setAnchor(float x, float y);
    // Source pixels left out of sampling at both ends of each axis; the quad keeps its size. Half
    // a pixel keeps a stretched piece of a sheet from filtering in the pixels beside it.
    void setSampleInset(float x, float y);
    void setMaterialMode(std::uint32_t mode) { materialMode_ = mode; }
    void setMaterialParams(float p0, float p1, float p2, float p3) { params_ = {p0, p1, p2, p3}; }

    RRef<RTexture> texture() const { return textures_[0]; }
    // Null for slots other than 0..2.
    RRef<RTexture> textureAt(int slot) const;
    const std::array<float, 4>& vertexColor() const { return vertexColour_; }
    const std::array<float, 4>& materialColor() const { return materialColour_; }
    float x() const { return x_; }
    float y() const { return y_; }
    float scaleX() const { return scaleX_; }
    float scaleY() const { return scaleY_; }
    float rotation() const { return rotation_; }
    const std::array<float, 4>& rect() const { return rect_; }
    bool hasRect() const { return rectSet_ != 0; }
    std::uint32_t materialMode() const { return materialMode_; }
    std::uint16_t firstVertex() const { return firstVertex_; }
    std::int32_t indexPosition() const { return indexPosition_; }
    std::uint8_t indexCount() const { return indexCount_; }

    // R2dRenderObject
    bool draw() override;
    int kind() const override { return R2D_KIND_QUAD; }
    bool isBatchable() const override { return true; }
    bool drawsOnlyBlack() const override;
    bool addsNothing() const override;
    void resetIndices() override;
    bool recordPicture(RPictureRecord& record) const override;
    // Final, so that the screen may call updateIn for every sprite: a kind that changes its
    // picture as time passes does so in advance().
    bool update(float dt, int pass) final;
    void onScreenChanged() override { resetIndices(); }
    void onSlotAssigned() override;
    // update() with the batch of the sprite's screen, inline for the screen's passes.
    bool updateIn(R2dQuadBatch& batch, float dt, int pass) {
        if (advancing_) advance(dt);
        if (!screen() || !isVisible() || !textures_[0]) return false;
        return buildVertices(batch, pass);
    }
    // Writes the quad (SPRITE_PASS_VERTICES) and places its six indices
    // (SPRITE_PASS_INDICES); false when the sprite cannot be drawn this frame. Inline up to
    // the quad's and the indices' rewriting: most sprites keep both from frame to frame.
    bool buildVertices(R2dQuadBatch& batch, int passBits) {
        if (!screen()) {
            resetIndices();
            return false;
        }
        if (passBits & SPRITE_PASS_VERTICES) {
            if (firstVertex_ == kNoSlot) return false;
            if (flags_ & (R2D_DIRTY | R2D_TEXTURE_CHANGED)) {
                if (!rewriteQuad(batch)) return false;
            } else {
                batch.markVertices(firstVertex_, (flags_ & R2D_FROM_TOP) != 0);
            }
        }
        if (passBits & SPRITE_PASS_INDICES) return placeIndices(batch);
        return true;
    }

protected:
    ~RSprite() override;

    // Called at the start of every update while advancing is on (an anime that plays); it
    // must leave the sprite on its screen.
    virtual void advance(float dt) {}
    void setAdvancing(bool on) { advancing_ = on; }

private:
    bool rewriteQuad(R2dQuadBatch& batch);
    bool prepareRect();
    bool computeQuad();
    void writeQuad(R2dQuadBatch& batch);
    bool placeIndices(R2dQuadBatch& batch) {
        const bool fromTop = (flags_ & R2D_FROM_TOP) != 0;
        const std::int64_t place = fromTop ? std::int64_t(batch.backIndexStart()) - 6
                                           : std::int64_t(batch.frontIndexEnd());
        if (indexCount_ == 6 && indexPosition_ == place && batch.reserveIndices(fromTop))
            return true;
        return rewriteIndices(batch, place);
    }
    bool rewriteIndices(R2dQuadBatch& batch, std::int64_t place);
    bool fillDrawState(RDrawState& d) const;
    // Records the six vertices the sprite's indices take from the batch, and gives them.
    bool recordGeometry(RPictureRecord& record, std::array<R2dQuadVertex, 6>& quad) const;

    std::array<float, 4> vertexColour_{1.0f, 1.0f, 1.0f, 1.0f};
    std::array<float, 4> materialColour_{1.0f, 1.0f, 1.0f, 1.0f};
    std::array<RRef<RTexture>, kTextureSlots> textures_;
    float x_ = 0.0f, y_ = 0.0f;
    float scaleX_ = 1.0f, scaleY_ = 1.0f;
    float rotation_ = 0.0f;
    float anchorX_ = 0.0f, anchorY_ = 0.0f;
    float insetX_ = 0.0f, insetY_ = 0.0f;
    std::array<float, 4> rect_{};  // x, y, width, height in texture pixels
    bool advancing_ = false;
    bool whiteQuad_ = false;  // the quad in the batch has opaque white vertices
    std::uint8_t rectSet_ = 0;
    std::uint8_t vertexCount_ = 0;
    std::uint8_t indexCount_ = 0;
    std::uint16_t firstVertex_ = kNoSlot;
    std::int32_t indexPosition_ = kNoIndexPosition;
    // The quad: centre-relative position (y up), size, texture origin and extent.
    float quadX_ = 0.0f, quadY_ = 0.0f, quadW_ = 0.0f, quadH_ = 0.0f;
    float u_ = 0.0f, v_ = 0.0f, du_ = 0.0f, dv_ = 0.0f;
    std::uint32_t materialMode_ = MATERIAL_SPRITE;
    std::array<float, 4> params_{};

    static constexpr std::int32_t kNoIndexPosition = 0x7FFFFFFF;
};

// A visible sprite on screen 0 with priority 7: the whole texture (or the rectangle when its
// width and height are both non-zero), position (x, y), scale, the material colour unchanged,
// the blend mode and the depth. Null when there is no screen 0.
RRef<RSprite> createSprite(const RRef<RTexture>& texture, std::int16_t x, std::int16_t y,
                           std::int16_t rectX, std::int16_t rectY, std::int16_t rectWidth,
                           std::int16_t rectHeight, float scale, const std::array<float, 4>& colour,
                           std::uint32_t blendMode, std::uint16_t depth);
