// Turning the layers, surfaces and clips of an LWO2 file into node, material and texture
// entries.
#include <algorithm>

#include "engine/core/text/path_utils.h"
#include "engine/graphics/material.h"
#include "engine/graphics/texture.h"
#include "engine/scene/lwo_reader.h"
#include "engine/scene/model_data.h"

namespace {

// A material holds eight texture indices; further image blocks are left out.
constexpr std::size_t kMaxBlocks = 8;

std::uint32_t blockWrap(std::uint16_t wrap) {
    if (wrap == 0 || wrap == 3) return 1;  // clamp
    return wrap == 2 ? 2 : 0;              // mirror, else repeat
}

// The blend mode the last image block's opacity type gives.
std::uint32_t blockBlend(std::uint16_t opacityType) {
    switch (opacityType) {
        case 1:
            return 3;  // SUB
        case 3:
            return 4;  // MUL
        case 5:
            return 1;  // ALPHA
        case 7:
            return 2;  // ADD
        default:
            return 0;
    }
}

}  // namespace

void RLwoReader::buildSurfaceMaterial(Surface& surface) {
    const std::int32_t index = target_.addMaterial(surface.name);
    surface.materialIndex = index;
    RModelMaterial& material = *target_.material(index);
    const auto& [r, g, b] = surface.color;
    const float d = surface.diffuse, s = surface.specularity, l = surface.luminosity;
    material.ambient = {0.2f, 0.2f, 0.2f, 1.0f};
    material.diffuse = {d * r, d * g, d * b, 1.0f};
    // The red component scales every channel of the specular and emission colours.
    material.specular = {s * r, s * r, s * r, 1.0f};
    material.emission = {l * r, l * r, l * r, 1.0f};
    material.power = surface.glossiness;
    std::stable_sort(
        surface.blocks.begin(), surface.blocks.end(),
        [](const ImageBlock& a, const ImageBlock& b) { return a.ordinal < b.ordinal; });
    const std::size_t blocks = std::min(surface.blocks.size(), kMaxBlocks);
    for (std::size_t k = 0; k < blocks; ++k) {
        const ImageBlock& block = surface.blocks[k];
        auto clip = clips_.find(block.clip);
        const std::u16string name = clip == clips_.end() ? u"" : pathFileName(clip->second);
        const std::int32_t textureIndex = target_.addTexture(name, nullptr);
        RModelTexture& texture = *target_.texture(textureIndex);
        texture.opacityKind = block.opacityType == 0 || block.opacityType == 3 ? 3 : 1;
        texture.filter = 1;
        texture.wrap = blockWrap(block.widthWrap);
        if (block.widthWrap != block.heightWrap) {
            note(u"画像マップの回り込み設定は縦横で同一にしてください（横設定が使われます）\n");
        }
        material.textureIndices[k] = textureIndex;
        material.textureCount = std::uint32_t(k + 1);
    }
}

bool RLwoReader::startNode(const Layer& layer, std::int32_t tag, std::int32_t& node) {
    if (tag < 0 || std::size_t(tag) >= tagNames_.size()) return note(u"タグIDエラー\n"), false;
    auto found = surfaces_.find(tagNames_[tag]);
    if (found == surfaces_.end()) return note(u"サーフェイスIDエラー\n"), false;
    const Surface& surface = found->second;
    node = target_.addNode(surface.name);
    RModelNodeEntry* entry = target_.node(node);
    if (!entry) return note(u"メモリエラー\n"), false;
    entry->alpha = 1.0f - surface.transparency;
    entry->materialIndex = surface.materialIndex;
    if (!surface.blocks.empty()) entry->blendMode = blockBlend(surface.blocks.back().opacityType);
    entry->positions = layer.points;
    const std::size_t count = layer.points.size();
    // Colours and UVs line up with the points, whatever "PNTS" came after the maps.
    if (!layer.colors.empty()) {
        entry->colorSetCount = 1;
        entry->colorSets[0] = layer.colors;
        entry->colorSets[0].resize(count, {1.0f, 1.0f, 1.0f, 1.0f});
    }
    if (!layer.uvs.empty()) {
        entry->texCoordSetCount = 1;
        entry->texCoordSets[0] = layer.uvs;
        entry->texCoordSets[0].resize(count, {0.0f, 0.0f});
    }
    return true;
}

bool RLwoReader::buildLayer(Layer& layer) {
    std::stable_sort(
        layer.polygons.begin(), layer.polygons.end(),
        [](const Polygon& a, const Polygon& b) { return a.surfaceTag < b.surfaceTag; });
    for (auto& [name, surface] : surfaces_) buildSurfaceMaterial(surface);
    std::int32_t node = -1;
    bool started = false;
    std::int32_t previousTag = -1;
    for (const Polygon& polygon : layer.polygons) {
        // A polygon no "PTAG" gives a surface belongs to no node.
        if (polygon.surfaceTag < 0) continue;
        if (!started || polygon.surfaceTag != previousTag) {
            if (!startNode(layer, polygon.surfaceTag, node)) return false;
            started = true;
            previousTag = polygon.surfaceTag;
        }
        if (polygon.points.size() < 3) continue;
        // Indices are stored in 16 bits: a point outside the layer, or beyond their reach,
        // would land on another vertex.
        for (std::uint32_t point : polygon.points) {
            if (point >= layer.points.size() || point >= kModelMaxVertices) {
                return note(u"エラー：ポリゴンの頂点番号が範囲外\n"), false;
            }
        }
        appendFanIndices32(*target_.node(node), polygon.points, reverseWinding_);
    }
    return true;
}

bool RLwoReader::build() {
    for (auto& [number, layer] : layers_) {
        if (!buildLayer(layer)) return false;
    }
    for (std::int32_t i = 0; i < target_.nodeCount(); ++i) {
        RModelData::removeUnusedVertices(*target_.node(i));
    }
    return true;
}
