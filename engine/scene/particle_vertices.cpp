// The vertex build and the draw of a particle emitter: one matrix per particle, an optional far
// to near sort, every particle's copy of the particle mesh (morphed, tinted, tiled) in world
// space in the buffer pair of this frame, drawn in one call.
#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/graphics/material.h"
#include "engine/graphics/mesh_draw.h"
#include "engine/graphics/shader.h"
#include "engine/graphics/texture.h"
#include "engine/scene/camera_node.h"
#include "engine/scene/current_camera.h"
#include "engine/scene/light_node.h"
#include "engine/scene/matrix44.h"
#include "engine/scene/mesh_node.h"
#include "engine/scene/node_draw_local.h"
#include "engine/scene/particle_emitter_node.h"
#include "engine/scene/scene_defaults.h"

namespace {

float clampWeight(float v) {
    return v > 0.0f ? (v < 1.0f ? v : 1.0f) : 0.0f;
}

// Bounds that pass NaN positions by.
float lower(float a, float b) {
    return b < a ? b : a;
}
float higher(float a, float b) {
    return b > a ? b : a;
}

}  // namespace

// Reads the vertices of the three meshes into sources_ (mesh i at i x vertsPerParticle; the
// fourth part holds a particle's morph); a mesh that is missing, shorter or without an
// attribute repeats mesh 1's values.
void RParticleEmitterNode::gatherSources() {
    const std::size_t count = sources_.size() / 4;
    for (int m = 0; m < 3; ++m) {
        SourceVertex* out = sources_.data() + count * std::size_t(m);
        if (m > 0) std::copy(sources_.begin(), sources_.begin() + std::ptrdiff_t(count), out);
        if (!meshes_[m] || !meshes_[m]->vertexBuffer()) continue;
        const RVertexArray& a = meshes_[m]->vertexBuffer()->array();
        const std::size_t n = a.count() < count ? a.count() : count;
        auto read = [&](int semantic, int floats, auto member) {
            const std::uint8_t* p = a.pointer(semantic);
            if (!p) return;
            for (std::size_t i = 0; i < n; ++i)
                std::memcpy(out[i].*member, p + a.stride(semantic) * i, sizeof(float) * floats);
        };
        read(SEM_POSITION, 3, &SourceVertex::position);
        read(SEM_COLOR, 4, &SourceVertex::colour);
        read(SEM_TEXCOORD0, 2, &SourceVertex::uv);
    }
}

void RParticleEmitterNode::updateSortDepth(RCameraNode* camera, const RVec3& cameraPosition,
                                           float depthRange, float depthScale, int depthMeasure) {
    if (!geometryReady_) {
        setBounds(RBox{}.min, RBox{}.max);
        return;
    }
    RNode::updateSortDepth(camera, cameraPosition, depthRange, depthScale, depthMeasure);
    if (!verticesDirty_ && !params.billboard && !params.sortParticles) {
        setBounds(RBox{}.min, RBox{}.max);
        return;
    }
    buildVertices(cameraPosition);
}

// The rotation of a particle's matrix (rows in r[0..2], r[4..6], r[8..10]): toward the
// camera with billboard, else its rotation then its animated rotation.
void RParticleEmitterNode::particleRotation(const RParticle& p, const RVec3& eye,
                                            RMatrix34& r) const {
    if (params.billboard) {
        const RVec3 d = eye - p.position;
        const float yaw = std::atan2(d.x, d.z);
        const float h = std::sin(yaw) * d.x + std::cos(yaw) * d.z;
        const float pitch = std::atan2(d.y, h);
        r.setRotation({-pitch, yaw, p.rotation.z + p.animRotation.z});
        return;
    }
    r.setRotation(p.rotation);
    if (p.animRotation.x != 0.0f || p.animRotation.y != 0.0f || p.animRotation.z != 0.0f)
        r.multiply(r, rotationMatrix(p.animRotation));
}

// m = T(position) x R x S(scale x animScale), element by element; the rotation is computed
// only for particles that have one.
[[gnu::always_inline]] inline void RParticleEmitterNode::particleMatrix(const RParticle& p,
                                                                        const RVec3& eye,
                                                                        float* m) const {
    const float sx = p.scale.x * p.animScale.x, sy = p.scale.y * p.animScale.y,
                sz = p.scale.z * p.animScale.z;
    const bool turned = params.billboard || p.rotation.x != 0.0f || p.rotation.y != 0.0f ||
                        p.rotation.z != 0.0f || p.animRotation.x != 0.0f ||
                        p.animRotation.y != 0.0f || p.animRotation.z != 0.0f;
    if (turned) {
        RMatrix34 r;
        particleRotation(p, eye, r);
        for (int row = 0; row < 3; ++row) {
            m[row * 4] = r[row * 4] * sx;
            m[row * 4 + 1] = r[row * 4 + 1] * sy;
            m[row * 4 + 2] = r[row * 4 + 2] * sz;
        }
    } else {
        m[0] = sx, m[1] = 0, m[2] = 0;
        m[4] = 0, m[5] = sy, m[6] = 0;
        m[8] = 0, m[9] = 0, m[10] = sz;
    }
    m[3] = p.position.x;
    m[7] = p.position.y;
    m[11] = p.position.z;
}

// The depth sort's keys in the scratch block: one per live particle, in list order.
std::uint32_t* RParticleEmitterNode::depthKeys() const {
    return reinterpret_cast<std::uint32_t*>(scratchBlock_->data() +
                                            sizeof(RParticle*) * std::size_t(maxParticles_));
}

// Stable, far first: a least-significant-byte radix sort of the depth keys (the inverted bit
// patterns of non-negative float depths, whose bit order is the number order) that the vertex
// build wrote with the counts of each byte position. Byte passes in which every key agrees are
// skipped. Answers the order: the list places of the live particles from far to near (the
// list itself is left as it is).
const std::uint32_t* RParticleEmitterNode::sortByDepth(const DepthCounts& counts) {
    const std::size_t n = std::size_t(liveCount_);
    const std::size_t count = std::size_t(maxParticles_);
    std::uint32_t* keys = depthKeys();
    std::uint32_t* otherKeys = keys + count;
    std::uint32_t* order = otherKeys + count;
    std::uint32_t* otherOrder = order + count;
    for (std::size_t i = 0; i < n; ++i) order[i] = std::uint32_t(i);
    for (int b = 0; b < 4 && n > 0; ++b) {
        const int shift = 8 * b;
        if (counts[b][(keys[0] >> shift) & 0xFF] == n) continue;  // one bucket: no change
        std::uint32_t offsets[256];
        std::uint32_t sum = 0;
        for (int d = 0; d < 256; ++d) {
            offsets[d] = sum;
            sum += counts[b][d];
        }
        for (std::size_t i = 0; i < n; ++i) {
            const std::uint32_t to = offsets[(keys[i] >> shift) & 0xFF]++;
            otherKeys[to] = keys[i];
            otherOrder[to] = order[i];
        }
        std::swap(keys, otherKeys);
        std::swap(order, otherOrder);
    }
    sortedOrder_ = order;
    return order;
}

// The live list in the order of the last sort.
void RParticleEmitterNode::applyDepthOrder() {
    auto** sorted = reinterpret_cast<RParticle**>(scratchBlock_->data());
    for (int r = 0; r < liveCount_; ++r) sorted[r] = liveList_[sortedOrder_[r]];
    std::memcpy(liveList_, sorted, std::size_t(liveCount_) * sizeof(RParticle*));
}

// The source vertices of one particle: mesh 1's, or the morph between the meshes at the
// particle's weight (between meshes 1 and 2, or over 1-2-3 when mesh 3 exists).
const RParticleEmitterNode::SourceVertex* RParticleEmitterNode::particleSources(
    const RParticle& p, std::size_t perParticle) {
    const SourceVertex* mesh1 = sources_.data();
    if (!meshes_[1]) return mesh1;
    const float w = meshes_[2] ? 2.0f * p.morph : p.morph;
    const SourceVertex* from = w > 1.0f ? mesh1 + perParticle : mesh1;
    const SourceVertex* to = w > 1.0f ? mesh1 + 2 * perParticle : mesh1 + perParticle;
    const float weight = clampWeight(w > 1.0f ? w - 1.0f : w);
    SourceVertex* out = sources_.data() + 3 * perParticle;
    auto mix = [weight](const float* x, const float* y, float* o, int n) {
        for (int c = 0; c < n; ++c) o[c] = x[c] + (y[c] - x[c]) * weight;
    };
    for (std::size_t k = 0; k < perParticle; ++k) {
        mix(from[k].position, to[k].position, out[k].position, 3);
        mix(from[k].colour, to[k].colour, out[k].colour, 4);
        mix(from[k].uv, to[k].uv, out[k].uv, 2);
    }
    return out;
}

namespace {

// Running bounds of the built vertices.
struct Bounds {
    float minX = RBox::kEmptyMin, minY = RBox::kEmptyMin, minZ = RBox::kEmptyMin;
    float maxX = -RBox::kEmptyMin, maxY = -RBox::kEmptyMin, maxZ = -RBox::kEmptyMin;
};

// One output vertex: position through the particle's matrix, colour tinted, given uv. The
// matrix and tint are copied in so that the stores cannot be taken for writes to them.
inline void writeVertex(float* __restrict out, const float* __restrict m, const float* source,
                        const float* __restrict pivot, const float* __restrict tint, float u,
                        float v, std::size_t colourAt, std::size_t uvAt, Bounds& b) {
    const float x = source[0] + pivot[0], y = source[1] + pivot[1], z = source[2] + pivot[2];
    const float wx = m[0] * x + m[1] * y + m[2] * z + m[3];
    const float wy = m[4] * x + m[5] * y + m[6] * z + m[7];
    const float wz = m[8] * x + m[9] * y + m[10] * z + m[11];
    out[0] = wx;
    out[1] = wy;
    out[2] = wz;
    b.minX = lower(b.minX, wx);
    b.minY = lower(b.minY, wy);
    b.minZ = lower(b.minZ, wz);
    b.maxX = higher(b.maxX, wx);
    b.maxY = higher(b.maxY, wy);
    b.maxZ = higher(b.maxZ, wz);
    float* rgba = out + colourAt;
    for (int c = 0; c < 4; ++c) rgba[c] = source[3 + c] * tint[c];
    float* st = out + uvAt;
    st[0] = u;
    st[1] = v;
}

}  // namespace

void RParticleEmitterNode::buildVertices(const RVec3& eye) {
    gatherSources();
    const bool sorting = params.sortParticles;
    std::uint32_t* keys = depthKeys();
    DepthCounts counts{};
    const std::size_t perParticle = sources_.size() / 4;
    const bool quads =
        (kind_ == PARTICLE_PLANE || kind_ == PARTICLE_PLANE_FRONT_BACK) && perParticle >= 4;
    const bool pivoted = params.pivotEnable && texture_;
    const float pivot[3] = {pivoted ? params.pivotOffset.x : 0.0f,
                            pivoted ? -params.pivotOffset.y : 0.0f, 0.0f};
    RVertexArray& array = vertexBuffers_[drawBuffer_]->array();
    auto* base = reinterpret_cast<float*>(array.pointer(SEM_POSITION));
    // Offsets and stride in floats (the default format is all floats).
    const std::size_t colourAt =
        std::size_t(array.pointer(SEM_COLOR) - array.pointer(SEM_POSITION)) / 4;
    const std::size_t uvAt =
        std::size_t(array.pointer(SEM_TEXCOORD0) - array.pointer(SEM_POSITION)) / 4;
    const std::size_t stride = array.stride(SEM_POSITION) / 4;
    Bounds bounds;
    // Vertices are written in list order (records by address after the step); the indices
    // then draw the particles far to near.
    for (int i = 0; i < liveCount_; ++i) {
        RParticle& p = *liveList_[i];
        if (sorting) {  // the depth key, while the record is at hand
            p.depth = length(p.position - eye);
            std::uint32_t bits;
            std::memcpy(&bits, &p.depth, sizeof bits);
            const std::uint32_t key = ~bits;
            keys[i] = key;
            for (int b = 0; b < 4; ++b) ++counts[b][(key >> (8 * b)) & 0xFF];
        }
        float m[12];
        particleMatrix(p, eye, m);
        const SourceVertex* src = particleSources(p, perParticle);
        float tint[4];
        for (int c = 0; c < 4; ++c) tint[c] = p.colour[c] * p.animColour[c];
        const float u0 = p.uvRect[0], v0 = p.uvRect[1];
        const float u1 = u0 + p.uvRect[2], v1 = v0 + p.uvRect[3];
        float* out = base + stride * perParticle * std::size_t(i);
        std::size_t k = 0;
        if (quads) {  // the tile's corners
            writeVertex(out, m, src[0].position, pivot, tint, u0, v1, colourAt, uvAt, bounds);
            writeVertex(out + stride, m, src[1].position, pivot, tint, u1, v0, colourAt, uvAt,
                        bounds);
            writeVertex(out + 2 * stride, m, src[2].position, pivot, tint, u0, v0, colourAt, uvAt,
                        bounds);
            writeVertex(out + 3 * stride, m, src[3].position, pivot, tint, u1, v1, colourAt, uvAt,
                        bounds);
            k = 4;
        }
        for (; k < perParticle; ++k)
            writeVertex(out + k * stride, m, src[k].position, pivot, tint, src[k].uv[0],
                        src[k].uv[1], colourAt, uvAt, bounds);
    }
    const std::uint32_t* order = sorting ? sortByDepth(counts) : nullptr;
    writeIndices(order);
    if (order) applyDepthOrder();
    vertexBuffers_[drawBuffer_]->markDirty();
    setBounds({bounds.minX, bounds.minY, bounds.minZ}, {bounds.maxX, bounds.maxY, bounds.maxZ});
    verticesDirty_ = false;
}

void RParticleEmitterNode::writeIndices(const std::uint32_t* order) {
    const RIndexArray& shape = meshes_[0]->indexBuffer()->array();
    const std::uint32_t perParticle = shape.used();
    const auto vertsPerParticle = std::uint16_t(sources_.size() / 4);
    RIndexArray& out = indexBuffers_[drawBuffer_]->array();
    int& written = indexedParticles_[drawBuffer_];
    if (order) written = 0;
    // Unsorted, particle i's indices never change: only those beyond what the buffer holds
    // are written.
    std::uint16_t* dst = out.data() + std::size_t(written) * perParticle;
    for (int i = written; i < liveCount_; ++i) {
        const auto base = std::uint16_t((order ? order[i] : std::uint32_t(i)) * vertsPerParticle);
        for (std::uint32_t k = 0; k < perParticle; ++k)
            *dst++ = std::uint16_t(shape.data()[k] + base);
    }
    written = order ? 0 : (liveCount_ > written ? liveCount_ : written);
    out.setUsed(std::uint32_t(liveCount_) * perParticle);
    indexBuffers_[drawBuffer_]->markDirty();
}

bool RParticleEmitterNode::draw() {
    if (!geometryReady_ || liveCount_ == 0) return false;
    RRef<RCameraNode> camera = currentCameraNode();
    if (!camera) return false;
    const RMatrix44 projection = camera->projectionMatrix();
    const RMatrix34 view = camera->viewMatrix();
    const RMatrix44 viewProjection = camera->viewProjectionMatrix();
    if ((flags() & NODE_CULL_BOUNDS) && !boxInFrustum(bounds(), viewProjection)) return false;
    RRef<RShader> program = material_ ? material_->shader() : nullptr;
    if (!program) return false;
    RMeshDraw d;
    d.material = material_.get();
    d.rimColour = material_->rimColour;
    d.rimPower = material_->rimPower;
    d.blendValue = std::uint32_t(blendMode());
    d.projection = projection.m;
    d.worldView = toMatrix4(view.m);
    d.textureMatrix = toMatrix4(textureMatrix_);
    d.textures[0] = texture_ && texture_->glName() ? texture_ : nullptr;
    RMeshDrawLight light;
    fillNodeDraw(d, *this, *camera, light);
    program->drawMesh(d);
    drawBufferRange(program, *indexBuffers_[drawBuffer_], *vertexBuffers_[drawBuffer_], 0,
                    0xFFFFFFFFu, 0, 0, meshes_[0]->primitive(), this);
    return true;
}
