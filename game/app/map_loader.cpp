/*
 * Reads a map file asynchronously and builds its scene once the read is done. load() opens the
 * file, allocates the buffer and queues the read; poll() must then be called until it returns
 * true, since it is what runs build(). The buffer has to outlive the read, so it is dropped only
 * after the request is closed. The begin and end hooks run in pairs around each read.
 */
#include "game/app/map_loader.h"

#include <algorithm>

#include "engine/core/files/file_loader.h"
#include "engine/core/memory/heap.h"
#include "engine/core/rson/rson_text_parser.h"
#include "engine/core/text/path_utils.h"
#include "engine/graphics/texture.h"
#include "engine/scene/mesh_node.h"
#include "engine/scene/particle_emitter_node.h"
#include "engine/scene/scene_loader.h"
#include "engine/scene/scene_node.h"

namespace {
constexpr std::uint32_t kMapReadMode = fileMode(FILE_LOCATION_SAVE_OR_DATA, FILE_ACCESS_READ);

void setFilter(const RRef<RTexture>& texture, std::uint8_t filter) {
    if (texture) texture->setFilter(filter);
}
}  // namespace

void setTreeTextureFilter(RNode& node, std::uint8_t filter) {
    if (node.type() == RNodeType::Mesh) {
        const auto& mesh = static_cast<const RMeshNode&>(node);
        for (int slot = 0; slot < 3; ++slot) setFilter(mesh.texture(slot), filter);
    }
    // The cast takes a counted reference, so the plain node is wrapped in one for the call.
    RRef<RNode> self(&node);
    if (RRef<RParticleEmitterNode> emitter = castToParticleEmitterNode(self))
        setFilter(emitter->texture(), filter);
    for (RNode* child = node.firstChildNode(); child; child = child->nextSiblingNode())
        setTreeTextureFilter(*child, filter);
}

LMapLoader::~LMapLoader() {
    // The owner of the hooks may be gone already.
    beginLoad_ = nullptr;
    endLoad_ = nullptr;
    unload();
}

void LMapLoader::setLoadHooks(std::function<void()> begin, std::function<void()> end) {
    beginLoad_ = std::move(begin);
    endLoad_ = std::move(end);
}

void LMapLoader::loadSettings(std::u16string_view path) {
    if (!fileExists(path, kMapReadMode)) return;
    const RRef<RMemBlock> block = loadFile(HEAP_MAIN, 4, kMapReadMode, nullptr, nullptr, path);
    if (!block) return;
    const RsonValue document = rsonParseTextBlock(block.get(), kRsonDetectEncoding);
    const RsonValue value = document.member(u"forceTextureFilter");
    // Values are held to 0..2: 7 becomes 2, which keeps the textures' own filters, and -1 becomes
    // 0.
    forcedFilter_ = std::uint8_t(std::clamp(value.toInt(), 0, int(kKeepFilters)));
}

void LMapLoader::load(std::u16string_view path) {
    unload();
    packed_ = pathExtensionLower(path) == u".rscn";
    if (!request_.open(path, kMapReadMode)) return;
    // Asks for at least one byte, so an empty file does not request a block of size 0.
    buffer_ = RMemBlock_heap::create(std::max<std::uint32_t>(request_.size(), 1), 32, HEAP_DEVICE);
    if (!buffer_) {
        request_.close();
        return;
    }
    request_.readAsync(buffer_->data(), request_.size(), 0, FILE_ORIGIN_BEGIN);
    // Runs only once the read is queued; a failed open or allocation returns earlier and calls
    // neither hook.
    if (beginLoad_) beginLoad_();
}

bool LMapLoader::poll() {
    if (!request_.isOpen()) return true;
    const FileRequestState state = request_.state();
    if (state != FileRequestState::Done && state != FileRequestState::Failed) return false;
    // The size is taken while the request is still open, because build() needs it after the close.
    const std::size_t size = request_.size();
    request_.close();
    // A failed read builds no map, yet the buffer is still dropped and the end hook still runs.
    if (state == FileRequestState::Done) build(size);
    buffer_ = nullptr;
    if (endLoad_) endLoad_();
    return true;
}

void LMapLoader::build(std::size_t size) {
    // An empty node is the map unless a packed scene loads and replaces it.
    mapNode_ = makeRef<RNode>();
    if (packed_) {
        RModelLoadSettings settings;
        settings.image = buffer_->makeSubBlock(0, size);
        if (RRef<RSceneNode> scene = loadScene(u"/index.rxscene", settings)) {
            scene->restart();
            mapNode_ = scene;
        }
    }
    if (!mapNode_) return;
    if (root_) root_->addChild(mapNode_);
    // Runs after the scene is in place, since only then are its textures in the tree.
    if (forcedFilter_ < kKeepFilters) setTreeTextureFilter(*mapNode_, forcedFilter_);
}

void LMapLoader::unload() {
    if (request_.isOpen()) {
        request_.close();  // waits for the read in flight
        // Balances the begin hook of a read that poll() will now never finish.
        if (endLoad_) endLoad_();
    }
    buffer_ = nullptr;
    if (!mapNode_) return;
    if (RRef<RNode> parent = mapNode_->parent()) parent->removeChild(mapNode_);
    mapNode_->removeAllChildren();
    mapNode_ = nullptr;
}
