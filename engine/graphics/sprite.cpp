#include "engine/graphics/sprite.h"

#include <algorithm>
#include <cmath>

#include "engine/core/app/picture_record.h"
#include "engine/core/memory/object_pool.h"
#include "engine/graphics/draw_state.h"
#include "engine/graphics/quad_batch.h"
#include "engine/graphics/render_presets.h"
#include "engine/graphics/render_state.h"
#include "engine/graphics/screen.h"
#include "engine/graphics/shader.h"
#include "engine/graphics/shader_library.h"
#include "engine/graphics/texture.h"

namespace {

RObjectPool g_spritePool("RSprite", sizeof(RSprite));

constexpr int kMaterialShaderIds[] = {1, 17, 14, 15, 16, 11, 12, 9, 10, 13, 18};
// Material 0's program places vertices by the camera alone.
constexpr int kPlainSpriteProgram = kMaterialShaderIds[0];
static_assert(std::size(kMaterialShaderIds) == kSpriteMaterialCount);

// A texture that has its pixels (loading is over) can be sized and drawn.
bool hasImage(const RRef<RTexture>& texture) {
    return texture && texture->hasPixels();
}

}  // namespace

int shaderIdOfMaterial(std::uint32_t mode) {
    return mode < std::size(kMaterialShaderIds) ? kMaterialShaderIds[mode] : -1;
}

void* RSprite::operator new(std::size_t size) noexcept {
    return g_spritePool.allocObject(size);
}
void RSprite::operator delete(void* object) {
    g_spritePool.freeObject(object);
}

RSprite::RSprite(std::int16_t tag) : R2dRenderObject(tag) {
    isSprite_ = true;
    setSortFlags(1);
}

RSprite::~RSprite() = default;

void RSprite::setColor(float r, float g, float b, float a) {
    const std::array<float, 4> in{r, g, b, a};
    std::array<float, 4> vertex{};
    for (int i = 0; i < 4; ++i) {
        vertex[i] = std::clamp(in[i], 0.0f, 1.0f);
        materialColour_[i] = std::clamp(in[i], 1.0f, 2.0f);
    }
    if (vertex != vertexColour_) {
        vertexColour_ = vertex;
        markDirty();
    }
}

void RSprite::setMaterialColor(float r, float g, float b, float a) {
    materialColour_ = {r, g, b, a};
}

void RSprite::setTexture(const RRef<RTexture>& texture) {
    if (texture != textures_[0]) {
        textures_[0] = texture;
        flags_ |= R2D_TEXTURE_CHANGED;
    }
    if (hasImage(texture) && !rectSet_) {
        setRect(0, 0, texture->displayWidth(), texture->displayHeight());
        return;
    }
    if (rect_ != std::array<float, 4>{}) {
        rect_ = {};
        markDirty();
    }
    flags_ |= R2D_TEXTURE_CHANGED;
    rectSet_ = 0;
}

void RSprite::setTextureRect(const RRef<RTexture>& texture, float x, float y, float width,
                             float height) {
    if (texture != textures_[0]) {
        textures_[0] = texture;
        flags_ |= R2D_TEXTURE_CHANGED;
    }
    if (!texture) {
        rectSet_ = 0;
        flags_ |= R2D_TEXTURE_CHANGED;
        return;
    }
    setRect(x, y, width, height);
}

void RSprite::setTextureAt(int slot, const RRef<RTexture>& texture) {
    if (slot == 0)
        setTexture(texture);
    else if (slot > 0 && slot < kTextureSlots)
        textures_[slot] = texture;
}

void RSprite::setRect(float x, float y, float width, float height) {
    const std::array<float, 4> rect{x, y, width, height};
    rectSet_ = 1;
    if (rect == rect_) return;
    rect_ = rect;
    markDirty();
}

void RSprite::setPosition(float x, float y, float z) {
    if (x != x_ || y != y_) {
        x_ = x;
        y_ = y;
        markDirty();
    }
    setDepth(z);
}

void RSprite::setScale(float x, float y) {
    scaleX_ = x;
    scaleY_ = y;
    markDirty();
}

void RSprite::setRotation(float radians) {
    rotation_ = radians;
    markDirty();
}

void RSprite::setAnchor(float x, float y) {
    anchorX_ = x;
    anchorY_ = y;
    markDirty();
}

void RSprite::setSampleInset(float x, float y) {
    if (x == insetX_ && y == insetY_) return;
    insetX_ = x;
    insetY_ = y;
    markDirty();
}

RRef<RTexture> RSprite::textureAt(int slot) const {
    return slot >= 0 && slot < kTextureSlots ? textures_[slot] : nullptr;
}

void RSprite::resetIndices() {
    indexPosition_ = kNoIndexPosition;
    indexCount_ = 0;
}

// A new slot holds none of the sprite's vertices yet, and the indices placed for the old one
// name the wrong vertices: both are written again.
void RSprite::onSlotAssigned() {
    if (slot() == kNoSlot) {
        firstVertex_ = kNoSlot;
        vertexCount_ = 0;
    } else {
        firstVertex_ = std::uint16_t(slot() * 4);
        vertexCount_ = 4;
    }
    resetIndices();
    markDirty();
}

bool RSprite::update(float dt, int pass) {
    if (screen()) return updateIn(screen()->quadBatch(), dt, pass);
    if (advancing_) advance(dt);
    return false;
}

bool RSprite::rewriteQuad(R2dQuadBatch& batch) {
    // Until the quad is written again the slot holds nothing to draw: pass 2 places no
    // indices for it.
    resetIndices();
    vertexCount_ = 0;
    if (!prepareRect() || !computeQuad()) return false;
    vertexCount_ = 4;
    batch.markVertices(firstVertex_, (flags_ & R2D_FROM_TOP) != 0);
    writeQuad(batch);
    flags_ &= std::uint16_t(~(R2D_DIRTY | R2D_TEXTURE_CHANGED));
    return true;
}

// The whole texture once it has its image, unless a rectangle was set.
bool RSprite::prepareRect() {
    if (hasImage(textures_[0]) && !rectSet_)
        setRect(0, 0, textures_[0]->displayWidth(), textures_[0]->displayHeight());
    return rectSet_ != 0;
}

// Position and size relative to the screen centre (y up), scaled so that the camera shows the
// depth at its nominal pixels, and the texture coordinates. False for anything that would give
// an empty or undefined quad.
bool RSprite::computeQuad() {
    const RTexture* texture = textures_[0].get();
    const float rectW = rect_[2], rectH = rect_[3];
    if (!(rectW != 0.0f && rectH != 0.0f)) return false;
    const float tw = texture ? texture->displayWidth() : std::abs(rectW);
    const float th = texture ? texture->displayHeight() : std::abs(rectH);
    if (!(tw >= 1.0f && th >= 1.0f)) return false;
    float w = scaleX_ * rectW, h = scaleY_ * rectH;
    if (!(w >= 0.0f && h >= 0.0f)) return false;

    if (!std::isfinite(x_) || !std::isfinite(y_)) return false;
    const R2dScreen& s = *screen();
    float x = x_, y = -y_;
    if (!(flags_ & R2D_CENTRE_COORDINATES)) {
        x = x_ - s.halfWidth();
        y = s.halfHeight() - y_;
    }
    const float e = -depth();
    if (e != 0.0f && s.halfHeight() > 0.0f) {
        const float k = (s.halfHeight() - e) / s.halfHeight();
        x *= k;
        y *= k;
        w *= k;
        h *= k;
    }

    const float aw = texture ? texture->allocatedDisplayWidth() : std::abs(rectW);
    const float ah = texture ? texture->allocatedDisplayHeight() : std::abs(rectH);
    if (!(aw > 0.001f && ah > 0.001f)) return false;
    quadX_ = x;
    quadY_ = y;
    quadW_ = w;
    quadH_ = h;
    // An inset wider than half the rectangle samples its middle line.
    const float ix = std::copysign(std::min(insetX_, std::abs(rectW) / 2), rectW);
    const float iy = std::copysign(std::min(insetY_, std::abs(rectH) / 2), rectH);
    u_ = (rect_[0] + ix) / aw;
    du_ = (rectW - 2 * ix) / aw;
    v_ = (rect_[1] + iy) / ah;
    dv_ = (rectH - 2 * iy) / ah;
    if (flags_ & R2D_FLIP_X) {
        u_ += du_;
        du_ = -du_;
    }
    if (flags_ & R2D_FLIP_Y) {
        v_ += dv_;
        dv_ = -dv_;
    }
    return true;
}

void RSprite::writeQuad(R2dQuadBatch& batch) {
    const R2dQuad quad{quadX_,   quadY_,   quadW_, quadH_, u_, v_, du_, dv_, vertexColour_.data(),
                       -depth(), rotation_};
    R2dQuadVertex* out = batch.vertices() + firstVertex_;
    whiteQuad_ = vertexColour_ == std::array<float, 4>{1.0f, 1.0f, 1.0f, 1.0f};
    if (flags_ & R2D_CENTRED_QUAD) {
        batch.writeCenteredQuad(out, quad);
    } else {
        batch.writePivotQuad(out, quad, anchorX_ / rect_[2], anchorY_ / rect_[3]);
    }
}

bool RSprite::rewriteIndices(R2dQuadBatch& batch, std::int64_t place) {
    const bool fromTop = (flags_ & R2D_FROM_TOP) != 0;
    resetIndices();
    if (vertexCount_ == 0) return true;
    if (!batch.reserveIndices(fromTop)) return false;
    indexPosition_ = std::int32_t(place);
    indexCount_ = 6;
    batch.writeQuadIndices(batch.indices() + place, firstVertex_);
    return true;
}

// Black texels or a black vertex colour, with nothing added by the material colour, give black;
// the alpha blend keeps it over black, and blending turns depth writes off.
bool RSprite::drawsOnlyBlack() const {
    if (materialMode_ != MATERIAL_SPRITE) return false;
    const bool blackTexels = textures_[0] && textures_[0]->isAllBlack();
    for (int i = 0; i < 3; ++i) {
        if (!(materialColour_[i] >= 0.0f && materialColour_[i] <= 1.0f)) return false;
        if (!blackTexels && vertexColour_[i] != 0.0f) return false;
    }
    const std::uint32_t blend = blendMode();
    return blendFunctionOf(blend) == 1 &&
           (!(blend & BLEND_KEEP_DEPTH_WRITES) || (flags_ & R2D_NO_DEPTH_TEST));
}

// A transparent colour (alpha 0) through a blend that weighs the source by its alpha (over, add,
// subtract) leaves every pixel as it was: a fully faded layer costs no pixels.
bool RSprite::addsNothing() const {
    if (materialMode_ != MATERIAL_SPRITE || vertexColour_[3] != 0.0f ||
        std::isnan(materialColour_[3]))
        return false;
    const std::uint32_t blend = blendMode();
    const int function = blendFunctionOf(blend);
    return function >= 1 && function <= 3 &&
           (!(blend & BLEND_KEEP_DEPTH_WRITES) || (flags_ & R2D_NO_DEPTH_TEST));
}

bool RSprite::draw() {
    R2dScreen* s = screen();
    if (!s || !hasImage(textures_[0]) || indexCount_ != 6) return false;
    const int shaderId = shaderIdOfMaterial(materialMode_);
    if (shaderId < 0) return false;
    RDrawState& current = s->currentDrawState();
    RDrawState& last = s->lastDrawState();
    // The program of the previous sprite is looked up again only when the effect differs. A
    // program missing from the library (a failed build) skips the sprite.
    RRef<RShader> program;
    if (!current.program || current.program->id() != shaderId) {
        program = getShaderProgram(shaderId);
        if (!program) return false;
    }
    if (!fillDrawState(current)) return false;
    if (program) current.setProgram(program);
    current.compareAndMerge(last);
    if (last.batch && last.indexCount != 0 && (current.flags & DRAW_FLUSH))
        last.batch->drawRange(last.program.get(), last.firstIndex, last.indexCount);
    if (current.flags & DRAW_ALL_CHANGED) {
        current.applyProgram();
        current.applyResources();
    }
    return true;
}

bool RSprite::fillDrawState(RDrawState& d) const {
    d.angle = 0.0f;
    for (int i = 0; i < kTextureSlots; ++i) d.textures[i] = textures_[i];
    d.colour = materialColour_;
    d.colourFlag = 0;
    d.blendValue = blendMode();
    d.depthFlag = (flags_ & R2D_NO_DEPTH_TEST) ? 0 : 1;
    d.whiteVertices = whiteQuad_ ? 1 : 0;
    d.batch = &screen()->quadBatch();
    d.firstIndex = std::uint32_t(indexPosition_);
    d.indexCount = indexCount_;
    const bool flipY = (flags_ & R2D_FLIP_Y) != 0;
    const auto& p = params_;
    switch (materialMode_) {
        case MATERIAL_SPRITE:
            d.params.type = 0;
            break;
        case MATERIAL_UNIVERSAL_TRANSITION:
            d.params.setUniversalTransition(textures_[0], flipY, p[0], p[1]);
            break;
        case MATERIAL_RIPPLE:
            d.params.setRipple(textures_[0], flipY, p[0], p[1], p[2]);
            break;
        case MATERIAL_DISTORT_BLEND:
            d.angle = rotation_;
            break;
        case MATERIAL_DISTORT_MAP:
            d.params.setDistortMap(p[0], p[1], p[2], p[3]);
            break;
        case MATERIAL_DOWNSAMPLE_COLOUR_DEPTH:
            d.params.setDownsampleColorDepth();
            break;
        case MATERIAL_DOWNSAMPLE_DEPTH:
            d.params.setDownsampleDepth();
            break;
        case MATERIAL_GAUSSIAN_BLUR:
            d.params.setGaussianBlur(p[0], p[1], p[2]);
            break;
        case MATERIAL_BRIGHT_PASS:
            d.params.setBrightPass(textures_[0], p[0], p[1]);
            break;
        case MATERIAL_COMPOSITE:
            d.params.setComposite();
            break;
        case MATERIAL_YUV_TO_RGB:
            d.params.type = 18;
            break;
        default:
            return false;
    }
    return true;
}

// What draw() hands OpenGL for this sprite, in the order it does: whether it draws, the program,
// the draw state it fills (textures by identity and content version) and the vertices its six
// indices take from the batch. The sprite is one part of the record, placed where its quad lands
// through the plain sprite program, or anywhere on its display through any other.
bool RSprite::recordPicture(RPictureRecord& record) const {
    const R2dScreen* s = screen();
    const int shaderId = shaderIdOfMaterial(materialMode_);
    RDrawState d;
    const bool drawn = s && hasImage(textures_[0]) && indexCount_ == 6 && shaderId >= 0 &&
                       getShaderProgram(shaderId) && fillDrawState(d);
    record.add(drawn);
    if (!drawn) {
        record.endPart(RViewportRect{});
        return true;
    }
    record.add(getShaderProgram(shaderId).get());
    record.add(drawsOnlyBlack());
    record.add(d.angle);
    for (const RRef<RTexture>& t : d.textures) {
        record.add(t.get());
        record.add(t ? t->contentVersion() : 0);
    }
    record.add(d.colour);
    record.add(d.colourFlag);
    record.add(d.blendValue);
    record.add(d.depthFlag);
    record.add(d.params.type);
    record.add(d.params.p);
    std::array<R2dQuadVertex, 6> quad;
    if (!recordGeometry(record, quad)) return false;
    record.endPart(shaderId == kPlainSpriteProgram ? s->windowArea(quad) : s->windowArea());
    return true;
}

bool RSprite::recordGeometry(RPictureRecord& record, std::array<R2dQuadVertex, 6>& quad) const {
    R2dQuadBatch& batch = screen()->quadBatch();
    if (indexPosition_ < 0 || std::uint32_t(indexPosition_) + 6 > batch.indexCapacity())
        return false;
    for (int i = 0; i < 6; ++i) {
        const std::uint16_t vertex = batch.indices()[indexPosition_ + i];
        if (vertex >= batch.vertexCapacity()) return false;
        quad[std::size_t(i)] = batch.vertices()[vertex];
        record.add(quad[std::size_t(i)]);
    }
    return true;
}

RRef<RSprite> createSprite(const RRef<RTexture>& texture, std::int16_t x, std::int16_t y,
                           std::int16_t rectX, std::int16_t rectY, std::int16_t rectWidth,
                           std::int16_t rectHeight, float scale, const std::array<float, 4>& colour,
                           std::uint32_t blendMode, std::uint16_t depth) {
    R2dScreen* screen = findScreenById(SCREEN_UI_WORLD0);
    if (!screen) return nullptr;
    RRef<RSprite> sprite(new RSprite(0));
    if (!sprite) return nullptr;
    sprite->setScreen(screen);
    sprite->setPriority(7);
    sprite->setTexture(texture);
    sprite->setPosition(x, y, float(depth));
    if (rectWidth != 0 && rectHeight != 0) sprite->setRect(rectX, rectY, rectWidth, rectHeight);
    sprite->setScale(scale, scale);
    sprite->setMaterialColor(colour[0], colour[1], colour[2], colour[3]);
    sprite->setSortFlags(blendMode);
    sprite->setVisible(true);
    sprite->setAnchor(0, 0);
    return sprite;
}
