// The overhead gauges' scene nodes: made when the stage mode attaches the set, kept in step with
// the gauges' state and geometry, removed from the scene root on detach.
#include "engine/scene/mesh.h"
#include "engine/scene/mesh_node.h"
#include "game/stage/hud_head_gauges.h"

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

LHeadGauge& LHeadGaugeSet::gaugeAt(int index) {
    if (index == 0) return targetGauge_;
    if (index == 1) return bossGauge_;
    return index < 6 ? playerGauges_[index - 2] : vipGauges_[index - 6];
}

void LHeadGaugeSet::attachNodes(const RRef<RNode>& sceneRoot, const RRef<RTexture>& sheet) {
    detachNodes();
    for (int i = 0; i < 10; ++i) {
        RRef<RMeshNode> node = makeRef<RMeshNode>();
        if (!node) continue;
        RRef<RMesh> mesh = makeRef<RMesh>();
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
}

void LHeadGaugeSet::detachNodes() {
    for (RRef<RMeshNode>& node : nodes_) {
        if (!node) continue;
        if (RRef<RNode> parent = node->parent()) parent->removeChild(RRef<RNode>(node));
        node = nullptr;
    }
}

void LHeadGaugeSet::syncNodes() {
    for (int i = 0; i < 10; ++i) {
        RMeshNode* node = nodes_[i].get();
        if (!node) continue;
        const LHeadGauge& gauge = gaugeAt(i);
        node->setVisible(gauge.shown);
        if (!gauge.shown) continue;
        if (node->mesh()) writeHeadGaugeMesh(*node->mesh(), gauge.mesh);
        if (node->position.x != gauge.x || node->position.y != gauge.y ||
            node->position.z != gauge.z) {
            node->position = {gauge.x, gauge.y, gauge.z};
            node->markDirty();
        }
    }
}
