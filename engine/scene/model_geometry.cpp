// Geometry conversions of node entries: fan triangulation, merging entries of one material and
// dropping unused vertices.
#include <algorithm>

#include "engine/scene/model_data.h"

namespace {

// Streams run parallel to the positions, so joining entries with different sets would leave some
// streams shorter than the vertex count.
bool sameLayout(const RModelNodeEntry& a, const RModelNodeEntry& b) {
    return a.hasBones == b.hasBones && a.hasNormals == b.hasNormals &&
           a.colorSetCount == b.colorSetCount && a.texCoordSetCount == b.texCoordSetCount &&
           a.boneWeightCount == b.boneWeightCount;
}

// The two vectors must be different objects: inserting a vector's own range into itself is
// undefined.
template <class T>
void appendAll(std::vector<T>& to, const std::vector<T>& from) {
    to.insert(to.end(), from.begin(), from.end());
}

}  // namespace

bool RModelData::appendNode(RModelNodeEntry& target, const RModelNodeEntry& source) {
    // Only the source's keepSeparate is tested here; mergeNodesByMaterial tests the target's
    // before calling.
    if (source.keepSeparate || !sameLayout(target, source)) return false;
    // Taken before the positions grow, as it is the shift for the source's indices: with 4
    // vertices in the target, the triangle 0 1 2 becomes 4 5 6.
    const std::size_t offset = target.vertexCount();
    // Merged entries still draw through 16-bit indices: a merge past their reach would wrap.
    if (offset + source.vertexCount() > kModelMaxVertices) return false;
    target.indices.reserve(target.indices.size() + source.indices.size());
    for (std::uint16_t index : source.indices)
        target.indices.push_back(std::uint16_t(index + offset));
    appendAll(target.positions, source.positions);
    if (target.hasNormals && source.hasNormals) appendAll(target.normals, source.normals);
    // The counts are plain fields, so they are capped at the 8 sets the arrays hold.
    const std::uint32_t colors = std::min(target.colorSetCount, kModelStreamSets);
    for (std::uint32_t s = 0; s < colors; ++s) appendAll(target.colorSets[s], source.colorSets[s]);
    const std::uint32_t uvs = std::min(target.texCoordSetCount, kModelStreamSets);
    for (std::uint32_t s = 0; s < uvs; ++s)
        appendAll(target.texCoordSets[s], source.texCoordSets[s]);
    const std::uint32_t weights = std::min(target.boneWeightCount, kModelStreamSets);
    for (std::uint32_t s = 0; s < weights; ++s) {
        appendAll(target.boneWeights[s], source.boneWeights[s]);
        appendAll(target.boneIndices[s], source.boneIndices[s]);
    }
    return true;
}

// Sorting brings equal materials together, so one pass over neighbours is enough; materials 1, 0,
// 1 become 0, 1, 1 and can end as two entries. Entries without a material (-1) come first. Node
// indices taken earlier no longer hold afterwards, and pointers to entries that were appended
// dangle.
void RModelData::mergeNodesByMaterial() {
    auto& entries = nodes_.entries;
    std::stable_sort(entries.begin(), entries.end(), [](const auto& a, const auto& b) {
        return a->materialIndex < b->materialIndex;
    });
    std::vector<std::unique_ptr<RModelNodeEntry>> kept;
    kept.reserve(entries.size());
    for (auto& entry : entries) {
        // Only the last kept entry is tried. If A and C share a layout but B between them does
        // not, C stays separate from A even with the same material.
        if (!kept.empty() && kept.back()->materialIndex == entry->materialIndex &&
            !kept.back()->keepSeparate && appendNode(*kept.back(), *entry)) {
            continue;  // appended: the entry is dropped
        }
        kept.push_back(std::move(entry));
    }
    entries = std::move(kept);
    // Positions have changed and merged entries are gone, so the map is rebuilt from scratch. Of
    // equal names the last in the new order wins.
    nodes_.names.clear();
    for (std::size_t i = 0; i < entries.size(); ++i) {
        nodes_.names.insert_or_assign(entries[i]->name, std::int32_t(i));
    }
}

namespace {

template <class T>
void keepUsed(std::vector<T>& stream, const std::vector<std::uint32_t>& used) {
    // An absent stream stays absent instead of being filled with zeros.
    if (stream.empty()) return;
    std::vector<T> kept;
    kept.reserve(used.size());
    // A stream shorter than the positions is padded with zero values, so it comes out as long as
    // the list of used vertices.
    for (std::uint32_t old : used) kept.push_back(old < stream.size() ? stream[old] : T{});
    stream = std::move(kept);
}

}  // namespace

// Builds the sorted list of distinct indices; a vertex's place in that list is its new index. With
// 5 vertices and the indices 4 1 3 the list is 1 3 4, and the indices become 2 0 1.
void RModelData::removeUnusedVertices(RModelNodeEntry& node) {
    const std::size_t vertexCount = node.vertexCount();
    std::vector<std::uint32_t> used;
    used.reserve(node.indices.size());
    for (std::uint16_t index : node.indices) used.push_back(index);
    std::sort(used.begin(), used.end());
    used.erase(std::unique(used.begin(), used.end()), used.end());
    // Indices past the last vertex have nothing to keep; they stay out of range for the build
    // to refuse.
    while (!used.empty() && used.back() >= vertexCount) used.pop_back();
    // 0xFFFF fills the slots of unused vertices. It is not read back, since each index below
    // vertexCount is in the list.
    std::vector<std::uint16_t> remap(vertexCount, 0xFFFF);
    for (std::size_t k = 0; k < used.size(); ++k) remap[used[k]] = std::uint16_t(k);
    for (std::uint16_t& index : node.indices) {
        // An index at or past the old count is left alone; the count can only shrink, so it
        // remains out of range.
        if (index < vertexCount) index = remap[index];
    }
    keepUsed(node.positions, used);
    if (node.hasNormals) keepUsed(node.normals, used);
    for (std::uint32_t s = 0; s < std::min(node.colorSetCount, kModelStreamSets); ++s) {
        keepUsed(node.colorSets[s], used);
    }
    for (std::uint32_t s = 0; s < std::min(node.texCoordSetCount, kModelStreamSets); ++s) {
        keepUsed(node.texCoordSets[s], used);
    }
    for (std::uint32_t s = 0; s < std::min(node.boneWeightCount, kModelStreamSets); ++s) {
        keepUsed(node.boneWeights[s], used);
        keepUsed(node.boneIndices[s], used);
    }
}

void appendFanIndices(RModelNodeEntry& node, const std::uint16_t* polygon, std::size_t count,
                      bool flip) {
    // Corners a b c d give a b c and a c d, or a c b and a d c with flip. Writing i + 1 < count
    // avoids the wrap that count - 1 would have at zero.
    for (std::size_t i = 1; i + 1 < count; ++i) {
        node.indices.push_back(polygon[0]);
        node.indices.push_back(polygon[flip ? i + 1 : i]);
        node.indices.push_back(polygon[flip ? i : i + 1]);
    }
}

void appendFanIndices32(RModelNodeEntry& node, const std::vector<std::uint32_t>& polygon,
                        bool flip) {
    // Five corners give three triangles, so nine indices are appended.
    for (std::size_t i = 1; i + 1 < polygon.size(); ++i) {
        node.indices.push_back(std::uint16_t(polygon[0]));
        node.indices.push_back(std::uint16_t(polygon[flip ? i + 1 : i]));
        node.indices.push_back(std::uint16_t(polygon[flip ? i : i + 1]));
    }
}
