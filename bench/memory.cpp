// Heaps, pools and counted pointers against their standard-library counterparts (and mimalloc),
// on the same work: 1024 blocks of 8 B to 4 KiB allocated, then freed in a shuffled order.
#include <benchmark/benchmark.h>

#include <dlfcn.h>
#include <malloc.h>
#include <mimalloc.h>
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <future>
#include <memory>
#include <numeric>
#include <random>
#include <thread>
#include <vector>

#include "bench/support/bench_heaps.h"
#include "engine/core/memory/fixed_size_heap.h"
#include "engine/core/memory/object_pool.h"
#include "engine/core/memory/ref_counted.h"

namespace {

constexpr std::size_t kBlocks = 1024;

struct Workload {
    std::vector<std::size_t> sizes;
    std::vector<std::size_t> freeOrder;
};

const Workload& workload() {
    static const Workload work = [] {
        Workload w;
        std::mt19937 random(1234);
        std::uniform_int_distribution<std::size_t> size(8, 4096);
        for (std::size_t i = 0; i < kBlocks; ++i) w.sizes.push_back(size(random));
        w.freeOrder.resize(kBlocks);
        std::iota(w.freeOrder.begin(), w.freeOrder.end(), 0);
        std::shuffle(w.freeOrder.begin(), w.freeOrder.end(), random);
        return w;
    }();
    return work;
}

template <class Alloc, class Free>
void allocFreeMix(benchmark::State& state, Alloc alloc, Free release) {
    const Workload& work = workload();
    std::vector<void*> blocks(kBlocks);
    for (auto _ : state) {
        for (std::size_t i = 0; i < kBlocks; ++i) blocks[i] = alloc(work.sizes[i]);
        benchmark::DoNotOptimize(blocks.data());
        for (std::size_t i : work.freeOrder) release(blocks[i]);
    }
    state.SetItemsProcessed(std::int64_t(state.iterations() * kBlocks));
}

void BM_MallocFree(benchmark::State& state) {
    allocFreeMix(
        state, [](std::size_t size) { return std::malloc(size); },
        [](void* block) { std::free(block); });
}
BENCHMARK(BM_MallocFree);

// The system allocator doing the fixed heap's fills: what the fills alone cost.
void BM_MallocFilledFree(benchmark::State& state) {
    allocFreeMix(
        state,
        [](std::size_t size) {
            void* block = std::malloc(size);
            std::memset(block, 0xCC, size);
            return block;
        },
        [](void* block) {
            std::memset(block, 0xDD, malloc_usable_size(block));
            // The compiler drops stores into memory that is freed next: keep the fill.
            benchmark::ClobberMemory();
            std::free(block);
        });
}
BENCHMARK(BM_MallocFilledFree);

void BM_FixedHeapAllocFree(benchmark::State& state) {
    // The block comes from the system, as a process's heap blocks do: taken from heap 0 it could
    // fail once earlier runs have left heap 0 too fragmented for 64 MiB in one piece.
    constexpr std::size_t kBlockBytes = 64 << 20;
    std::unique_ptr<void, decltype(&std::free)> block(std::malloc(kBlockBytes), &std::free);
    if (!block) {
        state.SkipWithError("no memory for the heap's block");
        return;
    }
    RFixedSizeHeap heap("Bench", RFixedSizeHeap::Backing::Block);
    heap.bind(HEAP_MAIN, block.get(), kBlockBytes);
    allocFreeMix(
        state, [&](std::size_t size) { return heap.allocate(size, 4); },
        [&](void* p) { heap.free(p); });
}
BENCHMARK(BM_FixedHeapAllocFree);

// mimalloc doing the same fills. Its library replaces malloc for any program linked to it, so it
// is loaded privately here and the system allocator above stays glibc's.
struct Mimalloc {
    decltype(&mi_malloc) allocate = nullptr;
    decltype(&mi_free) release = nullptr;
    decltype(&mi_usable_size) usableSize = nullptr;

    static const Mimalloc& get() {
        static const Mimalloc api = [] {
            Mimalloc loaded;
            void* library = dlopen(AMBRELLE_MIMALLOC_LIBRARY, RTLD_NOW | RTLD_LOCAL);
            if (!library) return loaded;
            loaded.allocate = reinterpret_cast<decltype(&mi_malloc)>(dlsym(library, "mi_malloc"));
            loaded.release = reinterpret_cast<decltype(&mi_free)>(dlsym(library, "mi_free"));
            loaded.usableSize =
                reinterpret_cast<decltype(&mi_usable_size)>(dlsym(library, "mi_usable_size"));
            return loaded;
        }();
        return api;
    }
};

void BM_MimallocFilledFree(benchmark::State& state) {
    const Mimalloc& mi = Mimalloc::get();
    if (!mi.allocate || !mi.release || !mi.usableSize) {
        state.SkipWithError("libmimalloc could not be loaded");
        return;
    }
    allocFreeMix(
        state,
        [&](std::size_t size) {
            void* block = mi.allocate(size);
            std::memset(block, 0xCC, size);
            return block;
        },
        [&](void* block) {
            std::memset(block, 0xDD, mi.usableSize(block));
            benchmark::ClobberMemory();
            mi.release(block);
        });
}
BENCHMARK(BM_MimallocFilledFree);

// A small counted object, as the pooled engine classes are.
struct Small : RRefCounted {
    double fields[6] = {};
};

struct PooledSmall : RRefCounted {
    static RObjectPool pool;
    static void* operator new(std::size_t size) noexcept { return pool.allocObject(size); }
    static void operator delete(void* object) { pool.freeObject(object); }
    double fields[6] = {};
};
RObjectPool PooledSmall::pool("BenchPooledSmall", sizeof(PooledSmall));

template <class T>
void newDeleteMix(benchmark::State& state) {
    benchHeaps();
    const Workload& work = workload();
    std::vector<T*> objects(kBlocks);
    for (auto _ : state) {
        for (std::size_t i = 0; i < kBlocks; ++i) objects[i] = new T;
        benchmark::DoNotOptimize(objects.data());
        for (std::size_t i : work.freeOrder) {
            RRef<T> last(objects[i]);  // drop the only count: deletes the object
        }
    }
    state.SetItemsProcessed(std::int64_t(state.iterations() * kBlocks));
}

// The same object from the system allocator, through class operators over malloc and free.
struct SystemSmall : RRefCounted {
    static void* operator new(std::size_t size) { return std::malloc(size); }
    static void operator delete(void* object) { std::free(object); }
    double fields[6] = {};
};

// Small from global new, that is from heap 0 with its fills.
void BM_NewDelete(benchmark::State& state) {
    newDeleteMix<Small>(state);
}
BENCHMARK(BM_NewDelete);

void BM_SystemNewDelete(benchmark::State& state) {
    newDeleteMix<SystemSmall>(state);
}
BENCHMARK(BM_SystemNewDelete);

void BM_PoolAllocFree(benchmark::State& state) {
    benchHeaps();
    PooledSmall::pool.configure(false, HEAP_MAIN, 4, sizeof(PooledSmall), kBlocks);
    newDeleteMix<PooledSmall>(state);
    PooledSmall::pool.releaseChunks();
}
BENCHMARK(BM_PoolAllocFree);

void BM_RRefCopy(benchmark::State& state) {
    benchHeaps();
    RRef<Small> original = makeRef<Small>();
    for (auto _ : state) {
        RRef<Small> copy = original;
        benchmark::DoNotOptimize(copy);
    }
}
BENCHMARK(BM_RRefCopy);

void BM_SharedPtrCopy(benchmark::State& state) {
    auto original = std::make_shared<Small>();
    for (auto _ : state) {
        std::shared_ptr<Small> copy = original;
        benchmark::DoNotOptimize(copy);
    }
}
BENCHMARK(BM_SharedPtrCopy);

// libstdc++ counts shared_ptr owners without atomic operations while the process has a single
// thread; an idle second thread makes it pay for thread safety, as RRef always does.
void BM_SharedPtrCopyWithThread(benchmark::State& state) {
    std::promise<void> finished;
    std::thread idle([done = finished.get_future()] { done.wait(); });
    auto original = std::make_shared<Small>();
    for (auto _ : state) {
        std::shared_ptr<Small> copy = original;
        benchmark::DoNotOptimize(copy);
    }
    finished.set_value();
    idle.join();
}
// Registered last: the process counts as threaded from here on.
BENCHMARK(BM_SharedPtrCopyWithThread);

}  // namespace
