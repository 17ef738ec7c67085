// The overhead gauges' scene nodes and the arrow's sprite: made when the stage mode attaches the
// set, kept in step with the gauges' state and geometry, removed on detach.
#include "engine/graphics/sprite.h"
#include "engine/scene/mesh.h"
#include "engine/scene/mesh_node.h"
#include "game/anime/anime_sets.h"
#include "game/stage/hud_head_gauges.h"

namespace {
constexpr std::uint16_t kArrowSet = 52, kStartSet = 53;

// Prefers the frame's own texture from the effect texture service; with no service, or no texture
// from it, the caller's fallback is used.
RRef<RTexture> frameTexture(const AnimeSetFrame& frame, const RRef<RTexture>& fallback) {
    LEffectTextureService* effects = effectTextureService();
    RRef<RTexture> texture =
        effects ? effects->getEffectTexture(frame.textureId, false, 2) : nullptr;
    return texture ? texture : fallback;
}
}  // namespace

// Both buffers are checked before the first write, so a mesh that is too small or lacks an index
// buffer is refused untouched. attachNodes uses this for the first fill and syncNodes for later
// updates.
bool writeHeadGaugeMesh(RMesh& mesh, const LHeadGaugeMesh& data) {
    if (mesh.vertexCount() < LHeadGaugeMesh::kVertices || !mesh.indexBuffer() ||
        mesh.indexBuffer()->array().capacity() < LHeadGaugeMesh::kIndices)
        return false;
    mesh.setPositions(data.positions[0].data(), LHeadGaugeMesh::kVertices, 0);
    mesh.fillColor(1, 1, 1, 1, 0, LHeadGaugeMesh::kVertices);
    mesh.setTexCoords0(data.uvs[0].data(), LHeadGaugeMesh::kVertices, 0);
    mesh.setIndices(data.indices.data(), LHeadGaugeMesh::kIndices, 0);
    return true;
}

LHeadGaugeSet::~LHeadGaugeSet() {
    detachNodes();
}

// Maps the index shared with nodes_ to a gauge: 0 target, 1 boss, 2 to 5 players, 6 to 9 VIPs, so
// 7 gives vipGauges_[1]. The index is not checked; callers keep it within 0 to 9.
LHeadGauge& LHeadGaugeSet::gaugeAt(int index) {
    if (index == 0) return targetGauge_;
    if (index == 1) return bossGauge_;
    return index < 6 ? playerGauges_[index - 2] : vipGauges_[index - 6];
}

void LHeadGaugeSet::attachNodes(const RRef<RNode>& sceneRoot, const RRef<RTexture>& sheet) {
    // Clears an earlier attachment first, so attaching twice does not leave the old nodes in the
    // scene.
    detachNodes();
    for (int i = 0; i < 10; ++i) {
        RRef<RMeshNode> node = makeRef<RMeshNode>();
        if (!node) continue;
        RRef<RMesh> mesh = makeRef<RMesh>();
        // If the mesh cannot be made or filled, the node is still kept without one; syncNodes
        // tests for that before writing.
        if (mesh &&
            mesh->allocateBuffers(LHeadGaugeMesh::kVertices, LHeadGaugeMesh::kIndices,
                                  RMesh::kDefaultFormat) &&
            writeHeadGaugeMesh(*mesh, gaugeAt(i).mesh))
            node->setMesh(mesh, true);
        node->setTexture(sheet);
        node->setBlendMode(1, 255);
        node->setVisible(false);
        if (sceneRoot) sceneRoot->addChild(RRef<RNode>(node));
        nodes_[i] = node;
    }
    sheet_ = sheet;
    // This frame only gives the sprite its first texture and size; syncArrow replaces them from
    // kArrowSet, falling back on sheet_. Without the frame there is no sprite, and syncArrow
    // returns at once.
    if (const AnimeSetFrame* start = lookupAnimeFrame(kStartSet, 1)) {
        arrowSprite_ = createSprite(frameTexture(*start, sheet), 0, 0, std::int16_t(start->x),
                                    std::int16_t(start->y), std::int16_t(start->width),
                                    std::int16_t(start->height), 1.0f, {1, 1, 1, 1}, 1, 0);
        if (arrowSprite_) arrowSprite_->setVisible(false);
    }
}

void LHeadGaugeSet::detachNodes() {
    for (RRef<RMeshNode>& node : nodes_) {
        if (!node) continue;
        // Unlinking comes before the reference is dropped, because the parent is reached through
        // the node.
        if (RRef<RNode> parent = node->parent()) parent->removeChild(RRef<RNode>(node));
        node = nullptr;
    }
    arrowSprite_ = nullptr;
    sheet_ = nullptr;
}

void LHeadGaugeSet::syncNodes() {
    for (int i = 0; i < 10; ++i) {
        RMeshNode* node = nodes_[i].get();
        if (!node) continue;
        const LHeadGauge& gauge = gaugeAt(i);
        node->setVisible(gauge.shown);
        // A hidden gauge's node keeps its old mesh and position; both are brought up to date on
        // the sync that shows it again.
        if (!gauge.shown) continue;
        if (node->mesh()) writeHeadGaugeMesh(*node->mesh(), gauge.mesh);
        // The mesh is rewritten on each sync of a shown gauge, but the node is moved and marked
        // dirty only when a coordinate differs.
        if (node->position.x != gauge.x || node->position.y != gauge.y ||
            node->position.z != gauge.z) {
            node->position = {gauge.x, gauge.y, gauge.z};
            node->markDirty();
        }
    }
}

void LHeadGaugeSet::syncArrow() {
    if (!arrowSprite_) return;
    const AnimeSetFrame* frame =
        arrow_.hidden ? nullptr : lookupAnimeFrame(kArrowSet, std::uint16_t(arrow_.frame));
    // A hidden arrow and a frame number missing from the set end the same way, with the sprite
    // hidden.
    if (!frame) {
        arrowSprite_->setVisible(false);
        return;
    }
    arrowSprite_->setTextureRect(frameTexture(*frame, sheet_), frame->x, frame->y, frame->width,
                                 frame->height);
    if (arrowSprite_->x() != arrow_.x || arrowSprite_->y() != arrow_.y) {
        arrowSprite_->setPosition(arrow_.x, arrow_.y, 0);
        arrowSprite_->markDirty();
    }
    arrowSprite_->setDepth(0);
    arrowSprite_->setVisible(true);
}
