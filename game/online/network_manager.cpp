/*
 * Holds the online play manager's three heap buffers and its time-out, both changed under one
 * lock, and makes the latest instance reachable through a file-level pointer.
 */
#include "game/online/network_manager.h"

#include "engine/core/memory/heap.h"

namespace {
NetworkManager* g_networkManager = nullptr;
}

NetworkManager::NetworkManager() {
    g_networkManager = this;
}

NetworkManager::~NetworkManager() {
    stop(false);
    freeBuffers();
    // A manager constructed later has replaced the pointer, which must then stay.
    if (g_networkManager == this) g_networkManager = nullptr;
}

NetworkManager* NetworkManager::instance() {
    return g_networkManager;
}

bool NetworkManager::allocBuffers() {
    std::lock_guard lock(lock_);
    for (std::size_t i = 0; i < buffers_.size(); ++i) {
        // Buffers already held are kept, so a repeated call fills only the gaps.
        if (!buffers_[i]) buffers_[i] = heapAlloc(HEAP_MAIN, kBufferSizes[i], kBufferAlignments[i]);
        if (!buffers_[i]) {
            // Frees all three, including any held before this call. It is done inline because
            // freeBuffers() would take lock_ again, and std::mutex is not recursive.
            for (void*& buffer : buffers_) {
                heapFree(HEAP_MAIN, buffer);
                buffer = nullptr;
            }
            return false;
        }
    }
    return true;
}

void NetworkManager::freeBuffers() {
    std::lock_guard lock(lock_);
    for (void*& buffer : buffers_) {
        heapFree(HEAP_MAIN, buffer);
        buffer = nullptr;
    }
}

void NetworkManager::stop(bool resetState) {
    std::lock_guard lock(lock_);
    if (resetState) timeout_ = kDefaultTimeout;
}
