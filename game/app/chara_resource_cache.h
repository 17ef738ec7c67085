// The character resource cache: 32 slots, each holding one character variant's rani animation,
// its frame boxes (".rbox") and, for the player colours, the character's voice bank. Slots are
// found by player slot (0-3) or by the key (character id 0..78, variant 0..11). Keep counters
// let an area keep characters over the next area changes; pins (raised by stage play) keep a
// slot over every area change. Beside the slots it holds the nine shared rani animations of the
// stage and the heads-up display. The application owns the one cache. Main thread only; the
// files are read on the file thread and pollLoads (once per fixed step) finishes the reads.
//
//   LCharaResourceCache cache(paths, &sound);
//   cache.loadSharedAnimations();
//   cache.load(4, 12, 2, 1, 1);   // character 12 variant 2 and its companion 13
//   while (cache.isLoading()) cache.pollLoads();
//   RRef<RRaniLoader4444> rani = cache.rani(4, 12, 2);
//   cache.releaseUnused();         // at each area set-up
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>

#include "engine/core/files/file_request.h"
#include "engine/core/memory/mem_block.h"
#include "engine/graphics/rani_loader.h"
#include "engine/graphics/rbox_loader.h"
#include "game/app/chara_cache.h"

class LGameSoundPlayer;

// A character variant's files; null when it has none.
struct LCharaResourcePaths {
    const char16_t* rani = nullptr;
    const char16_t* rbox = nullptr;
    const char16_t* voiceBank = nullptr;
};
using LCharaPathSource = std::function<LCharaResourcePaths(int charaId, int variant)>;
// The paths of the character type records (null outside their tables).
LCharaResourcePaths charaResourcePaths(int charaId, int variant);

class LCharaResourceCache final : public LCharaCache {
public:
    static constexpr int kSlotCount = 32;
    static constexpr int kCharaCount = 79;
    static constexpr int kVariantCount = 12;
    static constexpr int kPlayerSlots = 4;
    static constexpr int kKeyedIndex = 4;
    static constexpr int kSharedRaniCount = 9;

    // sound (may be null) stops a character's voices when its slot is freed.
    LCharaResourceCache(LCharaPathSource paths, LGameSoundPlayer* sound);
    ~LCharaResourceCache() override;
    LCharaResourceCache(const LCharaResourceCache&) = delete;
    LCharaResourceCache& operator=(const LCharaResourceCache&) = delete;

    // LCharaCache: the application's set-up, steps and tear-down.
    void init() override {}
    void releaseResources() override { releaseGameWorld(); }
    void release() override { releaseAll(); }

    // Called as a batch of loads starts and when it has finished (the loading indicator).
    void setLoadHooks(std::function<void()> begin, std::function<void()> end);

    // index 0-3: a player slot; 4: keyed by (charaId, variant) with keep as its keep counter.
    // type 1 reads the rani whole, 2 streams it. False, recording nothing, for arguments out of
    // range, no free slot, or a rani that cannot be opened (its companion still loads); false
    // too when the companion fails.
    bool load(int index, int charaId, int variant, int keep, int type);
    RRef<RRaniLoader4444> rani(int index, int charaId, int variant) const;
    RRef<RRboxLoader> boxes(int index, int charaId, int variant) const;
    // The character's voice bank once it has been read; null while it reads or when none.
    RRef<RMemBlock> voiceBank(int charaId) const;

    // At an area set-up: keyed entries of unpinned slots count down; keep 0 is freed.
    void releaseUnused();
    // When the game world is released: keyed entries with keep up to 4 and the player slots.
    void releaseGameWorld();
    // Tear-down: every slot; an outstanding batch is dropped without the end hook.
    void releaseAll();
    void pollLoads() override;
    bool isLoading() const { return loading_; }

    void pin(int index, int charaId, int variant);
    void unpin(int index, int charaId, int variant);
    int keep(int charaId, int variant) const;
    int slotOf(int index, int charaId, int variant) const;
    int usedSlotCount() const;

    // Rows 1-8 of the shared animation table, read whole or streaming; rows that fail stay null.
    void loadSharedAnimations() override;
    void unloadSharedAnimations() override;
    RRef<RRaniLoader8888> sharedRani32(int row) const;
    RRef<RRaniLoader4444> sharedRani16(int row) const;
    // The file of a row of the shared animation table; null for row 0 and outside the table.
    static const char16_t* sharedRaniPath(int row);

private:
    struct Slot {
        bool used = false;
        int charaId = 0;
        int variant = 0;  // recorded by load: a player slot answers only for its own character
        RRef<RRaniLoader4444> rani;
        RRef<RRboxLoader> boxes;
        RRef<RMemBlock> voiceBank;
        std::unique_ptr<RFileRequest> voiceRequest;
        std::uint16_t pins = 0;
        int voiceKey = 0;  // the character whose bank the slot holds; 0 none
        bool raniPending = false;
    };
    int* entrySlot(int index, int charaId, int variant);
    int findFreeSlot() const;
    RRef<RMemBlock> sharedBank(int charaId) const;
    bool loadSlot(int slot, int charaId, const LCharaResourcePaths& paths, bool streaming,
                  bool withVoice);
    void startVoiceBank(Slot& slot, int charaId, const char16_t* path);
    void freeSlot(int slot);
    bool pollSlot(Slot& slot);

    LCharaPathSource paths_;
    LGameSoundPlayer* sound_;
    std::function<void()> beginLoad_, endLoad_;
    std::array<std::array<int, kVariantCount>, kCharaCount> keySlot_{};
    std::array<std::array<std::uint8_t, kVariantCount>, kCharaCount> keep_{};
    std::array<int, kPlayerSlots> playerSlot_{};
    std::array<Slot, kSlotCount> slots_;
    bool loading_ = false;
    std::array<RRef<RRaniLoader4444>, kSharedRaniCount> shared16_;
    std::array<RRef<RRaniLoader8888>, kSharedRaniCount> shared32_;
};
