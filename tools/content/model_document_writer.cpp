/*
 * Builds the tree for a model: a list of texture tables and a list of mesh tables, in the order
 * the spec gives them. Mesh indices and vertices become binary values through one helper that
 * compresses them when the mesh asks. Counts and texture ids are written as given, without being
 * checked against the data.
 */
#include "tools/content/model_document_writer.h"

#include "tools/content/byte_writer.h"
#include "tools/content/memfs_writer.h"

std::vector<std::uint8_t> floatBytes(const std::vector<float>& values) {
    std::vector<std::uint8_t> out;
    for (float v : values) content::appendFloat(out, v);
    return out;
}

namespace {

// Takes bytes by value so that an uncompressed block can be moved into the tree; the const
// vertices are copied by the call, the local indices are moved.
PackValue block(std::vector<std::uint8_t> bytes, bool compress) {
    return PackValue::ofBinary(compress ? rzCompressBytes(bytes) : std::move(bytes));
}

PackValue mesh(const ModelMeshSpec& m) {
    PackValue info = PackValue::table();
    info.set(u"indexCount", PackValue::ofInt(m.indexCount));
    info.set(u"vertexCount", PackValue::ofInt(m.vertexCount));
    PackValue shader = PackValue::table();
    shader.set(u"shaderName", PackValue::ofString(m.shaderName));
    PackValue textures = PackValue::array();
    for (std::int32_t id : m.textureIds) {
        PackValue t = PackValue::table();
        t.set(u"id", PackValue::ofInt(id));
        textures.add(std::move(t));
    }
    std::vector<std::uint8_t> indices;
    // Low byte first whatever the host's order: index 0x0102 becomes 02 01.
    for (std::uint16_t i : m.indices) {
        indices.push_back(std::uint8_t(i));
        indices.push_back(std::uint8_t(i >> 8));
    }
    PackValue table = PackValue::table();
    table.set(u"info", std::move(info));
    table.set(u"shader", std::move(shader));
    table.set(u"texture", std::move(textures));
    table.set(u"index", block(std::move(indices), m.compress));
    table.set(u"vertex", block(m.vertices, m.compress));
    return table;
}

}  // namespace

PackValue modelDocument(const ModelDocumentSpec& spec) {
    PackValue textures = PackValue::array();
    for (const auto& t : spec.textures) {
        PackValue table = PackValue::table();
        // Without a path the key is absent, not empty.
        if (t.filePath) table.set(u"filePath", PackValue::ofString(*t.filePath));
        table.set(u"filter", PackValue::ofString(t.filter));
        table.set(u"wrap", PackValue::ofString(t.wrap));
        textures.add(std::move(table));
    }
    PackValue meshes = PackValue::array();
    for (const auto& m : spec.meshes) meshes.add(mesh(m));
    PackValue root = PackValue::table();
    root.set(u"texture", std::move(textures));
    root.set(u"node", std::move(meshes));
    return root;
}
