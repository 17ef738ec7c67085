// Counted byte buffers passed between loaders, parsers and decoders.
// RMemBlock_heap owns heap memory; views made by makeSubBlock keep their parent alive;
// RMemBlock_unsafe wraps memory the engine does not own. A block never changes its address or
// size once made, so it may be shared between threads.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

#include "engine/core/memory/ref_counted.h"

class RMemBlock : public RRefCounted {
public:
    std::uint8_t* data() const { return data_; }
    std::size_t size() const { return size_; }
    std::span<const std::uint8_t> bytes() const { return {data_, size_}; }

    virtual bool isHeapMemory() const = 0;
    // The heap the bytes came from; -1 for foreign memory.
    virtual int heapIndex() const = 0;
    // False only for foreign memory.
    virtual bool ownsMemory() const = 0;

    // A view of [offset, offset + length) that keeps this block alive; length -1 runs to the
    // end. Null when the range does not lie inside the block.
    RRef<RMemBlock> makeSubBlock(std::size_t offset, std::size_t length = std::size_t(-1));

protected:
    RMemBlock(std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}

private:
    std::uint8_t* data_;
    std::size_t size_;
};

class RMemBlock_heap final : public RMemBlock {
public:
    // max(size, 1) bytes from the heap of that index; null when the heap gives nothing.
    static RRef<RMemBlock> create(std::size_t size, std::size_t alignment = 4, int heapIndex = 0);
    bool isHeapMemory() const override { return true; }
    int heapIndex() const override { return heapIndex_; }
    bool ownsMemory() const override { return true; }

private:
    RMemBlock_heap(std::uint8_t* data, std::size_t size, int heapIndex)
        : RMemBlock(data, size), heapIndex_(heapIndex) {}
    ~RMemBlock_heap() override;
    int heapIndex_;
};

class RMemBlock_ref final : public RMemBlock {
public:
    RMemBlock_ref(RRef<RMemBlock> parent, std::uint8_t* data, std::size_t size)
        : RMemBlock(data, size), parent_(std::move(parent)) {}
    bool isHeapMemory() const override { return parent_->isHeapMemory(); }
    int heapIndex() const override { return parent_->heapIndex(); }
    bool ownsMemory() const override { return true; }
    const RRef<RMemBlock>& parent() const { return parent_; }

private:
    RRef<RMemBlock> parent_;
};

class RMemBlock_unsafe final : public RMemBlock {
public:
    // The caller keeps the bytes alive for as long as the block lives.
    static RRef<RMemBlock> create(const void* data, std::size_t size);
    bool isHeapMemory() const override { return false; }
    int heapIndex() const override { return -1; }
    bool ownsMemory() const override { return false; }

private:
    using RMemBlock::RMemBlock;
};
