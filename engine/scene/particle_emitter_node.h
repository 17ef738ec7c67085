// RParticleEmitterNode: a scene node that spawns particles, moves and animates them one fixed
// step at a time (update) and draws all of them in one batch: each particle is an instance of a
// small mesh (a quad, a two-sided quad or up to three model meshes to morph between), placed by
// its own matrix, tinted by its colour and, for quads, cut from a tile of the texture. Emitter
// curves are evaluated at the emitter's normalised time (time / endTime), animation curves at the
// particle's normalised age.
//
//   RRef<RParticleEmitterNode> smoke = makeRef<RParticleEmitterNode>();
//   smoke->setGeometry(256, 0, 1.0f, 1.0f, nullptr, nullptr, nullptr);  // resets every parameter
//   smoke->params.emitRate.reset(4);  // particles per step
//   smoke->setTexture(texture);
//   smoke->restartEmission();
//   world->addChild(smoke);        // steps with updateTree, draws with the world
//
// Particles live in one pool made by setGeometry; nothing is allocated per particle. Meshes,
// material and texture are shared by counted reference. RANDOM curves draw from the general
// generator in a fixed order. Main thread only.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "engine/core/memory/mem_block.h"
#include "engine/scene/mesh.h"
#include "engine/scene/node.h"
#include "engine/scene/particle_curve.h"

class RMaterial;
class RTexture;

struct RParticle {
    float age = 0.0f;  // steps
    float life = 0.0f;
    RVec3 velocity;  // per step
    RVec3 position;  // world space
    RVec3 rotation;  // radians
    RVec3 scale;
    std::array<float, 4> colour{};
    RVec3 animRotation;
    RVec3 animScale;
    std::array<float, 4> animColour{};
    std::array<float, 4> uvRect{};  // uLeft, vTop, du, dv
    float morph = 0.0f;
    float depth = 0.0f;         // distance to the camera
    RParticle* next = nullptr;  // free-list link
};

// Emission volumes and particle shapes.
enum RParticleGeometryType : std::int32_t { EMIT_POINT = 0, EMIT_PLANE = 1, EMIT_CUBE = 2 };
enum RParticlePartKind : std::int32_t {
    PARTICLE_PLANE = 0,
    PARTICLE_PLANE_FRONT_BACK = 1,
    PARTICLE_MODEL = 2,
};

// The parameters of an emitter, with the values setGeometry gives them. Emitter curves (time
// normalised to the emission cycle) and animation curves (normalised particle age) are marked.
struct RParticleParameters {
    bool sortParticles = true;             // far to near before the vertex build
    bool loop = true;                      // restart at endTime
    float endTime = 180.0f;                // steps of one emission cycle; set through setEndTime
    float inverseEndTime = 1.0f / 180.0f;  // 0 when endTime is 0
    int startOffsetFrames = 0;             // steps run at once by restartEmission
    std::int32_t geometryType = EMIT_POINT;
    RVec3 geometrySize{1, 1, 1};
    // Emitter curves.
    RParticleCurve emitRate = fixedParticleCurve(2);   // particles per step
    RParticleCurve lifeTime = fixedParticleCurve(90);  // steps
    RParticleCurve velocity = fixedParticleCurve(0.1f);
    RParticleCurve orientX, orientY;  // emission direction, radians
    bool scaleSettingXYZ = true;      // scale alone serves all axes
    RParticleCurve scale = fixedParticleCurve(1), scaleX = fixedParticleCurve(1),
                   scaleY = fixedParticleCurve(1), scaleZ = fixedParticleCurve(1);
    RParticleCurve rotateX, rotateY, rotateZ;  // radians
    RParticleCurve colorR = fixedParticleCurve(1), colorG = fixedParticleCurve(1),
                   colorB = fixedParticleCurve(1), colorA = fixedParticleCurve(1);
    RParticleCurve gravityIntensity;  // fall per step
    // Animation curves.
    RParticleCurve morph;  // 0 mesh 1 .. 1 the last morph target
    RParticleCurve animMoveSpeed = fixedParticleCurve(1);
    bool animScaleSettingXYZ = true;
    RParticleCurve animScale = fixedParticleCurve(1), animScaleX = fixedParticleCurve(1),
                   animScaleY = fixedParticleCurve(1), animScaleZ = fixedParticleCurve(1);
    RParticleCurve animRotateX, animRotateY, animRotateZ;
    RParticleCurve animColorR = fixedParticleCurve(1), animColorG = fixedParticleCurve(1),
                   animColorB = fixedParticleCurve(1), animColorA = fixedParticleCurve(1);
    bool billboard = false;  // particles face the camera
    bool pivotEnable = false;
    RVec3 pivotOffset;  // x and y used, with a texture
    bool uvTileEnable = false;
    std::uint8_t tileCountX = 3, tileCountY = 3;  // set through setTileCount
    std::uint16_t tileStart = 0, tileEnd = 8;
    float tilePlaySpeed = 1.0f;  // tile cycles per life; negative plays backwards
    bool gravityEnable = false;
    bool bounceEnable = false;
    float bounceY = 0.0f;  // floor height
    float bounceIntensity = 0.1f;
};

class RParticleEmitterNode : public RNode {
public:
    // Visible, bounds culled, the render context's default material, blend mode ALPHA, no
    // geometry (it draws nothing until setGeometry).
    RParticleEmitterNode();
    // From the "RParticleEmitterNode" pool; null when a fixed pool is full.
    static void* operator new(std::size_t size) noexcept;
    static void operator delete(void* object);

    // Makes the pool of maxParticles particles and the two draw buffer pairs, and resets every
    // parameter, emission off. Kind PARTICLE_PLANE and PARTICLE_PLANE_FRONT_BACK make mesh 1 a
    // width x height plane; PARTICLE_MODEL takes the meshes given (mesh 1 required, 2 and 3 morph
    // targets). maxParticles is lowered so that all vertices fit 16-bit indices. False, with no
    // geometry, for a count of 0 or less, a mesh 1 that is missing or not in the default vertex
    // format, or when storage cannot be had.
    bool setGeometry(int maxParticles, int kind, float width, float height, RRef<RMesh> mesh1,
                     RRef<RMesh> mesh2, RRef<RMesh> mesh3);
    bool setFrontBackPlaneGeometry(int maxParticles, float width, float height);
    bool setModelGeometry(int maxParticles, RRef<RMesh> mesh1, RRef<RMesh> mesh2,
                          RRef<RMesh> mesh3);
    void releaseGeometry();
    bool hasGeometry() const { return geometryReady_; }

    // The texture matrix covers the used part of the texture.
    void setTexture(const RRef<RTexture>& texture);
    const RRef<RTexture>& texture() const { return texture_; }
    void setMaterial(const RRef<RMaterial>& material);
    const RRef<RMaterial>& material() const { return material_; }
    // Each count 1..255; 0 or less gives 1, above 255 gives 255.
    void setTileCount(int x, int y);
    // endTime and its reciprocal (0 for 0).
    void setEndTime(float frames);
    // Emission on from time 0, then startOffsetFrames steps at once (at most kMaxPrewarmSteps).
    void restartEmission();
    // Every particle back to the pool; emission goes on.
    void killAllParticles();
    // One fixed step: age, remove, emit, move and animate.
    void step();

    // RNode
    RRef<RNode> clone() const override;
    // The node's own depth, then the vertex data of this frame's buffer pair.
    void updateSortDepth(RCameraNode* camera, const RVec3& cameraPosition, float depthRange,
                         float depthScale, int depthMeasure) override;
    bool draw() override;
    void afterDraw() override { drawBuffer_ ^= 1; }
    void update() override;
    void advance(float frames) override;
    void updateBounds() override {}  // the vertex build sets the bounds
    int indexCount() const override;
    int triangleCount() const override { return indexCount() / 3; }
    int drawCallCount() const override { return meshes_[0] ? 1 : 0; }

    int maxParticles() const { return maxParticles_; }
    int capacity() const { return capacity_; }
    int liveCount() const { return liveCount_; }
    int freeCount() const { return freeCount_; }
    bool isEmitting() const { return emitting_; }
    float time() const { return time_; }
    float lastEmitTime() const { return lastEmitTime_; }
    const RRef<RMesh>& mesh(int i) const { return meshes_[i]; }
    // The live particles in list order (borrowed until the next step or build).
    RParticle* const* liveParticles() const { return liveList_; }
    const std::array<float, 12>& textureMatrix() const { return textureMatrix_; }
    const RRef<RVertexBuffer>& vertexBuffer(int pair) const { return vertexBuffers_[pair]; }
    const RRef<RIndexBuffer>& indexBuffer(int pair) const { return indexBuffers_[pair]; }
    int drawBuffer() const { return drawBuffer_; }

    // Steps restartEmission runs at most, whatever startOffsetFrames asks.
    static constexpr int kMaxPrewarmSteps = 3600;

    // Every parameter; setGeometry resets them to their defaults.
    RParticleParameters params;

protected:
    ~RParticleEmitterNode() override;

private:
    struct Emission;
    struct TileStep;
    struct SourceVertex {
        float position[3], colour[4], uv[2];  // colour follows position (writeVertex reads on)
    };
    void gatherSources();
    const SourceVertex* particleSources(const RParticle& p, std::size_t perParticle);
    bool makeGeometry(int maxParticles);
    void removeDeadParticles();
    void emitParticles(const Emission& context);
    void emitOne(RParticle& p, const Emission& context);
    void animate(RParticle& p, float gravity, const TileStep& tiles);
    // The vertex build of updateSortDepth, for the current buffer pair.
    void buildVertices(const RVec3& cameraPosition);
    void particleRotation(const RParticle& p, const RVec3& cameraPosition, RMatrix34& r) const;
    void particleMatrix(const RParticle& p, const RVec3& cameraPosition, float* m) const;
    using DepthCounts = std::uint32_t[4][256];
    std::uint32_t* depthKeys() const;
    const std::uint32_t* sortByDepth(const DepthCounts& counts);
    void applyDepthOrder();
    // Scratch per particle: a list pointer, two sort keys and two places, then a mark byte.
    static constexpr std::size_t kMarksOffsetPerParticle = sizeof(RParticle*) + 16;
    static constexpr std::size_t kScratchBytesPerParticle = kMarksOffsetPerParticle + 1;
    // Far to near by order (list places) when given, else in list order.
    void writeIndices(const std::uint32_t* order);

    bool geometryReady_ = false;
    bool verticesDirty_ = false;
    bool emitting_ = false;
    std::uint8_t drawBuffer_ = 0;
    int maxParticles_ = 0;
    int requestedParticles_ = 0;  // the count setGeometry was asked for
    int capacity_ = 0;
    int kind_ = PARTICLE_PLANE;
    float width_ = 1.0f, height_ = 1.0f;
    std::array<RRef<RMesh>, 3> meshes_;
    std::array<RRef<RIndexBuffer>, 2> indexBuffers_;
    std::array<int, 2> indexedParticles_{};  // particles whose indices each buffer holds
    std::array<RRef<RVertexBuffer>, 2> vertexBuffers_;
    int previousLiveCount_ = 0;
    int liveCount_ = 0;
    int freeCount_ = 0;
    RParticle** liveList_ = nullptr;  // maxParticles entries, in liveListBlock_
    RParticle* freeList_ = nullptr;
    RParticle* particles_ = nullptr;  // maxParticles records, in particleBlock_
    RRef<RMemBlock> particleBlock_;
    RRef<RMemBlock> liveListBlock_;
    RRef<RMemBlock> scratchBlock_;
    const std::uint32_t* sortedOrder_ = nullptr;  // in scratchBlock_, from the last sort  // marks
                                                  // and sort keys of the step and the build
    float time_ = 0.0f;                           // steps since the (re)start
    float lastEmitTime_ = -1.0f;
    RRef<RMaterial> material_;
    RRef<RTexture> texture_;
    std::array<float, 12> textureMatrix_{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0};
    std::vector<SourceVertex> sources_;  // meshes 1-3 and a morph, gathered by each build
};

// node as a particle emitter when it is one, else null.
RRef<RParticleEmitterNode> castToParticleEmitterNode(const RRef<RNode>& node);
