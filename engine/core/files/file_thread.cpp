/*
 * Passes reads from any thread to one worker through a ring. freeSlots_ counts free entries, wake_
 * rouses run(), and queueLock_ guards the ring and cancelled_.
 */
#include "engine/core/files/file_thread_local.h"

#include "engine/core/files/file_request.h"

bool RFileThread::queueRead(RFileRequest* request, std::uint32_t bytes, std::int64_t offset,
                            std::uint32_t origin) {
    // Taken before queueLock_, since run() needs that lock to free a slot.
    freeSlots_.acquire();
    {
        std::lock_guard guard(queueLock_);
        if (!cancelled_) {
            ring_[tail_] = {request, bytes, offset, origin};
            tail_ = (tail_ + 1) % kQueueSize;
            ++count_;
            wake_.set();
            return true;
        }
    }
    freeSlots_.release();
    request->finish(FileRequestState::Failed, FILE_ERROR_NONE);
    return false;
}

void RFileThread::run() {
    for (;;) {
        wake_.wait();
        if (quit_) return;
        // Several wake_.set() calls can merge into one wake-up, so the ring is drained completely.
        for (;;) {
            Entry entry;
            {
                std::lock_guard guard(queueLock_);
                if (count_ == 0) break;
                entry = ring_[head_];
                head_ = (head_ + 1) % kQueueSize;
                --count_;
                // Set under queueLock_, so cancelAll() finds a read either in the ring or as
                // busy_.
                busy_ = true;
            }
            freeSlots_.release();
            entry.request->process(entry.bytes, entry.offset, entry.origin);
            busy_ = false;
        }
    }
}

void RFileThread::cancelAll() {
    {
        std::lock_guard guard(queueLock_);
        cancelled_ = true;
        for (; count_ > 0; --count_) {
            const Entry entry = ring_[head_];
            head_ = (head_ + 1) % kQueueSize;
            // Also wakes callers blocked in queueRead(), which then see cancelled_.
            freeSlots_.release();
            entry.request->finish(FileRequestState::Failed, FILE_ERROR_NONE);
        }
    }
    while (busy_) std::this_thread::yield();
}

void RFileThread::quit() {
    quit_ = true;
    wake_.set();
}
