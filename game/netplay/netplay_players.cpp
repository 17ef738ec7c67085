/*
 * Tells which slots of an online game still have their player, defeats the characters of those
 * that lost theirs, and finds the local player's name.
 */
#include <algorithm>
#include <cmath>

#include "engine/core/text/text_encoding.h"
#include "game/netplay/netplay.h"
#include "game/online/session/net_play_session_data.h"
#include "game/save/game_data.h"
#include "platform/steam_friends.h"

bool LNetplay::isPlayerSlotConnected(int slot) const {
    if (slot < 0 || slot >= 4 || !session_) return false;
    const NetSlotView view = session_->room().slotView();
    // A slot the lock step still awaits counts as connected, even if the room's view has dropped
    // it.
    return view.connected[std::size_t(slot)] || session_->lockStep().slotAwaiting(slot);
}

bool LNetplay::isPlayerSlotDisconnected(int slot) const {
    if (!online() || !active() || !session_->status().inGame) return false;
    return slot >= 0 && slot < 4 && players_[std::size_t(slot)].present &&
           !isPlayerSlotConnected(slot);
}

void LNetplay::removeDisconnectedPlayers(bool force) {
    if (!online() || !session_) return;
    // force skips the in-game condition, but online play and a session are still required.
    if (!force && !(active() && session_->status().inGame)) return;
    // Only a member's slot can lose its player: a computer ally's slot never had a connection,
    // and the ally plays on.
    for (int slot = 0; slot < 4; ++slot)
        if (players_[std::size_t(slot)].present && !isPlayerSlotConnected(slot))
            host_.defeatPlayerSlot(slot);
}

std::u16string LNetplay::getPlayerName() const {
    if (platform::steam::Friends* friends = platform::steam::friends())
        return utf8ToWide(friends->getPersonaName());
    if (data_ && data_->record.nicknameSet) {
        const auto& nick = data_->record.nickname;
        // The nickname ends at its first null, or fills the whole array when it has none.
        return {nick.data(),
                std::size_t(std::find(nick.begin(), nick.end(), u'\0') - nick.begin())};
    }
    return host_.japanese() ? u"？？？" : u"???";
}

float rateFromScaled(std::int64_t value) {
    // Undoes scaledRate: 12500 becomes 12.5, and peers' values outside the range are clamped.
    return std::clamp(float(value) * 0.001f, 0.0f, 100.0f);
}
