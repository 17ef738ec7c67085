// The vertex build and the draw of a particle emitter: one matrix per particle, an optional far
// to near sort, every particle's copy of the particle mesh (morphed, tinted, tiled) in world
// space in the buffer pair of this frame, drawn in one call.
#include <cmath>
#include <cstring>

#include "engine/core/util/merge_sort.h"
#include "engine/graphics/material.h"
#include "engine/graphics/mesh_draw.h"
#include "engine/graphics/shader.h"
#include "engine/graphics/texture.h"
#include "engine/scene/camera_node.h"
#include "engine/scene/current_camera.h"
#include "engine/scene/light_node.h"
#include "engine/scene/matrix44.h"
#include "engine/scene/mesh_node.h"
#include "engine/scene/particle_emitter_node.h"
#include "engine/scene/scene_defaults.h"

namespace {

float clampWeight(float v) {
    return v > 0.0f ? (v < 1.0f ? v : 1.0f) : 0.0f;
}

RMatrix4Array toMatrix4(const std::array<float, 12>& m) {
    return {m[0], m[1], m[2], m[3], m[4], m[5], m[6], m[7], m[8], m[9], m[10], m[11], 0, 0, 0, 1};
}

// M = M x S(s), scaling the three columns.
void scaleColumns(RMatrix34& m, const RVec3& s) {
    for (int row = 0; row < 3; ++row) {
        m[row * 4] *= s.x;
        m[row * 4 + 1] *= s.y;
        m[row * 4 + 2] *= s.z;
    }
}

}  // namespace

// Reads the vertices of the three meshes into sources_ (mesh i at i x vertsPerParticle); a mesh
// that is missing, shorter or without an attribute repeats mesh 1's values.
void RParticleEmitterNode::gatherSources() {
    const std::size_t count = sources_.size() / 3;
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

void RParticleEmitterNode::particleMatrix(const RParticle& p, const RVec3& eye,
                                          RMatrix34& m) const {
    const RVec3 s{p.scale.x * p.animScale.x, p.scale.y * p.animScale.y, p.scale.z * p.animScale.z};
    if (params.billboard) {
        const RVec3 d = eye - p.position;
        const float yaw = std::atan2(d.x, d.z);
        const float h = std::sin(yaw) * d.x + std::cos(yaw) * d.z;
        const float pitch = std::atan2(d.y, h);
        m.setRotation({-pitch, yaw, p.rotation.z + p.animRotation.z});
    } else {
        m.setRotation(p.rotation);
        if (p.animRotation.x != 0.0f || p.animRotation.y != 0.0f || p.animRotation.z != 0.0f)
            m.multiply(m, rotationMatrix(p.animRotation));
    }
    scaleColumns(m, s);
    m.setTranslation(p.position);
}

void RParticleEmitterNode::sortByDepth(const RVec3& eye) {
    for (int i = 0; i < liveCount_; ++i) liveList_[i]->depth = length(liveList_[i]->position - eye);
    auto** scratch = reinterpret_cast<RParticle**>(scratchBlock_->data());
    mergeSortStable(liveList_, scratch, std::size_t(liveCount_),
                    [](const RParticle* a, const RParticle* b) { return a->depth > b->depth; });
}

void RParticleEmitterNode::buildVertices(const RVec3& eye) {
    if (params.sortParticles) sortByDepth(eye);
    gatherSources();
    const std::size_t perParticle = sources_.size() / 3;
    const SourceVertex* morphA = sources_.data();
    const bool quads = kind_ == PARTICLE_PLANE || kind_ == PARTICLE_PLANE_FRONT_BACK;
    const RVec3 pivot = params.pivotEnable && texture_
                            ? RVec3{params.pivotOffset.x, -params.pivotOffset.y, 0}
                            : RVec3{};
    RVertexArray& out = vertexBuffers_[drawBuffer_]->array();
    std::uint8_t* position = out.pointer(SEM_POSITION);
    std::uint8_t* colour = out.pointer(SEM_COLOR);
    std::uint8_t* uv = out.pointer(SEM_TEXCOORD0);
    const std::uint32_t stride = out.stride(SEM_POSITION);
    RBox box;
    RMatrix34 m;
    std::size_t v = 0;
    for (int i = 0; i < liveCount_; ++i) {
        const RParticle& p = *liveList_[i];
        particleMatrix(p, eye, m);
        // Morph weight: between meshes 1 and 2, or over 1-2-3 when mesh 3 exists.
        const SourceVertex* from = morphA;
        const SourceVertex* to = morphA;
        float weight = 0.0f;
        if (meshes_[1]) {
            float w = meshes_[2] ? 2.0f * p.morph : p.morph;
            from = w > 1.0f ? morphA + perParticle : morphA;
            to = w > 1.0f ? morphA + 2 * perParticle : morphA + perParticle;
            weight = clampWeight(w > 1.0f ? w - 1.0f : w);
        }
        for (std::size_t k = 0; k < perParticle; ++k, ++v) {
            const SourceVertex& a = from[k];
            const SourceVertex& b = to[k];
            auto mix = [weight](float x, float y) { return x + (y - x) * weight; };
            const RVec3 local{mix(a.position[0], b.position[0]) + pivot.x,
                              mix(a.position[1], b.position[1]) + pivot.y,
                              mix(a.position[2], b.position[2]) + pivot.z};
            const RVec3 world = m.transformPoint(local);
            float* xyz = reinterpret_cast<float*>(position + stride * v);
            xyz[0] = world.x;
            xyz[1] = world.y;
            xyz[2] = world.z;
            box.min = {std::fmin(box.min.x, world.x), std::fmin(box.min.y, world.y),
                       std::fmin(box.min.z, world.z)};
            box.max = {std::fmax(box.max.x, world.x), std::fmax(box.max.y, world.y),
                       std::fmax(box.max.z, world.z)};
            float* rgba = reinterpret_cast<float*>(colour + stride * v);
            for (int c = 0; c < 4; ++c)
                rgba[c] = mix(a.colour[c], b.colour[c]) * p.colour[c] * p.animColour[c];
            float* st = reinterpret_cast<float*>(uv + stride * v);
            st[0] = mix(a.uv[0], b.uv[0]);
            st[1] = mix(a.uv[1], b.uv[1]);
        }
        if (quads && perParticle >= 4) {
            const float u0 = p.uvRect[0], v0 = p.uvRect[1], du = p.uvRect[2], dv = p.uvRect[3];
            const float corners[4][2] = {
                {u0, v0 + dv}, {u0 + du, v0}, {u0, v0}, {u0 + du, v0 + dv}};
            for (int c = 0; c < 4; ++c) {
                float* st = reinterpret_cast<float*>(uv + stride * (v - perParticle + c));
                st[0] = corners[c][0];
                st[1] = corners[c][1];
            }
        }
    }
    writeIndices();
    vertexBuffers_[drawBuffer_]->markDirty();
    setBounds(box.min, box.max);
    verticesDirty_ = false;
}

void RParticleEmitterNode::writeIndices() {
    const RIndexArray& shape = meshes_[0]->indexBuffer()->array();
    const std::uint32_t perParticle = shape.used();
    const auto vertsPerParticle = std::uint16_t(sources_.size() / 3);
    RIndexArray& out = indexBuffers_[drawBuffer_]->array();
    std::uint16_t* dst = out.data();
    for (int i = 0; i < liveCount_; ++i) {
        const auto base = std::uint16_t(i * vertsPerParticle);
        for (std::uint32_t k = 0; k < perParticle; ++k)
            *dst++ = std::uint16_t(shape.data()[k] + base);
    }
    out.setUsed(std::uint32_t(liveCount_) * perParticle);
    indexBuffers_[drawBuffer_]->markDirty();
}

bool RParticleEmitterNode::draw() {
    if (!geometryReady_ || liveCount_ == 0) return false;
    RRef<RCameraNode> camera = currentSceneCamera();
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
    d.colour = color();
    d.colourMode = int(userValue());
    d.depthAlways = flags() & MESH_DEPTH_ALWAYS;
    d.depthFog = flags() & MESH_DEPTH_FOG;
    d.planeFog = flags() & MESH_PLANE_FOG;
    d.mainLight = flags() & MESH_MAIN_LIGHT;
    const RVec3 eye = camera->worldPosition();
    d.cameraPosition = {eye.x, eye.y, eye.z};
    RMeshDrawLight light;
    RSceneDefaults* defaults = RSceneDefaults::instance();
    if (RRef<RLightNode> main = defaults ? defaults->defaultLight() : nullptr) {
        light = main->drawLight();
        d.light = &light;
    }
    program->drawMesh(d);
    drawBufferRange(program, *indexBuffers_[drawBuffer_], *vertexBuffers_[drawBuffer_], 0,
                    0xFFFFFFFFu, 0, 0, meshes_[0]->primitive(), this);
    return true;
}
