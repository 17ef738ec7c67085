/*
 * Loads character animations, frame boxes and voice banks into a fixed set of slots and frees them
 * as areas change. load finds the entry for a request, takes a free slot and starts the reads;
 * pollLoads finishes them, and the two hooks bracket a whole batch however many loads join it.
 * Entries and slots must agree, so whoever frees a slot also sets the entry naming it to -1. Each
 * slot keeps its loaders for reuse, so a loader handed out earlier loses its content when the slot
 * is freed. The shared animations live apart from the slots, and no slot release touches them.
 */
#include "game/app/chara_resource_cache.h"

#include <algorithm>
#include <iterator>

#include "engine/core/memory/heap.h"
#include "game/app/game_sound_player.h"
#include "game/objects/chara_type_param.h"

namespace {
constexpr int kTypeWhole = 1, kTypeStreaming = 2;
constexpr int kPlayerColours = 4;  // variants 0-3 carry the voice bank
constexpr int kKeepForArea = 3;    // 3 and more survive every area change
constexpr int kKeepForWorld = 5;   // 5 and more survive the game world's release
constexpr std::uint32_t kCharaResourceReadMode =
    fileMode(FILE_LOCATION_SAVE_OR_DATA, FILE_ACCESS_READ);

struct SharedRaniRow {
    const char16_t* path;
    bool streaming;
    bool wide;  // the 32-bit bank, else the 16-bit one
};
// The position in this table is the row number callers pass. Rows 1 to 4 fill the 16-bit bank and
// rows 5 to 8 the 32-bit one, so sharedRani16(5) is null.
constexpr SharedRaniRow kSharedRanis[] = {
    {nullptr, false, false},
    {u"/chara/tree_feeler.rani", false, false},
    {u"/chara/tree_feeler2P.rani", false, false},
    {u"/chara/maou2_kama.rani", false, false},
    {u"/chara/maou2_kama2P.rani", false, false},
    {u"/spec_win/lang_en/misc/quest_hyouji.rani", true, true},
    {u"/spec_win/lang_jp/misc/quest_hyouji.rani", true, true},
    {u"/spec_win/lang_en/misc/ui_comm.rani", true, true},
    {u"/spec_win/lang_jp/misc/ui_comm.rani", true, true},
};
static_assert(std::size(kSharedRanis) == LCharaResourceCache::kSharedRaniCount);

// Characters that bring a second one along: (character, companion, the companion keeps the
// variant).
struct Companion {
    int chara;
    int companion;
    bool sameVariant;
};
// No companion is itself listed as a character, which ends the recursion in load after one step.
// Character 12 variant 2 brings 13 variant 0, while 17 variant 2 brings 18 variant 2.
constexpr Companion kCompanions[] = {{12, 13, false}, {17, 18, true}};
}  // namespace

LCharaResourcePaths charaResourcePaths(int charaId, int variant) {
    if (charaId < 0 || charaId >= kCharaTypeIdCount || variant < 0 || variant >= kCharaVariantCount)
        return {};
    const LCharaTypeParam& param = charaTypeParam(charaId);
    const LCharaAssetPaths& assets = param.assets[std::size_t(variant)];
    return {assets.rani, assets.rbox, param.voiceBank};
}

// An entry of -1 means no slot; the zeros the arrays start with would all name slot 0. Every slot
// gets its loaders here because loading and freeing use them without a null check.
LCharaResourceCache::LCharaResourceCache(LCharaPathSource paths, LGameSoundPlayer* sound)
    : paths_(std::move(paths)), sound_(sound) {
    for (auto& variants : keySlot_) variants.fill(-1);
    playerSlot_.fill(-1);
    for (Slot& slot : slots_) {
        slot.rani = makeRef<RRaniLoader4444>();
        slot.boxes = makeRef<RRboxLoader>();
    }
}

// Freeing a used slot calls the sound player, so a player passed to the constructor must outlive
// the cache.
LCharaResourceCache::~LCharaResourceCache() {
    releaseAll();
    unloadSharedAnimations();
}

void LCharaResourceCache::setLoadHooks(std::function<void()> begin, std::function<void()> end) {
    beginLoad_ = std::move(begin);
    endLoad_ = std::move(end);
}

// Returns the place where the slot number is stored, so that load can rewrite it. For a player
// index the character and variant are not checked here.
int* LCharaResourceCache::entrySlot(int index, int charaId, int variant) {
    if (index >= 0 && index < kPlayerSlots) return &playerSlot_[std::size_t(index)];
    if (index != kKeyedIndex || charaId < 0 || charaId >= kCharaCount || variant < 0 ||
        variant >= kVariantCount)
        return nullptr;
    return &keySlot_[std::size_t(charaId)][std::size_t(variant)];
}

// The const_cast serves only to read the entry. If player slot 0 holds character 12 variant 2,
// asking it for variant 3 gives -1.
int LCharaResourceCache::slotOf(int index, int charaId, int variant) const {
    const int* entry = const_cast<LCharaResourceCache*>(this)->entrySlot(index, charaId, variant);
    if (!entry || *entry < 0) return -1;
    // A player slot's entry names whatever it loaded last: it answers for that character only.
    const Slot& slot = slots_[std::size_t(*entry)];
    if (index < kPlayerSlots && (slot.charaId != charaId || slot.variant != variant)) return -1;
    return *entry;
}

int LCharaResourceCache::findFreeSlot() const {
    for (int i = 0; i < kSlotCount; ++i) {
        if (!slots_[std::size_t(i)].used) return i;
    }
    return -1;
}

// A matching character that is already held returns at once, without another look at its
// companion. Otherwise the entry's old slot is freed before a free one is sought, so a replacement
// finds room even with all 32 slots in use.
bool LCharaResourceCache::load(int index, int charaId, int variant, int keep, int type) {
    if (charaId < 0 || charaId >= kCharaCount || variant < 0 || variant >= kVariantCount)
        return false;
    int* entry = entrySlot(index, charaId, variant);
    if (!entry || (type != kTypeWhole && type != kTypeStreaming)) return false;
    const bool streaming = type == kTypeStreaming;
    // The counters are bytes: a keep of 300 is stored as 255 and a negative one as 0.
    const auto keepValue = std::uint8_t(std::clamp(keep, 0, 255));
    std::uint8_t& keyKeep = keep_[std::size_t(charaId)][std::size_t(variant)];
    if (*entry >= 0) {
        const Slot& held = slots_[std::size_t(*entry)];
        // A player slot that holds another character loads the new one in its place.
        const bool same =
            index == kKeyedIndex || (held.charaId == charaId && held.variant == variant);
        if (same && held.rani->isStreaming() == streaming) {
            // A repeated load can lengthen the stay but not shorten it: a held keep of 2 stays 2
            // when asked for 1.
            if (index == kKeyedIndex) keyKeep = std::max(keyKeep, keepValue);
            return true;
        }
        freeSlot(*entry);
        *entry = -1;
    }
    const int slot = findFreeSlot();
    if (slot < 0) return false;
    const LCharaResourcePaths paths = paths_ ? paths_(charaId, variant) : LCharaResourcePaths{};
    const bool loaded = loadSlot(slot, charaId, paths, streaming, variant < kPlayerColours);
    if (loaded) {
        // loadSlot records the character and this line the variant; slotOf and the check for a
        // held character need both.
        slots_[std::size_t(slot)].variant = variant;
        *entry = slot;
        if (index == kKeyedIndex) keyKeep = keepValue;
    }
    // The companion comes along even when the character's own file is missing.
    for (const Companion& c : kCompanions) {
        if (c.chara == charaId) {
            const int companionVariant = c.sameVariant ? variant : 0;
            // The companion is keyed even when its character sits in a player slot, so it is
            // looked up with index 4. Its load stands left of the && so that it runs whatever
            // became of the character.
            return load(kKeyedIndex, c.companion, companionVariant, keep, kTypeWhole) && loaded;
        }
    }
    return loaded;
}

// A rani that cannot be opened leaves the slot free and loads nothing else.
bool LCharaResourceCache::loadSlot(int index, int charaId, const LCharaResourcePaths& paths,
                                   bool streaming, bool withVoice) {
    freeSlot(index);
    Slot& slot = slots_[std::size_t(index)];
    if (!paths.rani || !slot.rani->startLoad(streaming, paths.rani)) {
        slot.rani->unload();
        return false;
    }
    slot.raniPending = true;
    slot.charaId = charaId;
    if (paths.rbox) slot.boxes->startLoad(paths.rbox, HEAP_DEVICE);
    if (withVoice && paths.voiceBank) {
        // Colours of one character share one bank in memory. The bank found may still be filling
        // for the other slot, which is why voiceBank checks for open requests.
        if (RRef<RMemBlock> bank = sharedBank(charaId)) {
            slot.voiceBank = std::move(bank);
            slot.voiceKey = charaId;
        } else {
            startVoiceBank(slot, charaId, paths.voiceBank);
        }
    }
    // Only the first load of a batch calls the begin hook; later ones join it until pollLoads
    // finds everything done.
    if (!loading_) {
        loading_ = true;
        if (beginLoad_) beginLoad_();
    }
    slot.used = true;
    return true;
}

// A bank that cannot be opened, is empty or gets no memory leaves the slot without a voice, and
// the character's load still succeeds.
void LCharaResourceCache::startVoiceBank(Slot& slot, int charaId, const char16_t* path) {
    auto request = std::make_unique<RFileRequest>();
    if (!request->open(path, kCharaResourceReadMode) || request->size() == 0) return;
    RRef<RMemBlock> block = RMemBlock_heap::create(request->size(), 32, HEAP_DEVICE);
    if (!block) return;
    request->readAsync(block->data(), request->size(), 0, FILE_ORIGIN_BEGIN);
    // The slot holds request and block together, because the read goes on writing into the block
    // after this method returns.
    slot.voiceRequest = std::move(request);
    slot.voiceBank = std::move(block);
    slot.voiceKey = charaId;
}

RRef<RMemBlock> LCharaResourceCache::sharedBank(int charaId) const {
    for (const Slot& slot : slots_) {
        if (slot.used && slot.voiceKey == charaId && slot.voiceBank) return slot.voiceBank;
    }
    return nullptr;
}

RRef<RMemBlock> LCharaResourceCache::voiceBank(int charaId) const {
    // Key 0 marks a slot without a bank, so it cannot be looked up as a character.
    if (charaId == 0) return nullptr;
    for (const Slot& slot : slots_) {
        // The file thread still writes into a bank being read.
        if (slot.voiceKey == charaId && slot.voiceRequest) return nullptr;
    }
    return sharedBank(charaId);
}

// Empties the slot but keeps its loader objects, and leaves both the pins and the entry that names
// the slot to the caller.
void LCharaResourceCache::freeSlot(int index) {
    Slot& slot = slots_[std::size_t(index)];
    slot.rani->unload();
    slot.boxes->unload();
    // Voices stop first, while the slot still holds the bank.
    if (slot.used && sound_) sound_->stopCharacterVoicesOfRow(slot.charaId);
    slot.voiceRequest.reset();  // waits for a read in flight
    slot.voiceBank = nullptr;
    slot.voiceKey = 0;
    slot.raniPending = false;
    slot.used = false;
}

// Only keyed entries are visited, so player slots stay. With keep 2, two calls count down to 0 and
// the third frees the slot; 3 and above are not counted down at all.
void LCharaResourceCache::releaseUnused() {
    for (int chara = 0; chara < kCharaCount; ++chara) {
        for (int variant = 0; variant < kVariantCount; ++variant) {
            int& slot = keySlot_[std::size_t(chara)][std::size_t(variant)];
            if (slot < 0 || slots_[std::size_t(slot)].pins != 0) continue;
            std::uint8_t& keep = keep_[std::size_t(chara)][std::size_t(variant)];
            if (keep == 0) {
                freeSlot(slot);
                slot = -1;
            } else if (keep < kKeepForArea) {
                --keep;
            }
        }
    }
}

// Pins give no protection here. A keyed entry with keep 4 is freed and one with 5 stays, while
// player slots go whatever they hold.
void LCharaResourceCache::releaseGameWorld() {
    for (int chara = 0; chara < kCharaCount; ++chara) {
        for (int variant = 0; variant < kVariantCount; ++variant) {
            int& slot = keySlot_[std::size_t(chara)][std::size_t(variant)];
            if (slot < 0 || keep_[std::size_t(chara)][std::size_t(variant)] >= kKeepForWorld)
                continue;
            slots_[std::size_t(slot)].pins = 0;
            freeSlot(slot);
            slot = -1;
        }
    }
    for (int& slot : playerSlot_) {
        if (slot < 0) continue;
        slots_[std::size_t(slot)].pins = 0;
        freeSlot(slot);
        slot = -1;
    }
}

// Frees by slot number rather than through the entries, then resets all entries and keep counters
// at once.
void LCharaResourceCache::releaseAll() {
    loading_ = false;  // tear-down: the loading indicator goes with the application
    for (int i = 0; i < kSlotCount; ++i) {
        slots_[std::size_t(i)].pins = 0;
        freeSlot(i);
    }
    for (auto& variants : keySlot_) variants.fill(-1);
    for (auto& variants : keep_) variants.fill(0);
    playerSlot_.fill(-1);
}

// True when the slot's reads are done.
bool LCharaResourceCache::pollSlot(Slot& slot) {
    bool done = true;
    if (slot.raniPending) {
        if (slot.rani->pollLoad()) {
            slot.raniPending = false;
        } else {
            done = false;
        }
    }
    // A slot without a box file is polled too, so the batch relies on an idle box loader reporting
    // that it is done.
    if (!slot.boxes->pollLoad()) done = false;
    if (slot.voiceRequest) {
        const FileRequestState state = slot.voiceRequest->state();
        if (state == FileRequestState::Done || state == FileRequestState::Failed) {
            slot.voiceRequest.reset();
            // A bank whose read failed holds no sound.
            if (state == FileRequestState::Failed) slot.voiceBank = nullptr;
        } else {
            done = false;
        }
    }
    return done;
}

void LCharaResourceCache::pollLoads() {
    if (!loading_) return;
    bool allDone = true;
    // pollSlot stands left of the && so that every slot is polled on each call, even after one has
    // reported unfinished reads.
    for (Slot& slot : slots_) allDone = pollSlot(slot) && allDone;
    if (!allDone) return;
    // Cleared before the hook runs, so a load made inside the hook opens a new batch with its own
    // begin call.
    loading_ = false;
    if (endLoad_) endLoad_();
}

// The loader is handed out as soon as the load has started, so its reads may still be running.
RRef<RRaniLoader4444> LCharaResourceCache::rani(int index, int charaId, int variant) const {
    const int slot = slotOf(index, charaId, variant);
    return slot >= 0 && slots_[std::size_t(slot)].used ? slots_[std::size_t(slot)].rani : nullptr;
}

// A character without a box file still yields a loader here, one for which no load was started.
RRef<RRboxLoader> LCharaResourceCache::boxes(int index, int charaId, int variant) const {
    const int slot = slotOf(index, charaId, variant);
    return slot >= 0 && slots_[std::size_t(slot)].used ? slots_[std::size_t(slot)].boxes : nullptr;
}

// Pins count, so each pin needs its own unpin. Only releaseUnused heeds them, and it skips player
// slots anyway.
void LCharaResourceCache::pin(int index, int charaId, int variant) {
    const int slot = slotOf(index, charaId, variant);
    if (slot >= 0) ++slots_[std::size_t(slot)].pins;
}

void LCharaResourceCache::unpin(int index, int charaId, int variant) {
    const int slot = slotOf(index, charaId, variant);
    if (slot >= 0 && slots_[std::size_t(slot)].pins > 0) --slots_[std::size_t(slot)].pins;
}

int LCharaResourceCache::keep(int charaId, int variant) const {
    if (charaId < 0 || charaId >= kCharaCount || variant < 0 || variant >= kVariantCount) return 0;
    return keep_[std::size_t(charaId)][std::size_t(variant)];
}

int LCharaResourceCache::usedSlotCount() const {
    return int(std::count_if(slots_.begin(), slots_.end(), [](const Slot& s) { return s.used; }));
}

// Starts at row 1 because row 0 has no path. A row that fails leaves its place in the bank as it
// was.
void LCharaResourceCache::loadSharedAnimations() {
    for (int row = 1; row < kSharedRaniCount; ++row) {
        const SharedRaniRow& r = kSharedRanis[row];
        if (r.wide) {
            RRef<RRaniLoader8888> loader = makeRef<RRaniLoader8888>();
            if (loader->load(r.streaming, r.path)) shared32_[std::size_t(row)] = loader;
        } else {
            RRef<RRaniLoader4444> loader = makeRef<RRaniLoader4444>();
            if (loader->load(r.streaming, r.path)) shared16_[std::size_t(row)] = loader;
        }
    }
}

// Drops the cache's references without calling unload, unlike freeSlot.
void LCharaResourceCache::unloadSharedAnimations() {
    for (auto& loader : shared16_) loader = nullptr;
    for (auto& loader : shared32_) loader = nullptr;
}

RRef<RRaniLoader8888> LCharaResourceCache::sharedRani32(int row) const {
    return row >= 0 && row < kSharedRaniCount ? shared32_[std::size_t(row)] : nullptr;
}

const char16_t* LCharaResourceCache::sharedRaniPath(int row) {
    return row >= 0 && row < kSharedRaniCount ? kSharedRanis[row].path : nullptr;
}

RRef<RRaniLoader4444> LCharaResourceCache::sharedRani16(int row) const {
    return row >= 0 && row < kSharedRaniCount ? shared16_[std::size_t(row)] : nullptr;
}
