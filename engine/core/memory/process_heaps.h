// The process's heap table and its five heaps. The program entry owns one RProcessHeaps for
// the life of the process: start() early in start-up, before anything allocates through the
// table, and stop() last in shutdown. Main thread only.
//
// A process has one set of heaps: heap 0's block is recorded for global delete, so a second set
// would send frees of the first set's blocks to the C runtime. Starting a second RProcessHeaps
// is refused (and asserted in debug builds); the first may be stopped and started again.
//
//   RProcessHeaps heaps;
//   heaps.start();   // 0 "Main" 128 MiB, 1 and 3 "Device Heap" 1 GiB, 2 "BGM" 24 MiB,
//                    // 8 "Script" 2 MiB, 15 "Secret/PC-Only" (C runtime)
//   ...
//   heaps.stop();    // frees through the table are ignored from here on
#pragma once

#include <array>
#include <cstddef>

#include "engine/core/memory/fixed_size_heap.h"
#include "engine/core/memory/free_size_heap.h"
#include "engine/core/memory/heap.h"

struct RProcessHeapSizes {
    std::size_t main = 0x8000000;
    std::size_t device = 0x40000000;
    std::size_t bgm = 0x1800000;
    std::size_t script = 0x200000;
};

class RProcessHeaps {
public:
    RProcessHeaps() = default;
    ~RProcessHeaps();
    RProcessHeaps(const RProcessHeaps&) = delete;
    RProcessHeaps& operator=(const RProcessHeaps&) = delete;

    // Registers the table disabled, reserves the four blocks on 128-byte boundaries, enables
    // the table with empty entries, binds the fixed-size heaps and the free-size heap, then
    // fills the entries. A block that cannot be reserved leaves its heap without memory. With
    // system heaps no block is reserved and the heaps serve from the system allocator. Answers
    // false, changing nothing, when another set of process heaps was started in this process;
    // true when these heaps run (also when they already did).
    bool start(const RProcessHeapSizes& sizes = {});
    // Runs every entry's pre-release hook, releases the bound entries, clears and disables the
    // table, gives the blocks back, marks the heaps closed and unregisters the table.
    void stop();

    bool isStarted() const { return started_; }
    // The process's set of heaps; null until one is started and once it is destroyed.
    static RProcessHeaps* processSet();
    RHeapTable& table() { return table_; }

private:
    RHeapTable table_;
    RFixedSizeHeap main_{"Main"};
    RFixedSizeHeap device_{"Device Heap"};
    RFixedSizeHeap bgm_{"BGM"};
    RFixedSizeHeap script_{"Script"};
    RFreeSizeHeap secret_{"Secret/PC-Only"};
    std::array<void*, 4> blocks_{};
    bool started_ = false;
};
