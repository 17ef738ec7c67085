// Shared set-up of the effect tests: a texture host that makes small textures in memory (a
// 1536 x 768 one for the interface sheets) and remembers what it read, a presentation whose nodes
// remember the texture and quad they show and which sounds were played, and a fixture that runs
// every test on a world of its own with the cache installed and every sprite preloaded. Interface
// sheets are 768 x 384 pixels here (textures made without a GL context stop at 1024).
#pragma once

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "game/objects/display_node.h"
#include "game/objects/object_classes.h"
#include "game/objects/object_factory.h"
#include "game/objects/object_update.h"
#include "game/objects/stage_view.h"
#include "game/objects/stage_world.h"
#include "game/shots/effect_install.h"
#include "game/shots/effect_texture_cache.h"

inline RRef<RTexture> memoryTexture(std::uint16_t w, std::uint16_t h) {
    RRef<RTexture> t = makeRef<RTexture>();
    t->createPixels(w, h);
    return t;
}

class MemoryTextureHost final : public LEffectTextureHost {
public:
    std::int32_t language = 0;
    bool online = false;
    std::vector<std::u16string> loaded;
    std::vector<std::u16string> missing;  // paths that fail to load
    RRef<RTexture> white = memoryTexture(8, 8);

    std::int32_t currentLanguage() const override { return language; }
    bool networked() const override { return online; }
    RRef<RTexture> loadFile(std::u16string_view path) override {
        loaded.emplace_back(path);
        for (const std::u16string& m : missing)
            if (m == path) return nullptr;
        const bool sheet = path.find(u"/ui/") != std::u16string_view::npos;
        return sheet ? memoryTexture(768, 384) : memoryTexture(32, 16);
    }
    RRef<RTexture> whiteTexture() override { return white; }
};

struct ShownSprite {
    const RTexture* texture = nullptr;
    float width = 0, height = 0, originY = 0;
    int quads = 0;
    std::uint32_t blendMode = 0, drawMode = 0;  // as the last move gave them
};

// A node that remembers the last sprite, blend mode and draw mode it was given.
class RecordingNode final : public LDisplayNode {
public:
    explicit RecordingNode(ShownSprite& shown) : shown_(shown) {}
    void setTransform(const LVec3&, const LVec3&, const LVec3&) override {}
    void setPosition(const LVec3&) override {}
    void setVisible(bool) override {}
    void setBlend(std::uint32_t mode, const LColour&) override { shown_.blendMode = mode; }
    void setColourMode(std::uint32_t) override {}
    void setDrawMode(std::uint32_t mode) override { shown_.drawMode = mode; }
    void showPlayerImage(const LAnimePlayer&) override {}
    void copyImageOf(const LDisplayNode&) override {}
    void showRoundShadow() override {}
    void showSprite(const RRef<RTexture>& texture, float w, float h, float, float oy) override {
        shown_ = {texture.get(), w, h, oy, 0, shown_.blendMode, shown_.drawMode};
    }
    void showQuads(const RRef<RTexture>& texture, const LVec3 (*)[4], int count) override {
        shown_ = {texture.get(), 0, 0, 0, count, shown_.blendMode, shown_.drawMode};
    }

private:
    ShownSprite& shown_;
};

// Nodes by creation order and the sounds played and stopped.
class RecordingPresentation final : public LNoPresentation {
public:
    std::vector<std::unique_ptr<ShownSprite>> nodes;
    std::vector<int> played, stopped;

    std::unique_ptr<LDisplayNode> createMeshNode() override {
        nodes.push_back(std::make_unique<ShownSprite>());
        return std::make_unique<RecordingNode>(*nodes.back());
    }
    void playSoundEffect(int id) override { played.push_back(id); }
    void stopSoundEffect(int id) override { stopped.push_back(id); }
};

class LocalStage : public LEmptyStageView {
public:
    ObjectHandle local = 0;
    int localPlayerSlot() const override { return 0; }
    ObjectHandle playerSlotCharacter(int slot) const override { return slot == 0 ? local : 0; }
};

class EffectTest : public ::testing::Test {
protected:
    void SetUp() override {
        world.setView(&stage);
        setObjectPresentation(&presentation);
        setEffectTextureService(&cache);
        for (std::uint32_t id = 1; id <= kLastEffectSpriteId; ++id)
            cache.preloadEffectTexture(id, false);
        ASSERT_TRUE(installEffects(world));
    }
    void TearDown() override {
        world.release();
        setEffectTextureService(nullptr);
        setObjectPresentation(nullptr);
    }

    // The effect behind a handle, or null once it is gone.
    static LEffect* effect(ObjectHandle h) {
        LObject* o = lookupObject(h);
        return o && o->isKindOf(ObjectKind::Effect) ? static_cast<LEffect*>(o) : nullptr;
    }
    // The id of the cached texture t (0 when it is none of them).
    std::uint32_t textureId(const RTexture* t) {
        for (std::uint32_t id = 1; id < kEffectTextureIdCount; ++id)
            if (t && cache.getEffectTexture(id, false, kTextureLanguageEnglish).get() == t)
                return id;
        return 0;
    }
    static int liveObjects() { return stageWorld().objects.liveCount; }
    // Live effects with that update callback (all effects for null).
    static std::vector<LEffect*> effects(EffectUpdate update = nullptr) {
        std::vector<LEffect*> out;
        for (LObject* o = stageWorld().objects.head; o; o = o->next)
            if (!o->dead && o->isKindOf(ObjectKind::Effect) &&
                (!update || static_cast<LEffect*>(o)->update == update))
                out.push_back(static_cast<LEffect*>(o));
        return out;
    }
    static void steps(int n) {
        for (int i = 0; i < n; ++i) updateAllObjects();
    }

    LStageWorld world;
    MemoryTextureHost host;
    LEffectTextureCache cache{host};
    RecordingPresentation presentation;
    LocalStage stage;
};
