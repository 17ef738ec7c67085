/*
 * Turns OBJ text and then MTL text into the nodes, materials and textures of a model container.
 * parseObj acts on the keyword of each statement, while ObjPass gathers positions, texture
 * coordinates and normals in pools that the faces index. A face copies its corners into the
 * current node, and groups, material changes or a full node decide which node that is. parseObj
 * has to run first, because it leaves behind the library path and the nodes' material names that
 * parseMtl resolves before merging nodes.
 */
#include "engine/scene/obj_reader.h"

#include <array>
#include <vector>

#include "engine/core/text/path_utils.h"
#include "engine/core/text/text_encoding.h"
#include "engine/graphics/material.h"
#include "engine/graphics/texture.h"
#include "engine/scene/model_data.h"
#include "engine/scene/sjis_text_reader_local.h"

namespace {

// Corners past this count are dropped with the rest of the face's line.
constexpr int kMaxCorners = 32;
constexpr std::size_t kPoolReserve = 1024;

using Vec3 = std::array<float, 3>;

std::u16string fromSjis(const std::string& bytes) {
    std::u16string wide;
    decodeToWide(wide, bytes.data(), bytes.size(), TEXT_SHIFT_JIS);
    return wide;
}

std::u16string joinToBase(const std::u16string& base, const std::u16string& path) {
    return isAbsolutePath(path) ? path : joinPath(base, path, u"/");
}

// One face corner: 1-based indices into the pools, 0 for none.
struct Corner {
    std::uint32_t position = 0, texCoord = 0, normal = 0;
};

// The pools and the current node of one OBJ pass.
struct ObjPass {
    ObjPass(RModelData& model, ObjTokenizer& tokens, std::uint32_t options)
        : model(model), tokens(tokens), options(options) {}
    RModelData& model;
    ObjTokenizer& tokens;
    std::uint32_t options;
    std::vector<Vec3> positions, texCoords, normals;
    // Kept as an index, and node() looks it up at each use, so no pointer has to last across
    // addNode.
    std::int32_t current = 0;
    // Shared by parseObj's loop and the face readers: reading a face overwrites the keyword that
    // parseObj was looking at.
    ObjToken token;

    RModelNodeEntry& node() { return *model.node(current); }
    bool readIndex(std::uint32_t poolSize, std::uint32_t& index);
    bool readCorner(Corner& corner);
    void readFace();
    void addVertex(RModelNodeEntry& target, const Corner& corner);
    void startGroup(const std::string& name);
    void useMaterial(const std::string& name);
};

// An integer token within 1..poolSize; anything else is left unread and ends the face.
bool ObjPass::readIndex(std::uint32_t poolSize, std::uint32_t& index) {
    tokens.next(token);
    if (token.kind != OBJ_TOKEN_INTEGER) {
        // Put back so that a line end stays visible to skipLine, which must know that the line is
        // already over.
        tokens.pushBack(token);
        return false;
    }
    const std::int32_t value = token.integer();
    // With 8 entries read so far, 1 to 8 pass, while 0, -1 and 9 end the face. Zero has to fail
    // because Corner uses it for none. The rejected integer is consumed, which does no harm as
    // readFace skips the rest of the line.
    if (value < 1 || std::uint32_t(value) > poolSize) return false;
    index = std::uint32_t(value);
    return true;
}

// position[/[texCoord][/normal]]
bool ObjPass::readCorner(Corner& corner) {
    if (!readIndex(std::uint32_t(positions.size()), corner.position)) return false;
    tokens.next(token);
    if (token.kind != OBJ_TOKEN_SLASH) {
        tokens.pushBack(token);
        return true;
    }
    // In "5//7" this token is the second slash, so the texture coordinate stays 0 and 7 is read as
    // the normal. In "5/2/7" it is the 2, and the slash after it is fetched below.
    tokens.next(token);
    if (token.kind == OBJ_TOKEN_INTEGER) {
        tokens.pushBack(token);
        if (!readIndex(std::uint32_t(texCoords.size()), corner.texCoord)) return false;
        tokens.next(token);
    }
    if (token.kind != OBJ_TOKEN_SLASH) {
        tokens.pushBack(token);
        return true;
    }
    return readIndex(std::uint32_t(normals.size()), corner.normal);
}

void ObjPass::addVertex(RModelNodeEntry& target, const Corner& corner) {
    // The index was checked against the pool in readIndex, and subtracting 1 turns it into an
    // array position.
    target.positions.push_back(positions[corner.position - 1]);
    // A corner without a normal still gets a zero one, and likewise a zero texture coordinate, so
    // the vertex arrays stay equally long.
    target.normals.push_back(corner.normal ? normals[corner.normal - 1] : Vec3{0, 0, 0});
    std::array<float, 2> uv{0, 0};
    if (corner.texCoord) {
        const Vec3& t = texCoords[corner.texCoord - 1];
        // Without OBJ_KEEP_V a v of 0.25 is stored as 0.75.
        uv = {t[0], (options & OBJ_KEEP_V) ? t[1] : 1.0f - t[1]};
    }
    target.texCoordSets[0].push_back(uv);
}

void ObjPass::readFace() {
    std::array<Corner, kMaxCorners> corners;
    // The first corner that cannot be read ends the face; the corners before it are kept and the
    // half-read one is not counted.
    int count = 0;
    while (count < kMaxCorners && readCorner(corners[count])) ++count;
    RModelNodeEntry* target = &node();
    // Each corner is a new vertex; a node that would pass what 16-bit indices reach goes on
    // in a new node of the same name and material.
    if (target->vertexCount() + std::size_t(count) > kModelMaxVertices) {
        const RModelNodeEntry& full = *target;
        // Name and material are copied before addNode, so nothing read later depends on the old
        // entry staying where it was.
        const std::u16string name = full.name;
        const std::string material = full.materialName;
        current = model.addNode(name);
        target = &node();
        target->materialName = material;
    }
    // Indices go on from the vertices already there: a quad added to a node of 6 vertices gets 6,
    // 7, 8 and 9. The switch of nodes above keeps them within 16 bits.
    const auto first = std::uint32_t(target->vertexCount());
    bool hasNormal = false, hasTexCoord = false;
    std::array<std::uint16_t, kMaxCorners> polygon;
    for (int i = 0; i < count; ++i) {
        addVertex(*target, corners[i]);
        polygon[i] = std::uint16_t(first + i);
        hasNormal = hasNormal || corners[i].normal != 0;
        hasTexCoord = hasTexCoord || corners[i].texCoord != 0;
    }
    appendFanIndices(*target, polygon.data(), std::size_t(count),
                     (options & OBJ_REVERSE_WINDING) != 0);
    target->hasNormals = hasNormal;
    target->texCoordSetCount = hasTexCoord ? 1 : 0;
    target->colorSetCount = 0;
    target->boneWeightCount = 0;
    // Drops what is left of the line, such as surplus corners, so the main loop does not take it
    // for statements.
    tokens.skipLine();
}

// A node without faces is renamed instead of left behind empty, so the nameless node that parseObj
// starts with becomes the first group. A group line without a name gives "group".
void ObjPass::startGroup(const std::string& name) {
    const std::u16string wide = name.empty() ? std::u16string(u"group") : fromSjis(name);
    if (!node().indices.empty()) {
        current = model.addNode(wide);
    } else {
        model.renameNode(current, wide);
    }
}

void ObjPass::useMaterial(const std::string& name) {
    // A new node is needed just when faces already use another material; naming the same one again
    // does not split the node. The new node is called after the material, not after the group.
    if (!node().indices.empty() && node().materialName != name) {
        current = model.addNode(fromSjis(name));
    }
    // The name stays in the file's own bytes, so the comparison above needs no decoding; parseMtl
    // decodes it when it looks the material up.
    node().materialName = name;
}

}  // namespace

std::u16string RObjReader::parseObj(const void* bytes, std::size_t count,
                                    std::u16string_view objPath, std::uint32_t options) {
    options_ = options;
    const std::u16string base = pathDirectory(objPath);
    ObjTokenizer tokens(static_cast<const std::uint8_t*>(bytes), count);
    ObjPass pass(target_, tokens, options);
    pass.positions.reserve(kPoolReserve);
    pass.texCoords.reserve(kPoolReserve);
    pass.normals.reserve(kPoolReserve);
    // Faces may come before any "g" or "usemtl", so a node must exist from the start for node() to
    // find.
    pass.current = target_.addNode(u"");
    ObjToken& token = pass.token;
    for (tokens.next(token); token.kind != OBJ_TOKEN_END; tokens.next(token)) {
        // Numbers, slashes and line ends left over from a statement are passed over here until the
        // next word.
        if (token.kind != OBJ_TOKEN_WORD) continue;
        const std::string& word = token.text;
        if (word == "v") {
            Vec3 p{0, 0, 0};
            tokens.readNumbers(p.data(), 3);
            if (options & OBJ_NEGATE_X) p[0] = -p[0];
            if (options & OBJ_NEGATE_Z) p[2] = -p[2];
            pass.positions.push_back(p);
        } else if (word == "vt" || word == "vn") {
            Vec3 v{0, 0, 0};
            // readNumbers works with a token of its own, so word still holds the keyword when the
            // pool is chosen below.
            tokens.readNumbers(v.data(), 3);
            (word == "vt" ? pass.texCoords : pass.normals).push_back(v);
        } else if (word == "f") {
            pass.readFace();
        } else if (word == "g") {
            pass.startGroup(tokens.restOfLine());
        } else if (word == "usemtl") {
            pass.useMaterial(tokens.restOfLine());
        } else if (word == "mtllib") {
            // A later "mtllib" replaces an earlier one, so a single library is reported. The path
            // is kept in the reader because parseMtl resolves texture paths against its folder.
            mtlPath_ = joinToBase(base, fromSjis(tokens.restOfLine()));
        }
    }
    return mtlPath_;
}

void RObjReader::parseMtl(const void* bytes, std::size_t count) {
    const std::u16string base = pathDirectory(mtlPath_);
    ObjTokenizer tokens(static_cast<const std::uint8_t*>(bytes), count);
    ObjToken token;
    RModelMaterial* material = nullptr;  // attribute lines before the first "newmtl" are ignored
    for (tokens.next(token); token.kind != OBJ_TOKEN_END; tokens.next(token)) {
        if (token.kind != OBJ_TOKEN_WORD) continue;
        const std::string& word = token.text;
        if (word == "newmtl") {
            material = target_.material(target_.addMaterial(fromSjis(tokens.restOfLine())));
        } else if (!material) {
            continue;
        } else if (word == "Ka" || word == "Kd" || word == "Ks") {
            auto& colour = word == "Ka"   ? material->ambient
                           : word == "Kd" ? material->diffuse
                                          : material->specular;
            tokens.readNumbers(colour.data(), 4);
        } else if (word == "Ns") {
            float ns = 0.0f;
            tokens.readNumbers(&ns, 1);
            // Maps 0 to 1000 onto 0 to 128: an Ns of 250 becomes 32.
            material->power = ns / 1000.0f * 128.0f;
        } else if (word == "map_Kd") {
            const std::u16string path = joinToBase(base, fromSjis(tokens.restOfLine()));
            const std::int32_t index = target_.addTexture(path, nullptr);
            // The material uses one texture, so a second "map_Kd" replaces the index of the first.
            material->textureCount = 1;
            material->textureIndices[0] = index;
        }
    }
    for (std::int32_t i = 0; i < target_.nodeCount(); ++i) {
        RModelNodeEntry& node = *target_.node(i);
        if (node.materialName.empty()) continue;
        // Both sides are decoded the same way, so equal bytes in the two files give equal names. A
        // name the library lacks leaves the node's material index as it was.
        const std::int32_t found = target_.findMaterial(fromSjis(node.materialName));
        if (found >= 0) node.materialIndex = found;
    }
    // Comes last, since nodes can be merged by material just after the loop has given them their
    // indices.
    target_.mergeNodesByMaterial();
}

void RObjReader::reset() {
    mtlPath_.clear();
    options_ = 0;
    target_.clear();
}
