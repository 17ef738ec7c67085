// The file thread: runs the queued reads of every RFileRequest in queue order. At most sixteen
// reads wait in its ring; queueing a seventeenth blocks the caller until one is taken. Owned by
// RFileSystem; requests queue from any thread.
#pragma once

#include <atomic>
#include <cstdint>
#include <mutex>

#include "engine/core/threads/sync.h"
#include "engine/core/threads/thread.h"

class RFileRequest;

class RFileThread final : public RThread {
public:
    static constexpr int kQueueSize = 16;

    // False (and the request failed) when the thread is being stopped.
    bool queueRead(RFileRequest* request, std::uint32_t bytes, std::int64_t offset,
                   std::uint32_t origin);
    // Fails every queued read with error 0 and waits for the one in flight; later reads fail.
    void cancelAll();
    // Ends run() once the ring is drained or cancelled.
    void quit();

private:
    void run() override;

    struct Entry {
        RFileRequest* request;
        std::uint32_t bytes;
        std::int64_t offset;
        std::uint32_t origin;
    };

    std::mutex queueLock_;
    RSemaphore freeSlots_{kQueueSize};
    Entry ring_[kQueueSize] = {};
    int head_ = 0, tail_ = 0, count_ = 0;
    RAutoResetEvent wake_;
    std::atomic<bool> quit_{false};
    std::atomic<bool> busy_{false};
    bool cancelled_ = false;  // under queueLock_
};
