/*
 * Keeps four lists whose entries are reached by index or by name. Each list pairs a vector that
 * owns its entries with a map from name to index, and adding or renaming must keep the two in
 * step. Materials, textures and bones are reused by name, while a node is appended even when its
 * name is taken, so several nodes can share a name that finds just one of them.
 */
#include "engine/scene/model_data.h"

#include <algorithm>

#include "engine/graphics/material.h"
#include "engine/graphics/texture.h"

RModelData::RModelData() = default;
RModelData::~RModelData() = default;

template <class Entry>
std::int32_t RModelData::NamedList<Entry>::append(std::u16string_view name) {
    auto entry = std::make_unique<Entry>();
    entry->name = name;
    entries.push_back(std::move(entry));
    const auto index = std::int32_t(entries.size() - 1);
    // A repeated name moves to the newest entry; the older one can then be reached by index only.
    names.insert_or_assign(std::u16string(name), index);
    return index;
}

template <class Entry>
std::int32_t RModelData::NamedList<Entry>::findOrAppend(std::u16string_view name) {
    const std::int32_t found = find(name);
    return found >= 0 ? found : append(name);
}

std::int32_t RModelData::addNode(std::u16string_view name) {
    return nodes_.append(name);
}

std::int32_t RModelData::addMaterial(std::u16string_view name) {
    return materials_.findOrAppend(name);
}

std::int32_t RModelData::addTexture(std::u16string_view name, RRef<RTexture> texture) {
    const std::int32_t found = textures_.find(name);
    if (found >= 0) return found;
    const std::int32_t index = textures_.append(name);
    textures_.entries[index]->texture = std::move(texture);
    return index;
}

std::int32_t RModelData::addBone(std::u16string_view name) {
    return bones_.findOrAppend(name);
}

RModelNodeEntry* RModelData::node(std::int32_t index) {
    return nodes_.at(index);
}
RModelMaterial* RModelData::material(std::int32_t index) {
    return materials_.at(index);
}
RModelTexture* RModelData::texture(std::int32_t index) {
    return textures_.at(index);
}
RModelBone* RModelData::bone(std::int32_t index) {
    return bones_.at(index);
}
void RModelData::renameNode(std::int32_t index, std::u16string_view name) {
    RModelNodeEntry* entry = node(index);
    if (!entry) return;
    auto old = nodes_.names.find(entry->name);
    // The name may belong to a later node by now. With nodes 0 and 1 both called "a", the map
    // holds 1, so renaming node 0 must leave that key alone.
    if (old != nodes_.names.end() && old->second == index) nodes_.names.erase(old);
    entry->name = name;
    nodes_.names.insert_or_assign(std::u16string(name), index);
}

std::int32_t RModelData::findNode(std::u16string_view name) const {
    return nodes_.find(name);
}
std::int32_t RModelData::findMaterial(std::u16string_view name) const {
    return materials_.find(name);
}

void RModelData::clear() {
    nodes_ = {};
    materials_ = {};
    textures_ = {};
    bones_ = {};
}
