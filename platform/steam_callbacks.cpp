#include "platform/steam_callbacks.h"

#include "platform/steam_local.h"

#include <atomic>
#include <map>
#include <mutex>
#include <vector>

namespace platform::steam {
namespace {
struct Registration {
    int callbackId;
    std::function<void(const void*)> handler;
    std::atomic<bool> active{true};
};

struct Posted {
    int callbackId;
    std::shared_ptr<const void> record;
};

// The queue has its own lock so that handlers may call the other services.
struct CallbackQueue {
    std::mutex lock;
    CallbackHandle nextHandle = 1;
    std::map<CallbackHandle, std::shared_ptr<Registration>> registrations;
    std::vector<Posted> queue;
    bool delivering = false;
};

CallbackQueue& callbacks() {
    static CallbackQueue q;
    return q;
}

std::vector<std::shared_ptr<Registration>> handlersFor(CallbackQueue& q, int callbackId) {
    std::lock_guard guard(q.lock);
    std::vector<std::shared_ptr<Registration>> found;
    for (auto& [handle, registration] : q.registrations) {
        if (registration->callbackId == callbackId) found.push_back(registration);
    }
    return found;
}
}  // namespace

CallbackHandle registerCallback(int callbackId, std::function<void(const void*)> handler) {
    auto& q = callbacks();
    auto registration = std::make_shared<Registration>();
    registration->callbackId = callbackId;
    registration->handler = std::move(handler);
    std::lock_guard guard(q.lock);
    CallbackHandle handle = q.nextHandle++;
    q.registrations.emplace(handle, std::move(registration));
    return handle;
}

void unregisterCallback(CallbackHandle handle) {
    auto& q = callbacks();
    std::lock_guard guard(q.lock);
    auto found = q.registrations.find(handle);
    if (found == q.registrations.end()) return;
    found->second->active = false;
    q.registrations.erase(found);
}

void postCallback(int callbackId, std::shared_ptr<const void> record) {
    if (!isStarted()) return;
    auto& q = callbacks();
    std::lock_guard guard(q.lock);
    q.queue.push_back({callbackId, std::move(record)});
}

namespace detail {
void clearCallbacks() {
    auto& q = callbacks();
    std::lock_guard guard(q.lock);
    for (auto& [handle, registration] : q.registrations) registration->active = false;
    q.registrations.clear();
    q.queue.clear();
}

void deliverCallbacks() {
    auto& q = callbacks();
    std::vector<Posted> batch;
    {
        std::lock_guard guard(q.lock);
        if (q.delivering) return;  // a handler called runCallbacks()
        q.delivering = true;
        batch.swap(q.queue);
    }
    for (const Posted& posted : batch) {
        for (const auto& registration : handlersFor(q, posted.callbackId)) {
            if (registration->active) registration->handler(posted.record.get());
        }
    }
    std::lock_guard guard(q.lock);
    q.delivering = false;
}
}  // namespace detail
}  // namespace platform::steam
