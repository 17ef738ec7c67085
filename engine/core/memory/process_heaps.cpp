/*
 * Brings the process's heaps up and down in a fixed order. Starting claims the process for one
 * set, reserves the blocks, binds the heaps over them and only then publishes them in the table;
 * stopping withdraws the entries before the blocks are freed.
 */
#include "engine/core/memory/process_heaps.h"

#include <atomic>
#include <cassert>
#include <cstdlib>

namespace {
constexpr std::size_t kBlockAlignment = 128;

void* reserveBlock(std::size_t size) {
    if constexpr (kSystemHeaps) return nullptr;
    if (size == 0 || size > SIZE_MAX - kBlockAlignment) return nullptr;
    // aligned_alloc is given a multiple of the alignment, so 1000 bytes become 1024; the check
    // above keeps the rounding from overflowing.
    return std::aligned_alloc(kBlockAlignment,
                              (size + kBlockAlignment - 1) & ~(kBlockAlignment - 1));
}

// Set by the first start and never cleared: heap 0's block stays recorded for global delete.
std::atomic<bool> gSetClaimed{false};
// The set that claimed the process, until it is destroyed.
std::atomic<RProcessHeaps*> gProcessSet{nullptr};
}  // namespace

RProcessHeaps::~RProcessHeaps() {
    stop();
    RProcessHeaps* self = this;
    // Clears the pointer only if this set holds it, so destroying a refused set leaves the running
    // one registered.
    gProcessSet.compare_exchange_strong(self, nullptr);
}

RProcessHeaps* RProcessHeaps::processSet() {
    return gProcessSet.load(std::memory_order_acquire);
}

bool RProcessHeaps::start(const RProcessHeapSizes& sizes) {
    if (processSet() != this) {
        if (gSetClaimed.exchange(true)) {
            assert(!"a second set of process heaps was started");
            return false;
        }
        gProcessSet.store(this, std::memory_order_release);
    }
    if (started_) return true;
    started_ = true;
    setHeapsClosed(false);
    table_.setEnabled(false);
    table_.clear();
    registerHeapTable(&table_);

    const std::size_t blockSizes[] = {sizes.main, sizes.device, sizes.bgm, sizes.script};
    for (std::size_t i = 0; i < blocks_.size(); ++i) blocks_[i] = reserveBlock(blockSizes[i]);

    table_.clear();
    table_.setEnabled(true);
    main_.bind(HEAP_MAIN, blocks_[0], sizes.main);
    device_.bind(HEAP_DEVICE, blocks_[1], sizes.device);
    bgm_.bind(HEAP_BGM, blocks_[2], sizes.bgm);
    script_.bind(HEAP_SCRIPT, blocks_[3], sizes.script);
    secret_.markBound();

    // Entries are filled after binding, so a thread finds either no heap or a bound one; setHeap
    // also reads heap 0's addresses here.
    table_.setHeap(HEAP_MAIN, &main_);
    table_.setHeap(HEAP_DEVICE, &device_);
    table_.setHeap(HEAP_BGM, &bgm_);
    table_.setHeap(HEAP_DEVICE_ALIAS, &device_);
    table_.setHeap(HEAP_SCRIPT, &script_);
    table_.setHeap(HEAP_SECRET, &secret_);
    return true;
}

void RProcessHeaps::stop() {
    if (!started_) return;
    started_ = false;
    for (int i = 0; i < kHeapTableSize; ++i)
        if (RHeap* heap = table_.heap(i)) heap->preRelease();
    for (int i = 0; i < kHeapTableSize; ++i) {
        RHeap* heap = table_.heap(i);
        // The device heap sits under two indices. Clearing its bound flag at the first makes the
        // second skip it, whereas preRelease above runs for both.
        if (heap && heap->isBound()) {
            heap->release();
            heap->setBound(false);
        }
    }
    // Lookups must find no heap before the memory under it goes.
    table_.clear();
    table_.setEnabled(false);
    for (void*& block : blocks_) {
        std::free(block);
        block = nullptr;
    }
    setHeapsClosed(true);
    clearHeapTable();
}
