/*
 * Turns a parsed rson document into the entries of a model data container and maps blend-mode
 * names to indices and back. Control runs from the block through the document check to one reader
 * per list: materials, textures, optional bones, then nodes. Each reader adds its entry to the
 * container first and then fills it in, and the first one to fail ends the whole parse. A node's
 * vertex arrays are measured against its vertex count before a vertex is read, because the streams
 * that walk them do no bounds checks of their own.
 */
#include "engine/scene/exchange_model.h"

#include <algorithm>
#include <iterator>
#include <string>

#include "engine/core/files/memfs_image.h"
#include "engine/core/rson/rson_value.h"
#include "engine/core/text/text_encoding.h"
#include "engine/graphics/material.h"
#include "engine/graphics/texture.h"
#include "engine/scene/model_data.h"

namespace {

// Indexed by blend-mode index; "ALPHA_MASK" is the other name of index 8.
constexpr const char16_t* kBlendModeNames[] = {
    u"NONE",
    u"ALPHA",
    u"ADD",
    u"SUB",
    u"MUL",
    u"INVERT",
    u"SCREEN",
    u"XOR",
    u"ATEST",
    u"ATEST_ALPHA",
    u"ATEST_ADD",
    u"ATEST_SUB",
    u"ATEST_MUL",
    u"ATEST_INVERT",
    u"ATEST_SCREEN",
    u"ATEST_XOR",
    u"DEPTH",
    u"DEPTH_ALPHA",
    u"DEPTH_ADD",
    u"DEPTH_SUB",
    u"DEPTH_MUL",
    u"DEPTH_INVERT",
    u"DEPTH_SCREEN",
    u"DEPTH_XOR",
    u"ATEST_DEPTH",
    u"ATEST_DEPTH_ALPHA",
    u"ATEST_DEPTH_ADD",
    u"ATEST_DEPTH_SUB",
    u"ATEST_DEPTH_MUL",
    u"ATEST_DEPTH_INVERT",
    u"ATEST_DEPTH_SCREEN",
    u"ATEST_DEPTH_XOR",
};
// The order follows a pattern: the eight basic modes take 0 to 7, ATEST adds 8 and DEPTH adds 16,
// so "ATEST_DEPTH_MUL" is 16 + 8 + 4 = 28. A name moved in the table changes the index stored in
// nodes.
constexpr int kNamedBlendModes = 32;
static_assert(std::size(kBlendModeNames) == kNamedBlendModes);

constexpr std::u16string_view kExchangeModelFileType = u"nqlib/exchange-3d-model";
constexpr int kVersion = 100;

// A required value: neither null nor false.
bool present(const RsonValue& value) {
    // Zero and an empty string count as present, which lets readMaterial accept an empty name and
    // replace it.
    return !value.isNull() && !(value.kind() == RSON_BOOL && !value.toBool());
}

// Anything that is not an array counts as empty, so optional lists need no separate test before
// their loops.
std::uint32_t sizeOf(const RsonValue& value) {
    return value.isArray() ? value.arraySize() : 0;
}

// Elements 0..3 of an array as floats; missing ones 0.
std::array<float, 4> readColour(const RsonValue& value) {
    std::array<float, 4> colour{};
    for (std::uint32_t i = 0; i < 4; ++i) colour[i] = value.element(i).toFloat();
    return colour;
}

bool readMaterial(RModelData& model, const RsonValue& table, std::uint32_t position) {
    const RsonValue nameValue = table.member(u"name");
    if (!present(nameValue)) return false;
    std::u16string name = nameValue.toString();
    // An empty name is replaced by one made from the entry's place in the list: the third material
    // becomes "nq_def_matreial_2".
    if (name.empty()) name = utf8ToWide("nq_def_matreial_" + std::to_string(position));
    RModelMaterial* material = model.material(model.addMaterial(name));
    if (!material) return false;
    const RsonValue ids = table.member(u"textureId");
    // A material entry has eight texture slots; further ids are dropped.
    material->textureCount = std::min<std::uint32_t>(sizeOf(ids), 8);
    for (std::uint32_t i = 0; i < material->textureCount; ++i) {
        material->textureIndices[i] = ids.elementAt(i).toInt();
    }
    material->ambient = readColour(table.member(u"ambient"));
    material->diffuse = readColour(table.member(u"diffuse"));
    material->specular = readColour(table.member(u"specular"));
    material->emission = readColour(table.member(u"emissive"));
    // A colour of three elements reads its alpha as 0, so 0 is taken as opaque: [0.5, 0.5, 0.5]
    // ends as (0.5, 0.5, 0.5, 1). An alpha written as 0 is changed too. Specular and emission keep
    // their 0.
    if (material->ambient[3] == 0.0f) material->ambient[3] = 1.0f;
    if (material->diffuse[3] == 0.0f) material->diffuse[3] = 1.0f;
    material->power = table.member(u"shininess").toFloat();
    return true;
}

bool readBone(RModelData& model, const RsonValue& table) {
    const RsonValue name = table.member(u"boneName");
    if (!present(name)) return false;
    RModelBone* bone = model.bone(model.addBone(name.toString()));
    if (!bone) return false;
    const RsonValue base = table.member(u"matBase");
    for (std::uint32_t j = 0; j < 16; ++j) bone->base.m[j] = base.element(j).toFloat();
    // The inverse is computed from the matrix just read; the document's own data supplies only the
    // base.
    bone->inverse.invert(bone->base);
    return true;
}

// A flat number array read in vertex order, with its running position.
struct Stream {
    // Each stream keeps its own position, so arrays with different numbers of elements per vertex
    // advance side by side. The take methods do not compare next with the array's size;
    // checkStreams must have passed first.
    RsonValue array;
    std::uint32_t next = 0;
    float takeFloat() { return array.elementAt(next++).toFloat(); }
    std::int32_t takeInt() { return array.elementAt(next++).toInt(); }
};

// The node's vertex arrays, refused when one is shorter than the vertex count needs.
struct NodeStreams {
    Stream position, normal;
    std::array<Stream, kModelStreamSets> colors, texCoords, weights, boneIds;
};

// Counts whole vertices by division, so no product can overflow: 10 numbers at 3 per vertex make 3
// vertices, enough for a count of 3 but not 4. A longer array passes and its tail is left unread.
bool longEnough(const RsonValue& array, std::uint32_t perVertex, std::uint32_t vertices) {
    return sizeOf(array) / perVertex >= vertices;
}

// Looks only at the streams that the node's flags and set counts announce, so those must be set
// before the call. It tests the same streams that readVertex takes from.
bool checkStreams(const RModelNodeEntry& node, const NodeStreams& s, std::uint32_t v) {
    if (!longEnough(s.position.array, 3, v)) return false;
    if (node.hasNormals && !longEnough(s.normal.array, 3, v)) return false;
    for (std::uint32_t k = 0; k < node.colorSetCount; ++k)
        if (!longEnough(s.colors[k].array, 4, v)) return false;
    for (std::uint32_t k = 0; k < node.texCoordSetCount; ++k)
        if (!longEnough(s.texCoords[k].array, 2, v)) return false;
    for (std::uint32_t k = 0; k < node.boneWeightCount; ++k)
        if (!longEnough(s.weights[k].array, 1, v) || !longEnough(s.boneIds[k].array, 1, v))
            return false;
    return true;
}

void readVertex(RModelNodeEntry& node, NodeStreams& s) {
    // The take calls sit inside braces, where C++ evaluates left to right, so x, y and z come off
    // the stream in order. Plain function arguments would not guarantee that.
    node.positions.push_back(
        {s.position.takeFloat(), s.position.takeFloat(), s.position.takeFloat()});
    if (node.hasNormals)
        node.normals.push_back({s.normal.takeFloat(), s.normal.takeFloat(), s.normal.takeFloat()});
    for (std::uint32_t k = 0; k < node.colorSetCount; ++k) {
        Stream& c = s.colors[k];
        node.colorSets[k].push_back({c.takeFloat(), c.takeFloat(), c.takeFloat(), c.takeFloat()});
    }
    for (std::uint32_t k = 0; k < node.texCoordSetCount; ++k) {
        Stream& t = s.texCoords[k];
        node.texCoordSets[k].push_back({t.takeFloat(), t.takeFloat()});
    }
    for (std::uint32_t k = 0; k < node.boneWeightCount; ++k) {
        node.boneWeights[k].push_back(s.weights[k].takeFloat());
    }
    for (std::uint32_t k = 0; k < node.boneWeightCount; ++k) {
        node.boneIndices[k].push_back(std::uint16_t(s.boneIds[k].takeInt()));
    }
}

// The first `count` (at most 8) sets of an array of sets.
std::uint32_t readSets(const RsonValue& sets, std::array<Stream, kModelStreamSets>& streams) {
    // Sets beyond the limit are dropped, and a missing member gives 0 sets, which is no error.
    const std::uint32_t count = std::min(sizeOf(sets), kModelStreamSets);
    for (std::uint32_t k = 0; k < count; ++k) streams[k].array = sets.elementAt(k);
    return count;
}

bool readVertices(RModelNodeEntry& node, const RsonValue& table, std::int32_t vertexCount) {
    NodeStreams s;
    s.position.array = table.member(u"position");
    s.normal.array = table.member(u"normal");
    node.colorSetCount = readSets(table.member(u"colorSet"), s.colors);
    node.texCoordSetCount = readSets(table.member(u"texCoordSet"), s.texCoords);
    const std::uint32_t weightSets = readSets(table.member(u"weightSet"), s.weights);
    const std::uint32_t boneIdSets = readSets(table.member(u"boneIdSet"), s.boneIds);
    // Weights without bone ids to go with them are ignored.
    node.boneWeightCount = std::min(weightSets, boneIdSets);
    node.hasBones = node.boneWeightCount > 0;
    node.hasNormals = sizeOf(s.normal.array) > 0;
    if (sizeOf(s.position.array) == 0) return true;  // no streams, whatever the count says
    // Counts that disagree with the arrays, or more vertices than 16-bit indices reach, are
    // refused rather than read past.
    if (vertexCount < 0 || std::size_t(vertexCount) > kModelMaxVertices) return false;
    const auto v = std::uint32_t(vertexCount);
    // All the arrays are checked before the first vertex is appended, so a refused node is not
    // left with some of its vertices.
    if (!checkStreams(node, s, v)) return false;
    for (std::uint32_t i = 0; i < v; ++i) readVertex(node, s);
    return true;
}

bool readNode(RModelData& model, const RsonValue& table) {
    const RsonValue info = table.member(u"info");
    if (!present(info)) return false;
    const RsonValue name = info.member(u"name");
    if (!present(name)) return false;
    // The node joins the model before its vertices are checked, so a node refused below remains in
    // the container.
    RModelNodeEntry* node = model.node(model.addNode(name.toString()));
    if (!node) return false;
    node->materialIndex = info.member(u"materialId").toInt();
    node->alpha = info.member(u"alpha").toFloat();
    // An unknown blend-mode name does not fail the node; it becomes index 0, the same as "NONE".
    node->blendMode = std::uint32_t(parseBlendModeName(info.member(u"blendMode").toString()));
    if (!readVertices(*node, table, info.member(u"vertexCount").toInt())) return false;
    const RsonValue indices = table.member(u"index");
    const std::uint32_t count = sizeOf(indices);
    node->indices.reserve(count);
    for (std::uint32_t i = 0; i < count; ++i) {
        node->indices.push_back(std::uint16_t(indices.elementAt(i).toInt()));
    }
    return true;
}

// Calls read with each element and its position, stopping at the first false. An empty array
// succeeds. The caller must already know that the value is an array, since arraySize is called
// without a test.
template <class Read>
bool readEach(const RsonValue& array, Read read) {
    const std::uint32_t count = array.arraySize();
    for (std::uint32_t i = 0; i < count; ++i) {
        if (!read(array.elementAt(i), i)) return false;
    }
    return true;
}

}  // namespace

int parseBlendModeName(std::u16string_view name) {
    // The table holds "ATEST" at index 8, so this alias needs its own test; blendModeName(8) gives
    // back "ATEST", not the alias. Matching is exact, including case.
    if (name == u"ALPHA_MASK") return 8;
    for (int i = 0; i < kNamedBlendModes; ++i) {
        if (name == kBlendModeNames[i]) return i;
    }
    return 0;
}

const char16_t* blendModeName(int index) {
    return index >= 0 && index < kNamedBlendModes ? kBlendModeNames[index] : nullptr;
}

bool parseExchangeModel(RModelData& model, const RsonValue& document) {
    // Clearing comes before the type check, so even a document of the wrong type empties the
    // model.
    model.clear();
    if (document.member(u"@fileType").toString() != kExchangeModelFileType ||
        document.member(u"@version").toInt() != kVersion) {
        return false;
    }
    const RsonValue materials = document.member(u"material");
    const RsonValue textures = document.member(u"texture");
    const RsonValue nodes = document.member(u"node");
    // The three lists are required; a document without them is no model.
    if (!materials.isArray() || !textures.isArray() || !nodes.isArray()) return false;
    if (!readEach(materials,
                  [&](const RsonValue& m, std::uint32_t i) { return readMaterial(model, m, i); })) {
        return false;
    }
    if (!readEach(textures, [&](const RsonValue& t, std::uint32_t) {
            const RsonValue path = t.member(u"filePath");
            // Only the path is recorded, with null passed for the texture itself; a negative index
            // means the entry could not be added.
            return present(path) && model.addTexture(path.toString(), nullptr) >= 0;
        })) {
        return false;
    }
    // Bones are optional: without an array the step is skipped, but once there is one, each bone
    // in it must read successfully.
    const RsonValue bones = document.member(u"bone");
    if (bones.isArray() &&
        !readEach(bones, [&](const RsonValue& b, std::uint32_t) { return readBone(model, b); })) {
        return false;
    }
    return readEach(nodes, [&](const RsonValue& n, std::uint32_t) { return readNode(model, n); });
}

bool readExchangeModel(const RRef<RMemBlock>& block, RModelData& model) {
    // A null block returns before anything is cleared, so the model keeps its earlier contents.
    if (!block) return false;
    return parseExchangeModel(model, rsonLoad(block));
}

std::array<float, 2> readFloatPair(const RsonValue& value, std::array<float, 2> fallback) {
    // The fallback is used whole, never mixed: [2] with the fallback (1, 1) gives (1, 1), not (2,
    // 1).
    if (!value.isArray() || value.arraySize() < 2) return fallback;
    return {value.elementAt(0).toFloat(), value.elementAt(1).toFloat()};
}
