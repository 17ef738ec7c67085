/*
 * Converts a model description into a document tree, from the leaves up: number lists become
 * arrays, these go into material, bone and node tables, and the tables are collected under the
 * root. Values are copied as given, with no check of one against another, so a description may be
 * inconsistent on purpose or by mistake. Materials are referred to by number, so list order is
 * kept.
 */
#include "tools/content/exchange_model_writer.h"

namespace {

PackValue floats(const std::vector<float>& values) {
    PackValue array = PackValue::array();
    for (float v : values) array.add(PackValue::ofFloat(v));
    return array;
}

PackValue ints(const std::vector<std::int32_t>& values) {
    PackValue array = PackValue::array();
    for (std::int32_t v : values) array.add(PackValue::ofInt(v));
    return array;
}

// Writes a list of streams as an array of arrays, with floats or ints as the converter. An empty
// outer list leaves the key out, but an empty stream inside a filled list still appears as an
// empty array.
template <class T, class Convert>
void setSets(PackValue& table, const char16_t* key, const std::vector<std::vector<T>>& sets,
             Convert convert) {
    if (sets.empty()) return;
    PackValue array = PackValue::array();
    for (const auto& set : sets) array.add(convert(set));
    table.set(key, std::move(array));
}

// Name and shininess are written in every case; only the lists can be missing.
PackValue material(const ExchangeMaterialSpec& m) {
    PackValue table = PackValue::table();
    table.set(u"name", PackValue::ofString(m.name));
    if (!m.textureIds.empty()) table.set(u"textureId", ints(m.textureIds));
    if (!m.ambient.empty()) table.set(u"ambient", floats(m.ambient));
    if (!m.diffuse.empty()) table.set(u"diffuse", floats(m.diffuse));
    if (!m.specular.empty()) table.set(u"specular", floats(m.specular));
    if (!m.emissive.empty()) table.set(u"emissive", floats(m.emissive));
    table.set(u"shininess", PackValue::ofFloat(m.shininess));
    return table;
}

PackValue bone(const ExchangeBoneSpec& b) {
    PackValue table = PackValue::table();
    table.set(u"boneName", PackValue::ofString(b.name));
    // The matrix is copied to a vector because floats takes one. All 16 values are written, also
    // for the default identity.
    table.set(u"matBase", floats(std::vector<float>(b.base.begin(), b.base.end())));
    return table;
}

PackValue node(const ExchangeNodeSpec& n) {
    PackValue info = PackValue::table();
    info.set(u"name", PackValue::ofString(n.name));
    // Taken from the description, not counted from the position stream, so the caller must keep
    // the two in step.
    info.set(u"vertexCount", PackValue::ofInt(n.vertexCount));
    info.set(u"materialId", PackValue::ofInt(n.materialId));
    info.set(u"alpha", PackValue::ofFloat(n.alpha));
    info.set(u"blendMode", PackValue::ofString(n.blendMode));
    // The single values sit in the "info" table, while the streams stand beside it under their own
    // keys.
    PackValue table = PackValue::table();
    table.set(u"info", std::move(info));
    if (!n.position.empty()) table.set(u"position", floats(n.position));
    if (!n.normal.empty()) table.set(u"normal", floats(n.normal));
    setSets(table, u"colorSet", n.colorSets, floats);
    setSets(table, u"texCoordSet", n.texCoordSets, floats);
    setSets(table, u"weightSet", n.weightSets, floats);
    setSets(table, u"boneIdSet", n.boneIdSets, ints);
    if (!n.index.empty()) table.set(u"index", ints(n.index));
    return table;
}

}  // namespace

PackValue exchangeModelDocument(const ExchangeModelSpec& spec) {
    PackValue root = PackValue::table();
    root.set(u"@fileType", PackValue::ofString(spec.fileType));
    root.set(u"@version", PackValue::ofInt(spec.version));
    // Unlike a node's streams, the material, texture and node lists are written even when empty,
    // so these three keys are present in every document.
    PackValue materials = PackValue::array();
    for (const auto& m : spec.materials) materials.add(material(m));
    root.set(u"material", std::move(materials));
    PackValue textures = PackValue::array();
    for (const auto& path : spec.textures) {
        PackValue t = PackValue::table();
        t.set(u"filePath", PackValue::ofString(path));
        textures.add(std::move(t));
    }
    root.set(u"texture", std::move(textures));
    // No value leaves the key out, whereas a present but empty list writes an empty "bone" array.
    if (spec.bones) {
        PackValue bones = PackValue::array();
        for (const auto& b : *spec.bones) bones.add(bone(b));
        root.set(u"bone", std::move(bones));
    }
    PackValue nodes = PackValue::array();
    for (const auto& n : spec.nodes) nodes.add(node(n));
    root.set(u"node", std::move(nodes));
    return root;
}
