/*
 * Keeps peers packed in the first count_ slots of a fixed array, searched in order. Removal moves
 * entries, so a pointer or index from find() or add() may afterwards name another peer.
 */
#include "game/online/peer/net_peer_list.h"

LNetPeer* LNetPeerList::find(platform::net::UserId id) {
    for (std::size_t i = 0; i < count_; ++i) {
        if (peers_[i].id == id) return &peers_[i];
    }
    return nullptr;
}

const LNetPeer* LNetPeerList::find(platform::net::UserId id) const {
    return const_cast<LNetPeerList*>(this)->find(id);
}

LNetPeer& LNetPeerList::add(platform::net::UserId id, std::uint16_t flags) {
    // With 64 listed, slot 63 is overwritten and the count stays. An id already listed is not
    // looked for.
    const std::size_t at = count_ < kCapacity ? count_++ : kCapacity - 1;
    peers_[at] = LNetPeer{id, LNetPeer::kJoining, flags};
    return peers_[at];
}

bool LNetPeerList::remove(platform::net::UserId id) {
    LNetPeer* peer = find(id);
    if (!peer) return false;
    *peer = peers_[--count_];
    return true;
}

std::vector<LNetPeer> LNetPeerList::connected() const {
    // Copies, so the result stays valid after the list changes.
    std::vector<LNetPeer> out;
    for (std::size_t i = 0; i < count_; ++i) {
        if (peers_[i].state == LNetPeer::kConnected) out.push_back(peers_[i]);
    }
    return out;
}
