// Callback queue of the Steam stand-in. A service posts a record under its callback id from
// any thread; runCallbacks() (steam_api.h) hands each record queued before it to every handler
// registered for that id, on the thread that calls it, in posting order. Records posted while
// handlers run wait for the next runCallbacks(). shutdown() drops the queue and every
// registration.
//
// A record type names its id: `struct MyRecord { static constexpr int kCallbackId = 1101; ... };`
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <utility>

namespace platform::steam {
// 0 stands for no registration.
using CallbackHandle = std::uint64_t;

// The handler receives the posted record; it stays valid for the call only.
CallbackHandle registerCallback(int callbackId, std::function<void(const void*)> handler);
// Unregistering an unknown or dropped handle does nothing. A handler unregistered while the
// queue is being delivered is not called again.
void unregisterCallback(CallbackHandle handle);
// Queues a record; ignored while the stand-in is not started.
void postCallback(int callbackId, std::shared_ptr<const void> record);

template <class Record, class Handler>
CallbackHandle registerCallback(Handler handler) {
    return registerCallback(Record::kCallbackId, [handler = std::move(handler)](const void* r) {
        handler(*static_cast<const Record*>(r));
    });
}

template <class Record>
void postCallback(Record record) {
    postCallback(Record::kCallbackId, std::make_shared<const Record>(std::move(record)));
}
}  // namespace platform::steam
