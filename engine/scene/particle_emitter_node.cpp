/*
 * Sets up and owns what a particle emitter needs: two pairs of index and vertex buffers, a
 * particle pool with its free and live lists, scratch memory and the emission clock. setGeometry
 * builds these together or releases them together, and geometryReady_ records the outcome. It also
 * resets the parameters, so tile counts, end time and the like have to be set after it. From then
 * on update makes a step, and advance decides whether the vertices need rebuilding.
 */
#include "engine/scene/particle_emitter_node.h"

#include <new>

#include "engine/core/memory/heap.h"
#include "engine/core/memory/object_pool.h"
#include "engine/graphics/material.h"
#include "engine/graphics/texture.h"

namespace {

RObjectPool emitterPool("RParticleEmitterNode", sizeof(RParticleEmitterNode));

// 16-bit indices reach this many vertices of all particles together.
constexpr std::uint64_t kMaxVertices = 65535;

// The emitter's own vertex buffers are made in the default format, so a shape mesh in another
// format, or without a vertex buffer, is refused.
bool hasDefaultFormat(const RRef<RMesh>& mesh) {
    return mesh && mesh->vertexBuffer() &&
           mesh->vertexBuffer()->array().formatId() == RMesh::kDefaultFormat;
}

}  // namespace

// Being noexcept, a null result makes the new expression yield null without running the
// constructor; clone relies on this.
void* RParticleEmitterNode::operator new(std::size_t size) noexcept {
    return emitterPool.allocObject(size);
}

void RParticleEmitterNode::operator delete(void* object) {
    emitterPool.freeObject(object);
}

RParticleEmitterNode::RParticleEmitterNode() : RNode(RNodeType::ParticleEmitter) {
    setFlags(NODE_CULL_BOUNDS);
    setVisible(true);
    if (RRenderContext* context = RRenderContext::instance())
        material_ = context->defaultMaterial();
    // Base 255 is outside the mode range, so setBlendMode compares no base mode and keeps the tie
    // bit of mode 1.
    setBlendMode(1, 255);
}

RParticleEmitterNode::~RParticleEmitterNode() {
    releaseGeometry();
}

RRef<RParticleEmitterNode> castToParticleEmitterNode(const RRef<RNode>& node) {
    return castNode<RParticleEmitterNode>(node, RNodeType::ParticleEmitter);
}

void RParticleEmitterNode::releaseGeometry() {
    indexBuffers_ = {};
    indexedParticles_ = {};
    vertexBuffers_ = {};
    meshes_ = {};
    // These three point into the memory blocks released below, so they are cleared together with
    // them.
    liveList_ = nullptr;
    freeList_ = nullptr;
    particles_ = nullptr;
    particleBlock_ = nullptr;
    liveListBlock_ = nullptr;
    scratchBlock_ = nullptr;
    // The texture goes too, while params, kind, size and requested count stay.
    texture_ = nullptr;
    geometryReady_ = false;
    verticesDirty_ = false;
    drawBuffer_ = 0;
    emitting_ = false;
    maxParticles_ = 0;
    liveCount_ = 0;
    previousLiveCount_ = 0;
    freeCount_ = 0;
}

bool RParticleEmitterNode::setFrontBackPlaneGeometry(int maxParticles, float width, float height) {
    return setGeometry(maxParticles, PARTICLE_PLANE_FRONT_BACK, width, height, nullptr, nullptr,
                       nullptr);
}

bool RParticleEmitterNode::setModelGeometry(int maxParticles, RRef<RMesh> mesh1, RRef<RMesh> mesh2,
                                            RRef<RMesh> mesh3) {
    return setGeometry(maxParticles, PARTICLE_MODEL, 1.0f, 1.0f, std::move(mesh1), std::move(mesh2),
                       std::move(mesh3));
}

// The meshes arrive by value, so they survive releaseGeometry even if they were this emitter's
// own. For the plane kinds they are ignored and a plane of the given size is made.
bool RParticleEmitterNode::setGeometry(int maxParticles, int kind, float width, float height,
                                       RRef<RMesh> mesh1, RRef<RMesh> mesh2, RRef<RMesh> mesh3) {
    if (geometryReady_) releaseGeometry();  // a texture given before the first geometry stays
    kind_ = kind;
    width_ = width;
    height_ = height;
    requestedParticles_ = maxParticles;
    if (kind == PARTICLE_PLANE || kind == PARTICLE_PLANE_FRONT_BACK)
        meshes_ = {createPlaneMesh(kind, width, height, 0, 0), nullptr, nullptr};
    else
        meshes_ = {std::move(mesh1), std::move(mesh2), std::move(mesh3)};
    if (maxParticles <= 0 || !hasDefaultFormat(meshes_[0]) || !makeGeometry(maxParticles)) {
        // makeGeometry may stop halfway, so whatever it had already created is dropped here, along
        // with a texture set earlier.
        releaseGeometry();
        return false;
    }
    params = {};
    time_ = 0.0f;
    lastEmitTime_ = -1.0f;
    geometryReady_ = true;
    return true;
}

// Buffers, particle pool and scratch for maxParticles (lowered to the vertex cap).
bool RParticleEmitterNode::makeGeometry(int maxParticles) {
    const RMesh& shape = *meshes_[0];
    const std::uint64_t vertsPerParticle = shape.vertexCount();
    const std::uint64_t indicesPerParticle = shape.usedIndexCount();
    // A shape without vertices has to be refused before the division below.
    if (vertsPerParticle == 0 || vertsPerParticle > kMaxVertices || indicesPerParticle == 0)
        return false;
    std::uint64_t count = std::uint64_t(maxParticles);
    // A shape of 4 vertices allows 65535 / 4 = 16383 particles, so a request for 20000 is lowered
    // to that. The product is formed in 64 bits and cannot overflow.
    if (vertsPerParticle * count > kMaxVertices) count = kMaxVertices / vertsPerParticle;
    const std::uint64_t indexCount = indicesPerParticle * count;
    // The index buffer takes a 32-bit count, so a larger one must not reach the cast.
    if (indexCount > 0xFFFFFFFFull) return false;
    for (int pair = 0; pair < 2; ++pair) {
        indexBuffers_[pair] = makeRef<RIndexBuffer>(std::uint32_t(indexCount));
        vertexBuffers_[pair] =
            makeRef<RVertexBuffer>(std::uint32_t(vertsPerParticle * count), RMesh::kDefaultFormat);
        if (!indexBuffers_[pair] || !indexBuffers_[pair]->array().data() || !vertexBuffers_[pair] ||
            !vertexBuffers_[pair]->array().data())
            return false;
    }
    particleBlock_ =
        RMemBlock_heap::create(sizeof(RParticle) * count, alignof(RParticle), HEAP_MAIN);
    liveListBlock_ =
        RMemBlock_heap::create(sizeof(RParticle*) * count, alignof(RParticle*), HEAP_MAIN);
    // The depth sort's second list and two key arrays, then the step's marks (a byte each).
    scratchBlock_ =
        RMemBlock_heap::create(kScratchBytesPerParticle * count, alignof(RParticle*), HEAP_MAIN);
    if (!particleBlock_ || !liveListBlock_ || !scratchBlock_) return false;
    // May be less than was asked for; requestedParticles_ keeps the original number for clone.
    maxParticles_ = int(count);
    capacity_ = maxParticles;
    particles_ = reinterpret_cast<RParticle*>(particleBlock_->data());
    liveList_ = reinterpret_cast<RParticle**>(liveListBlock_->data());
    for (std::uint64_t i = 0; i < count; ++i) {  // the free list in pool order
        // The block is raw memory, so each particle is constructed in place before its link is
        // set; the last link is null and ends the list.
        RParticle* p = new (&particles_[i]) RParticle;
        p->next = i + 1 < count ? &particles_[i + 1] : nullptr;
    }
    freeList_ = particles_;
    freeCount_ = maxParticles_;
    liveCount_ = 0;
    sources_.assign(vertsPerParticle * 4, SourceVertex{});
    return true;
}

void RParticleEmitterNode::setTexture(const RRef<RTexture>& texture) {
    texture_ = texture;
    textureMatrix_ = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0};
    if (!texture || !texture->allocatedWidth() || !texture->allocatedHeight()) return;
    // Scales texture coordinates to the used part of the texture: 100 used of 128 allocated gives
    // 0.78125. The identity set above stays when there is no texture or a size is 0, which would
    // divide by zero.
    textureMatrix_[0] = float(texture->usedWidth()) / texture->allocatedWidth();
    textureMatrix_[5] = float(texture->usedHeight()) / texture->allocatedHeight();
}

void RParticleEmitterNode::setMaterial(const RRef<RMaterial>& material) {
    material_ = material;
}

void RParticleEmitterNode::setTileCount(int x, int y) {
    // Clamps before narrowing, because 256 cut to a byte would be 0 tiles.
    auto clampTiles = [](int n) { return std::uint8_t(n <= 0 ? 1 : n > 255 ? 255 : n); };
    params.tileCountX = clampTiles(x);
    params.tileCountY = clampTiles(y);
}

void RParticleEmitterNode::setEndTime(float frames) {
    params.endTime = frames;
    // An end time of 0 gives an inverse of 0 instead of infinity.
    params.inverseEndTime = frames != 0.0f ? 1.0f / frames : 0.0f;
}

void RParticleEmitterNode::restartEmission() {
    emitting_ = true;
    time_ = 0.0f;
    lastEmitTime_ = -1.0f;
    // The offset is worked off at once as ordinary steps, capped so that a large value cannot
    // stall the call; 0 or less runs none. The clock is reset first, so these steps start from
    // time 0. Particles already alive are not removed.
    const int steps =
        params.startOffsetFrames < kMaxPrewarmSteps ? params.startOffsetFrames : kMaxPrewarmSteps;
    for (int i = 0; i < steps; ++i) step();
}

// Moves the live particles to the head of the free list, so the last one in the live list is the
// first to be reused. The vertices are marked dirty because they still show the removed particles.
void RParticleEmitterNode::killAllParticles() {
    for (int i = 0; i < liveCount_; ++i) {
        liveList_[i]->next = freeList_;
        freeList_ = liveList_[i];
    }
    freeCount_ += liveCount_;
    liveCount_ = 0;
    verticesDirty_ = true;
}

void RParticleEmitterNode::update() {
    if (geometryReady_) step();
}

void RParticleEmitterNode::advance(float) {
    // The second test catches the change to zero: going from 5 live to 0 marks the vertices once
    // more, and the next call, with 0 and 0, does not.
    if (liveCount_ != 0 || liveCount_ != previousLiveCount_) verticesDirty_ = true;
    previousLiveCount_ = liveCount_;
}

int RParticleEmitterNode::indexCount() const {
    return meshes_[0] ? liveCount_ * int(meshes_[0]->usedIndexCount()) : 0;
}

// Copies the setup but not the particles or the clock. Answers null if the pool gives no object;
// if the geometry cannot be built, the copy is still returned without it.
RRef<RNode> RParticleEmitterNode::clone() const {
    RRef<RParticleEmitterNode> copy(new RParticleEmitterNode);
    if (!copy) return {};
    copy->copyNodeFrom(*this);
    if (geometryReady_)
        copy->setGeometry(requestedParticles_, kind_, width_, height_, meshes_[0], meshes_[1],
                          meshes_[2]);
    // Has to follow setGeometry, which resets the parameters.
    copy->params = params;
    copy->material_ = material_;
    // Goes through setTexture so that the texture matrix is computed for the copy as well.
    copy->setTexture(texture_);
    return copy;
}
