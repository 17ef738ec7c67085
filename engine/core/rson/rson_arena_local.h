// Storage shared by the bodies of one parsed document: taken in order from blocks of heap 0, and
// given back all at once when the last hold goes. The text parser makes one per document and
// holds it while parsing; every body made in it holds it until the body is destroyed, so values
// taken out of a document stay valid after the root is gone. Allocation belongs to the parsing
// thread; bodies may release their holds on any thread.
#pragma once

#include <atomic>
#include <cstddef>

class RsonArena {
public:
    // A new arena, held by its maker, its first block sized for about that many bytes.
    static RsonArena* create(std::size_t expectedBytes);
    RsonArena(const RsonArena&) = delete;
    RsonArena& operator=(const RsonArena&) = delete;

    // Memory for one body, aligned to 8 bytes (what every body needs); the body holds the arena
    // until it calls release. The maker's thread only, before releaseMaker.
    static constexpr std::size_t kAlignment = 8;
    void* allocateHeld(std::size_t bytes);
    // Memory for a part of a body made later (a table's key), which lives as long as the arena:
    // no hold of its own. Same thread and alignment as allocateHeld.
    void* allocate(std::size_t bytes) {
        bytes = (bytes + kAlignment - 1) & ~(kAlignment - 1);
        if (std::size_t(end_ - cursor_) < bytes) addBlock(bytes);
        void* memory = cursor_;
        cursor_ += bytes;
        return memory;
    }
    // Bodies' releases, from any thread; the last hold frees every block.
    void release(std::size_t holds) { drop(holds); }
    // The maker's release: from then on only the bodies hold the arena.
    void releaseMaker();

private:
    struct Block {
        Block* next;
        std::size_t bytes;  // of the whole allocation
    };
    // While the maker holds the arena the count stands this far above the bodies released, so
    // that bodies made need no atomic step each; releaseMaker settles it to the bodies alive.
    static constexpr std::size_t kMakerHold = std::size_t(1) << 62;

    explicit RsonArena(std::size_t firstBlockBytes) : nextBlockBytes_(firstBlockBytes) {}
    ~RsonArena();
    void addBlock(std::size_t atLeast);
    void drop(std::size_t holds);

    std::atomic<std::size_t> holds_{kMakerHold};
    std::size_t bodiesMade_ = 0;  // the maker's thread only
    Block* blocks_ = nullptr;
    std::byte* cursor_ = nullptr;
    std::byte* end_ = nullptr;
    std::size_t nextBlockBytes_;
};
