/*
 * Keeps accepted lobby invitations in a ring and passes them on to listeners. The constructor
 * hooks the platform's join request callback, which feeds onJoinRequested; that stores the pair
 * under the queue lock, then notifies under the listener lock. Readers poll pendingCount and
 * getInvitation, while the free functions create, hand out and destroy the one manager under a
 * lock of its own.
 */
#include "game/online/lobby/invitation_man.h"

#include <algorithm>
#include <memory>

#include "platform/steam_callbacks.h"
#include "platform/steam_friends.h"

namespace {
std::mutex g_holderLock;
std::unique_ptr<SteamInvitationManImpl> g_manager;
}  // namespace

SteamInvitationManImpl::SteamInvitationManImpl() {
    // The callback captures this, so the object must stay at its address until the destructor
    // unregisters it.
    callback_ = platform::steam::registerCallback<platform::steam::GameLobbyJoinRequested>(
        [this](const platform::steam::GameLobbyJoinRequested& request) {
            onJoinRequested(request.friendId, request.lobbyId);
        });
}

SteamInvitationManImpl::~SteamInvitationManImpl() {
    platform::steam::unregisterCallback(callback_);
}

bool SteamInvitationManImpl::addListener(InvitationMan::Listener* listener) {
    if (!listener) return false;
    std::lock_guard guard(listenerLock_);
    const auto end = listeners_.begin() + listenerCount_;
    if (std::find(listeners_.begin(), end, listener) != end) return true;
    if (listenerCount_ < InvitationMan::kListenerCapacity) listeners_[listenerCount_++] = listener;
    return true;
}

void SteamInvitationManImpl::removeListener(InvitationMan::Listener* listener) {
    std::lock_guard guard(listenerLock_);
    for (int i = 0; i < listenerCount_; ++i) {
        if (listeners_[i] != listener) continue;
        // Filling the gap from the end keeps the used slots contiguous but changes the order:
        // removing A from A, B, C leaves C, B.
        listeners_[i] = listeners_[listenerCount_ - 1];
        listeners_[--listenerCount_] = nullptr;
        return;
    }
}

int SteamInvitationManImpl::listenerCount() const {
    std::lock_guard guard(listenerLock_);
    return listenerCount_;
}

int SteamInvitationManImpl::pendingCount() const {
    std::lock_guard guard(queueLock_);
    return count_;
}

std::optional<LobbyInvitation> SteamInvitationManImpl::getInvitation(int index) const {
    std::lock_guard guard(queueLock_);
    if (index < 0 || index >= count_) return std::nullopt;
    return ring_[std::size_t((head_ + index) % InvitationMan::kQueueCapacity)];
}

void SteamInvitationManImpl::clear() {
    std::lock_guard guard(queueLock_);
    count_ = 0;
    head_ = 0;
}

void SteamInvitationManImpl::onJoinRequested(std::uint64_t friendId, std::uint64_t lobbyId) {
    constexpr int kCapacity = InvitationMan::kQueueCapacity;
    const LobbyInvitation entry{friendId, lobbyId};
    {
        std::lock_guard guard(queueLock_);
        bool queued = false;
        for (int i = 0; i < count_ && !queued; ++i)
            queued = ring_[std::size_t((head_ + i) % kCapacity)] == entry;
        if (!queued) {
            // When full with head_ 0, the count drops to 127 and head_ moves to 1, so the new
            // entry lands in slot (1 + 127) % 128 = 0, where the oldest was.
            if (count_ == kCapacity) {
                --count_;
                head_ = (head_ + 1) % kCapacity;
            }
            ring_[std::size_t((head_ + count_) % kCapacity)] = entry;
            ++count_;
        }
    }
    // The queue lock is already released here, so a listener may read the queue from its
    // notification. The listener mutex is held and not recursive, so adding or removing there
    // would deadlock.
    std::lock_guard guard(listenerLock_);
    for (int i = 0; i < listenerCount_; ++i) listeners_[i]->onInvitationReceived(friendId);
}

bool createInvitationMan() {
    std::lock_guard guard(g_holderLock);
    if (!g_manager) g_manager = std::make_unique<SteamInvitationManImpl>();
    return g_manager != nullptr;
}

void destroyInvitationMan() {
    // Declared before the guard so that it is destroyed after it: the manager's destructor then
    // unregisters the callback with the holder lock already released.
    std::unique_ptr<SteamInvitationManImpl> gone;
    std::lock_guard guard(g_holderLock);
    gone = std::move(g_manager);
}

SteamInvitationManImpl* invitationMan() {
    std::lock_guard guard(g_holderLock);
    return g_manager.get();
}
