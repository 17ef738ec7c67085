/*
 * Starts, steps and tears down network play around the current scene. start() binds the network
 * heap, builds the session context and the service client, then enters the first scene;
 * updateScene() runs the current scene and makes the switch it asks for. A set-up that fails
 * midway and a scene that returns null both end in stop(). The buffers live outside that cycle and
 * must exist before start().
 */
#include "game/online/scenes/network_manager.h"

#include <cstdio>

#include "engine/core/app/app_base.h"
#include "engine/core/memory/heap.h"
#include "game/online/scenes/net_scene.h"
#include "game/online/scenes/net_scene_registry.h"
#include "game/online/scenes/net_session_context.h"

NetworkManager::NetworkManager(RAppClock& clock) : clock_(&clock) {}

NetworkManager::~NetworkManager() {
    stop(false);
    freeBuffers();
}

bool NetworkManager::allocBuffers() {
    std::lock_guard lock(lock_);
    for (std::size_t i = 0; i < buffers_.size(); ++i) {
        // A buffer already held is kept. If one cannot be had, all are released, those of an
        // earlier call included.
        if (!buffers_[i]) buffers_[i] = heapAlloc(HEAP_MAIN, kBufferSizes[i], kBufferAlignments[i]);
        if (!buffers_[i]) {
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

void NetworkManager::setServiceClientFactory(LNetServiceClientFactory factory) {
    clientFactory_ = std::move(factory);
}

bool NetworkManager::start(NetScene* first) {
    if (running()) stop(false);
    fatal_.store(false, std::memory_order_release);
    if (!hasBuffers()) return false;
    serviceMode_.store(kMatchmakingService, std::memory_order_release);
    if (!bindNetworkHeap()) return failStart();
    context_.store(new NetSessionContext(*clock_), std::memory_order_release);
    client_ = clientFactory_ ? clientFactory_() : nullptr;
    if (!client_ || !client_->start() || !first) return failStart();
    current_ = first;
    // running_ is still false while first->enter() runs, so isServiceDown() answers true there.
    first->enter();
    running_.store(true, std::memory_order_release);
    return true;
}

bool NetworkManager::failStart() {
    // stop() tears down only while running, so the flag is raised to let it undo a partial start.
    // start() sets current_ after its last check, so first gets no leave() without an enter().
    running_.store(true, std::memory_order_release);
    stop(false);
    return false;
}

// Not under the manager's lock: waiting for the tick thread runs this thread's task queue.
void NetworkManager::stop(bool resetState) {
    if (running()) {
        // The scene leaves first, while the context and the client still exist.
        if (current_) current_->leave();
        current_ = nullptr;
        if (NetSessionContext* context = sessionContext()) {
            // No send is under way once the send lock has been taken.
            { std::lock_guard send(context->sendLock()); }
            // Called without the send lock: it waits for the tick thread, and would deadlock if
            // that thread needed the lock to finish.
            context->ticker().stop();
            {
                std::lock_guard send(context->sendLock());
                context->closeSession();
            }
            context->releaseSession();
        }
        if (client_) client_->stop();
        client_.reset();
        delete context_.exchange(nullptr, std::memory_order_acq_rel);
        unbindNetworkHeap();
        running_.store(false, std::memory_order_release);
    }
    // Without resetState the fatal flag and the time-out outlive the stop; the next start() clears
    // the flag but not the time-out.
    if (!resetState) return;
    fatal_.store(false, std::memory_order_release);
    std::lock_guard lock(lock_);
    timeout_ = kDefaultTimeout;
}

bool NetworkManager::bindNetworkHeap() {
    RHeapTable* table = heapTable();
    if (!table || !buffers_[2]) return false;
    heap_.bind(HEAP_NETWORK, buffers_[2], kBufferSizes[2]);
    table->setHeap(HEAP_NETWORK, &heap_);
    return true;
}

void NetworkManager::unbindNetworkHeap() {
    RHeapTable* table = heapTable();
    // Takes out only this manager's own heap. A failed bind also comes through here, so heap_ may
    // not be bound.
    if (table && table->heap(HEAP_NETWORK) == &heap_) table->setHeap(HEAP_NETWORK, nullptr);
    if (!heap_.isBound()) return;
    heap_.release();
    heap_.setBound(false);
}

void NetworkManager::updateScene() {
    if (!running() || !current_) return;
    NetScene* next = current_->update();
    if (!next) {
        stop(false);
        return;
    }
    current_->afterUpdate();
    if (next == current_) return;
    // The table is only a check: an unlisted switch is reported and still carried out.
    if (!isNetSceneSwitch(NetSceneId(current_->sceneId()), NetSceneId(next->sceneId()))) {
        std::fprintf(stderr, "network scene %u switched to scene %u, a switch not in the table\n",
                     unsigned(current_->sceneId()), unsigned(next->sceneId()));
    }
    // The old scene leaves before the new one enters, and current_ and the previous scene are
    // already set when enter() runs.
    current_->leave();
    next->setPrevious(current_);
    current_ = next;
    next->enter();
}

void NetworkManager::beginSceneFrame() {
    if (running() && current_) current_->beginFrame();
}

void NetworkManager::endSceneFrame() {
    if (running() && current_) current_->endFrame();
}

std::uint64_t NetworkManager::nowUs() const {
    return clock_->nowUs();
}

bool NetworkManager::isServiceDown() const {
    if (!running() || serviceMode() != kMatchmakingService) return true;
    const LNetServiceClient* client = client_.get();
    return !client || !client->loggedIn() || client->failed();
}

void NetworkManager::countDownSearchPacing() {
    std::int32_t steps = pacing_.load(std::memory_order_acquire);
    // A failed exchange reloads steps and the test is made again, so this never takes the count
    // below 0: 3 becomes 2, but a 0 stored meanwhile ends the loop.
    while (steps > 0 && !pacing_.compare_exchange_weak(steps, steps - 1)) {
    }
}

bool NetworkManager::startTickThread() {
    NetSessionContext* context = sessionContext();
    // False both when there is no session context and when the ticker does not start, as with a
    // thread already running.
    return context && context->ticker().start();
}

void NetworkManager::stopTickThread() {
    if (NetSessionContext* context = sessionContext()) context->ticker().stop();
}
