// The model document (".rmdl"): its texture list and its meshes, stored in the vertex layout of
// a named shader.
#include <algorithm>
#include <cstring>

#include "engine/core/codec/compressed_block.h"
#include "engine/core/rson/rson_value.h"
#include "engine/core/text/path_utils.h"
#include "engine/core/text/string_format.h"
#include "engine/graphics/material.h"
#include "engine/graphics/render_context.h"
#include "engine/graphics/shader_library.h"
#include "engine/graphics/texture_loader.h"
#include "engine/graphics/texture_server.h"
#include "engine/graphics/vertex_format.h"
#include "engine/scene/mesh_node.h"
#include "engine/scene/model_data.h"
#include "engine/scene/model_loader.h"

namespace {

// Names other than NEAREST, an absent member's text included, mean linear; the numbers are those
// of RModelTexture::filter.
std::uint8_t filterOf(const std::u16string& name) {
    return name == u"NEAREST" ? 0 : 1;
}

// Unknown names fall back to 0, repeat, with the same numbering as RModelTexture::wrap.
std::uint8_t wrapOf(const std::u16string& name) {
    if (name == u"CLAMP") return 1;
    if (name == u"MIRROR") return 2;
    return 0;
}

// Null when there is no render context, so callers must accept a null texture.
RRef<RTexture> blackTexture() {
    RRenderContext* context = RRenderContext::instance();
    return context ? context->blackTexture() : nullptr;
}

// Loads one element of the texture list, asking the texture server first so that a path already
// registered is not loaded twice. The result is null when the load fails, and loadTextureList
// stores that null as it is.
RRef<RTexture> loadListedTexture(const RsonValue& element, const RModelLoadSettings& settings,
                                 std::u16string_view baseFolder) {
    std::u16string path = element.member(u"filePath").toString();
    if (path.empty()) return blackTexture();
    const std::u16string extension = pathExtensionLower(path);
    // These two extensions mark files that carry their own format; other files take the format
    // from the settings.
    const int format = extension == u".rtex" || extension == u".rtx" ? TEXTURE_FORMAT_FROM_FILE
                                                                     : settings.formatIndex;
    if (!isAbsolutePath(path)) path = joinPath(baseFolder, path, u"/");
    // The joined path is the key on the server, so two documents in different folders can both use
    // "wall.png" without sharing a texture.
    const std::string name = wideToAscii(path);
    RTextureServer* server = settings.textureServer;
    RRef<RTexture> texture = server ? server->findTexture(name) : nullptr;
    if (!texture) {
        texture = loadTexture(path, format, settings.directDecode, settings.mode, settings.image,
                              settings.body);
        if (texture && server) server->registerTexture(name, texture);
    }
    if (texture) {
        texture->setFilter(filterOf(element.member(u"filter").toString()));
        texture->setWrap(wrapOf(element.member(u"wrap").toString()));
    }
    return texture;
}

// The bytes of a binary member, at most capacity of them, uncompressed when they are an RZ
// block. An RZ block that announces more than capacity bytes, or more than its stream could
// inflate to, is refused rather than inflated.
bool blockBytes(const RsonValue& value, std::size_t capacity, std::vector<std::uint8_t>& out) {
    out.clear();
    RRef<RMemBlock> block = value.kind() == RSON_BINARY ? value.binaryBlock() : nullptr;
    if (!block) return true;  // no data: the buffers keep what they hold
    if (!isRzBlock(block.get())) {
        // Surplus raw bytes are cut off at capacity, unlike a block that announces too much, which
        // is refused.
        out.assign(block->data(), block->data() + std::min(block->size(), capacity));
        return true;
    }
    // The size stands after the first two bytes, most significant byte first: 00 01 00 00
    // announces 65536 bytes.
    const std::uint8_t* header = block->data() + 2;
    const std::size_t announced = std::size_t(header[0]) << 24 | std::size_t(header[1]) << 16 |
                                  std::size_t(header[2]) << 8 | header[3];
    constexpr std::size_t kMaxInflateRatio = 1032;  // zlib's limit
    // Tested before the resize, so a small block cannot cause a huge allocation: 100 stored bytes
    // may announce 103200 at most.
    if (announced > capacity || announced > block->size() * kMaxInflateRatio) return false;
    out.resize(announced);
    std::size_t produced = 0;
    if (!rzUncompressInto(out.data(), out.size(), block->data(), block->size(), &produced)) {
        return false;
    }
    // The stream may yield less than it announced; trimming lets callers judge by the bytes really
    // produced.
    out.resize(produced);
    return true;
}

// Indices past the last vertex would make the draw read beyond the vertex buffer.
bool copyIndices(RMesh& mesh, const std::vector<std::uint8_t>& bytes, std::uint32_t indexCount,
                 std::uint32_t vertexCount) {
    RIndexBuffer& buffer = *mesh.indexBuffer();
    buffer.lock();
    std::uint16_t* indices = buffer.array().data();
    for (std::size_t i = 0; i < std::size_t(indexCount); ++i) {
        // Indices are stored low byte first: 2C 01 becomes 300. The caller has made sure that
        // bytes holds two for each index, so no bound is tested here.
        indices[i] = std::uint16_t(bytes[2 * i] | bytes[2 * i + 1] << 8);
    }
    buffer.unlock();
    buffer.array().setUsed(indexCount);
    // The test runs over the values just copied. A failure leaves the mesh filled, but the caller
    // then drops it. With no indices the result is true.
    return std::all_of(indices, indices + indexCount,
                       [vertexCount](std::uint16_t index) { return index < vertexCount; });
}

// Fills the mesh's attributes from vertices stored in layout `stored`.
bool convertVertices(RMesh& mesh, const std::vector<std::uint8_t>& bytes, int stored,
                     std::uint32_t vertexCount) {
    // A temporary buffer in the stored layout supplies the start and stride of each attribute, so
    // the bytes can be picked apart without knowing the layout here.
    RRef<RVertexBuffer> source = makeRef<RVertexBuffer>(vertexCount, stored, true);
    RVertexArray& from = source->array();
    if (!from.data()) return true;  // a layout without a format: the buffers keep what they hold
    // The smaller size bounds the copy, so neither the stored bytes nor the temporary buffer is
    // overrun.
    std::memcpy(from.data(), bytes.data(), std::min<std::size_t>(bytes.size(), from.byteSize()));
    RVertexArray& to = mesh.vertexBuffer()->array();
    // A null pointer means that the stored layout lacks the attribute. Colour and normals then get
    // a substitute below, while positions and texture coordinates are left as the mesh has them.
    if (from.pointer(SEM_POSITION)) {
        to.setPositionsStrided(reinterpret_cast<const float*>(from.pointer(SEM_POSITION)),
                               vertexCount, from.stride(SEM_POSITION));
    }
    if (from.pointer(SEM_COLOR)) {
        to.setColorsStrided(reinterpret_cast<const float*>(from.pointer(SEM_COLOR)), vertexCount,
                            from.stride(SEM_COLOR));
    } else {
        mesh.fillColor(1, 1, 1, 1, 0, 0);
    }
    if (from.pointer(SEM_TEXCOORD0)) {
        to.setTexCoords0Strided(reinterpret_cast<const float*>(from.pointer(SEM_TEXCOORD0)),
                                vertexCount, from.stride(SEM_TEXCOORD0));
    }
    if (from.pointer(SEM_NORMAL)) {
        to.setNormalsStrided(reinterpret_cast<const float*>(from.pointer(SEM_NORMAL)), vertexCount,
                             from.stride(SEM_NORMAL));
    } else {
        // By now the positions are set above and the indices were copied by buildDocumentMesh, so
        // the mesh is complete enough to derive normals from. Keep that order.
        mesh.computeNormals();
    }
    mesh.vertexBuffer()->markDirty();
    return true;
}

// Takes the stored bytes as they are when the stored and built layouts have the same id, and
// converts attribute by attribute otherwise. Ids of one family still differ here: stored 24 with
// built 2 is converted.
bool copyVertices(RMesh& mesh, const RsonValue& value, int stored, int built,
                  std::uint32_t vertexCount) {
    RVertexBuffer& buffer = *mesh.vertexBuffer();
    const VertexFormat* layout = vertexFormat(stored);
    // The most bytes the stored vertices can need, for example 24 x 100 = 2400 for a stride of 24
    // and 100 vertices. Without a known layout the size of the mesh's own buffer serves as the
    // limit.
    const std::size_t capacity =
        layout ? std::size_t(layout->stride) * vertexCount : buffer.array().byteSize();
    std::vector<std::uint8_t> bytes;
    // For a direct copy the limit is the destination's size, which is what keeps the memcpy below
    // inside the buffer.
    if (!blockBytes(value, stored == built ? buffer.array().byteSize() : capacity, bytes)) {
        return false;
    }
    if (bytes.empty()) return true;
    if (stored != built) return convertVertices(mesh, bytes, stored, vertexCount);
    buffer.lock();
    std::memcpy(buffer.array().data(), bytes.data(), bytes.size());
    buffer.unlock();
    return true;
}

// Each element names a texture by its position in the document's list. Ids outside the list and
// textures that failed to load are passed over, and anything but an array sets nothing.
void setNodeTexture(RMeshNode& node, const RsonValue& elements,
                    const std::vector<RRef<RTexture>>& textures) {
    const std::uint32_t count = elements.isArray() ? elements.arraySize() : 0;
    for (std::uint32_t i = 0; i < count; ++i) {
        const std::int32_t id = elements.elementAt(i).member(u"id").toInt();
        if (id < 0 || std::size_t(id) >= textures.size() || !textures[id]) continue;
        const RRef<RTexture>& texture = textures[id];
        node.setTexture(texture);
        // The rectangle spans the whole texture at its display size.
        node.setTextureRect(0, 0, texture->displayWidth(), texture->displayHeight());
    }
}

// Builds one mesh and hangs it under parent. Every failure returns before addChild, so a refused
// element adds no node.
bool buildDocumentMesh(RNode& parent, const RsonValue& element,
                       const std::vector<RRef<RTexture>>& textures, int shaderId) {
    const RsonValue info = element.member(u"info");
    const std::int32_t indexCount = info.member(u"indexCount").toInt();
    const std::int32_t vertexCount = info.member(u"vertexCount").toInt();
    // Negative counts, or more vertices than 16-bit indices reach, make no mesh.
    if (indexCount < 0 || vertexCount < 0 || std::size_t(vertexCount) > kModelMaxVertices) {
        return false;
    }
    // The index count is checked against the indices stored before anything is allocated.
    std::vector<std::uint8_t> indexBytes;
    // An absent index member passes blockBytes with no bytes, so the size has to be compared as
    // well. Three indices need six bytes; a count of 0 needs none.
    if (!blockBytes(element.member(u"index"), std::size_t(indexCount) * 2, indexBytes) ||
        indexBytes.size() < std::size_t(indexCount) * 2) {
        return false;
    }
    const int stored = findShaderId(element.member(u"shader").member(u"shaderName").toString());
    // A shader id from the caller overrides the document's for the built mesh, but the stored
    // bytes are still read in the document's layout. With shaderId 0 and a stored id of 35, the
    // mesh is built as 15.
    const int built = mapShaderFamily(shaderId != 0 ? shaderId : stored);
    RRef<RMesh> mesh(new RMesh());
    if (!mesh ||
        !mesh->allocateBuffers(std::uint32_t(vertexCount), std::uint32_t(indexCount), built)) {
        return false;
    }
    // Indices go first because convertVertices may compute normals from the finished mesh.
    if (!copyIndices(*mesh, indexBytes, std::uint32_t(indexCount), std::uint32_t(vertexCount)) ||
        !copyVertices(*mesh, element.member(u"vertex"), stored, built,
                      std::uint32_t(vertexCount))) {
        return false;
    }
    RRef<RMeshNode> node(new RMeshNode());
    if (!node) return false;
    node->setMesh(mesh, false);
    parent.addChild(node);
    RRenderContext* context = RRenderContext::instance();
    // A mesh built for the default shader gets no material of its own here; any other shader, or a
    // missing context, needs one made for it.
    if (!context || built != context->defaultShaderId()) {
        RRef<RMaterial> material = makeRef<RMaterial>(built);
        material->init();
        node->setMaterial(material);
    }
    setNodeTexture(*node, element.member(u"texture"), textures);
    return true;
}

}  // namespace

// Reduces a shader id to the one that stands for its group, so 63 gives 15. The results 2, 7 and
// 15 map to themselves and unlisted ids pass unchanged, so applying it twice does no harm.
int mapShaderFamily(int shaderId) {
    switch (shaderId) {
        case 2:
        case 24:
        case 44:
        case 52:
        case 71:
            return 2;
        case 7:
        case 49:
            return 7;
        case 15:
        case 35:
        case 63:
        case 82:
            return 15;
        default:
            return shaderId;
    }
}

// Returns one slot for each element, null where loading failed. The slots must not be compacted,
// since setNodeTexture uses a position in this list as the texture id.
std::vector<RRef<RTexture>> loadTextureList(const RsonValue& document,
                                            const RModelLoadSettings& settings,
                                            std::u16string_view baseFolder) {
    std::vector<RRef<RTexture>> list;
    const RsonValue textures = document.member(u"texture");
    const std::uint32_t count = textures.isArray() ? textures.arraySize() : 0;
    for (std::uint32_t i = 0; i < count; ++i) {
        list.push_back(loadListedTexture(textures.elementAt(i), settings, baseFolder));
    }
    return list;
}

// Stops at the first element that fails; nodes added before it stay under parent, so a false
// result can leave a partial model. An empty node array succeeds, while a missing one fails.
bool buildModelFromDocument(RNode& parent, const RsonValue& document,
                            const std::vector<RRef<RTexture>>& textures, int shaderId) {
    const RsonValue nodes = document.member(u"node");
    if (!nodes.isArray()) return false;
    const std::uint32_t count = nodes.arraySize();
    for (std::uint32_t i = 0; i < count; ++i) {
        if (!buildDocumentMesh(parent, nodes.elementAt(i), textures, shaderId)) return false;
    }
    return true;
}
