// The overhead gauges' scene nodes and the arrow's sprite: made when the stage mode attaches the
// set, kept in step with the gauges' state and geometry, removed on detach.
#include "engine/graphics/sprite.h"
#include "engine/graphics/texture.h"
#include "engine/scene/mesh.h"
#include "engine/scene/mesh_node.h"
#include "game/anime/anime_sets.h"
#include "game/hud/hud_head_gauges.h"

namespace {

// The first set holds the arrow's left and right frames; the second only supplies the frame the
// sprite is created with.
constexpr std::uint16_t kArrowSet = 52, kArrowStartSet = 53;
constexpr std::int32_t kCurrentLanguage = 2;

// The frame's effect texture, or the interface sheet where no effect texture service answers.
RRef<RTexture> frameTexture(const AnimeSetFrame& frame, const RRef<RTexture>& sheet) {
    LEffectTextureService* effects = effectTextureService();
    RRef<RTexture> texture =
        effects ? effects->getEffectTexture(frame.textureId, true, kCurrentLanguage) : nullptr;
    return texture ? texture : sheet;
}

// Hidden on the main display, showing the start frame until the first placement.
RRef<RSprite> makeArrowSprite(const RRef<RTexture>& sheet) {
    const AnimeSetFrame* f = lookupAnimeFrame(kArrowStartSet, 1);
    // Without a start frame there is no sprite, and syncArrowSprite then does nothing.
    if (!f) return nullptr;
    RRef<RSprite> sprite =
        createSprite(frameTexture(*f, sheet), 0, 0, std::int16_t(f->x), std::int16_t(f->y),
                     std::int16_t(f->width), std::int16_t(f->height), 1.0f, {1, 1, 1, 1}, 1, 0);
    if (sprite) sprite->setVisible(false);
    return sprite;
}

}  // namespace

// Checks the room for vertices and indices before writing, so a false result leaves the mesh
// untouched. The ten quads take 40 vertices and 60 indices.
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

// The scene root holds references of its own, so the nodes would stay in the scene if they were
// not removed here.
LHeadGaugeSet::~LHeadGaugeSet() {
    detachNodes();
}

// One numbering for gauges and nodes_: 0 the target, 1 the boss, 2 to 5 the players, 6 to 9 the
// VIPs. The index must lie in 0 to 9, as nothing checks it.
LHeadGauge& LHeadGaugeSet::gaugeAt(int index) {
    if (index == 0) return targetGauge_;
    if (index == 1) return bossGauge_;
    return index < 6 ? playerGauges_[index - 2] : vipGauges_[index - 6];
}

void LHeadGaugeSet::attachNodes(const RRef<RNode>& sceneRoot, const RRef<RTexture>& sheet) {
    // Attaching again replaces the old nodes instead of adding a second set to the scene.
    detachNodes();
    // Texture coordinates are fractions of the sheet the nodes draw.
    if (sheet && sheet->displayWidth() >= 1 && sheet->displayHeight() >= 1)
        for (int i = 0; i < 10; ++i)
            gaugeAt(i).mesh =
                buildHeadGaugeMesh(gaugeAt(i).size, sheet->displayWidth(), sheet->displayHeight());
    for (int i = 0; i < 10; ++i) {
        RRef<RMeshNode> node = makeRef<RMeshNode>();
        if (!node) continue;
        RRef<RMesh> mesh = makeRef<RMesh>();
        // The mesh is handed over only once its buffers are allocated and filled; otherwise the
        // node stays without one, which syncNodes allows for.
        if (mesh &&
            mesh->allocateBuffers(LHeadGaugeMesh::kVertices, LHeadGaugeMesh::kIndices,
                                  RMesh::kDefaultFormat) &&
            writeHeadGaugeMesh(*mesh, gaugeAt(i).mesh))
            node->setMesh(mesh, true);
        node->setTexture(sheet);
        node->setBlendMode(1, 255);
        // Hidden until syncNodes has a shown gauge to place.
        node->setVisible(false);
        if (sceneRoot) sceneRoot->addChild(RRef<RNode>(node));
        nodes_[i] = node;
    }
    sheet_ = sheet;
    arrowSprite_ = makeArrowSprite(sheet);
}

void LHeadGaugeSet::detachNodes() {
    for (RRef<RMeshNode>& node : nodes_) {
        if (!node) continue;
        // Taken out of the parent before the reference is dropped, since the parent's reference
        // would keep the node alive.
        if (RRef<RNode> parent = node->parent()) parent->removeChild(RRef<RNode>(node));
        node = nullptr;
    }
    if (arrowSprite_) arrowSprite_->detach();
    arrowSprite_ = nullptr;
    sheet_ = nullptr;
}

void LHeadGaugeSet::syncNodes() {
    for (int i = 0; i < 10; ++i) {
        RMeshNode* node = nodes_[i].get();
        if (!node) continue;
        const LHeadGauge& gauge = gaugeAt(i);
        node->setVisible(gauge.shown);
        // A hidden gauge's mesh and place may go stale; both are written again in the same call
        // that shows it.
        if (!gauge.shown) continue;
        if (node->mesh()) writeHeadGaugeMesh(*node->mesh(), gauge.mesh);
        // The node is marked dirty only when the gauge has moved, so one standing still costs no
        // transform update.
        if (node->position.x != gauge.x || node->position.y != gauge.y ||
            node->position.z != gauge.z) {
            node->position = {gauge.x, gauge.y, gauge.z};
            node->markDirty();
        }
    }
    syncArrowSprite();
}

void LHeadGaugeSet::syncArrowSprite() {
    RSprite* sprite = arrowSprite_.get();
    if (!sprite) return;
    // A hidden arrow and a missing frame end the same way, with the sprite hidden.
    const AnimeSetFrame* f =
        arrow_.hidden ? nullptr : lookupAnimeFrame(kArrowSet, std::uint16_t(arrow_.frame));
    if (!f) {
        sprite->setVisible(false);
        return;
    }
    // Set on each sync because the arrow may have changed sides, and the other frame can have its
    // own texture and size.
    sprite->setTextureRect(frameTexture(*f, sheet_), f->x, f->y, f->width, f->height);
    if (sprite->x() != arrow_.x || sprite->y() != arrow_.y) {
        sprite->setPosition(arrow_.x, arrow_.y, 0);
        sprite->markDirty();
    }
    sprite->setDepth(0);
    sprite->setVisible(true);
}
