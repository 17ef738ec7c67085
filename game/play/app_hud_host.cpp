/*
 * Answers the HUD's questions by reading the application at the time of the call; nothing is
 * cached here. Play state and save records go through data(), which is null without an application
 * or its save service, and its callers then return defaults. Online members and the local slot
 * come from the netplay helpers that the stage hosts hold. Party and member lists work alike: the
 * count is clamped to kPartyCapacity, and the indexed getter tests its index against that count
 * before touching the array.
 */
#include "game/play/app_hud_host.h"

#include <algorithm>

#include "engine/core/input/input.h"
#include "engine/core/input/input_manager.h"
#include "game/app/game_app.h"
#include "game/app/menu_sounds.h"
#include "game/netplay/netplay.h"
#include "game/play/stage_app_hosts.h"
#include "game/save/game_data.h"
#include "game/save/progress.h"

namespace {
constexpr int kPointerPort = 0;
}  // namespace

const LGameData* LAppHudHost::data() const {
    return app_ && app_->services().save ? &app_->services().save->gameData() : nullptr;
}

int LAppHudHost::language() const {
    return hosts_.language();
}

int LAppHudHost::playType() const {
    const LGameData* d = data();
    return d ? d->play.playType : kPlayNone;
}

int LAppHudHost::gameModeId() const {
    return app_ ? app_->currentModeId() : 0;
}

int LAppHudHost::localPlayerSlot() const {
    const LNetplay& net = hosts_.netplay();
    // Offline the local player is slot 0, whatever slot an earlier online game gave.
    return net.online() ? net.localPlayerSlot() : 0;
}

bool LAppHudHost::isPlayerSlotDisconnected(int slot) const {
    return hosts_.playerSlotDisconnected(slot);
}

bool LAppHudHost::mainDisplayBusy() const {
    return hosts_.covered(0) || hosts_.fading();
}

KeyBits LAppHudHost::menuPressed() const {
    return hosts_.menuKeys().pressed;
}

bool LAppHudHost::randomInput() const {
    return inputAgingEnabled();
}

// The pointer in window pixels, with the lower display's scale in the current layout.
LHudPointer LAppHudHost::pointer() const {
    LHudPointer p;
    const RInputManager* input = RInputManager::instance();
    // The manager or the port may be missing; the pointer then keeps its default values and the
    // display scale is not asked for.
    const RInput* port = input ? input->port(kPointerPort) : nullptr;
    if (!port) return p;
    const InputFrame& frame = port->current();
    p.down = frame.pointerPressed != 0;
    p.x = float(frame.pointerX), p.y = float(frame.pointerY);
    p.scale = hosts_.lowerDisplayScale();
    return p;
}

void LAppHudHost::playSound(int id) {
    menuSounds().playSoundEffect(id);
}

int LAppHudHost::connectMode() const {
    const LGameData* d = data();
    return d ? d->play.connectMode : kConnectOffline;
}

int LAppHudHost::partyCount() const {
    const LGameData* d = data();
    // The saved count is bounded before anyone loops over it: -1 reads as 0, and a count above
    // kPartyCapacity reads as kPartyCapacity.
    return d ? std::clamp(d->play.partyCount, 0, kPartyCapacity) : 0;
}

LHudPartyEntry LAppHudHost::partyEntry(int index) const {
    if (index < 0 || index >= partyCount()) return {};
    // data() needs no null test here: without save data partyCount() is 0, so every index has
    // already returned above.
    const PartyEntry& e = data()->play.party[std::size_t(index)];
    return {e.charaId, e.level};
}

std::optional<LHudPartyEntry> LAppHudHost::currentPartyEntry() const {
    const LGameData* d = data();
    // The current entry must lie inside the clamped party. With a party of 2, entries 0 and 1
    // pass, while -1 and 2 give no entry.
    if (!d || d->play.currentPartyEntry < 0 || d->play.currentPartyEntry >= partyCount())
        return std::nullopt;
    return partyEntry(d->play.currentPartyEntry);
}

int LAppHudHost::memberCount() const {
    const LNetplay& net = hosts_.netplay();
    return net.online() ? std::clamp(net.playerCount(), 0, kPartyCapacity) : 0;
}

LHudMember LAppHudHost::member(int index) const {
    if (index < 0 || index >= memberCount()) return {};
    const NetPlayerInfo& p = hosts_.netplay().playerInfo()[std::size_t(index)];
    LHudMember m;
    m.local = p.local != 0;
    m.score = p.rankingPoints;
    m.leaderboardRank = p.leaderboardRank;
    m.rankTitle = p.grade;
    m.typeId = p.characterId;
    m.level = p.level;
    // Copies up to the first zero character, or the whole array when it holds none, so a name that
    // fills the array needs no terminator.
    m.nickname.assign(p.name.data(), std::find(p.name.begin(), p.name.end(), u'\0'));
    return m;
}

LHudChosenChara LAppHudHost::chosenCharacter() const {
    const LGameData* d = data();
    if (!d) return {};
    return {d->play.charaValid != 0, d->play.randomChara != 0, d->play.chosenChara};
}

LHudSavedChara LAppHudHost::savedCharacter(int typeId) const {
    const LGameData* d = data();
    const SaveCharaRecord* record = d ? getSaveCharaRecord(d->record, typeId) : nullptr;
    if (!record) return {};
    LHudSavedChara saved;
    saved.stats = record->stats.stats;
    saved.level = record->level;
    saved.experience = record->experience;
    // std::copy does not check the destination, so saved.items must have room for at least as many
    // entries as the record's equipment.
    std::copy(record->equipment.begin(), record->equipment.end(), saved.items.begin());
    return saved;
}

float LAppHudHost::levelExpProgress(int level, int experience) const {
    // The leading :: selects the free function; without it the name would resolve to this method,
    // which would call itself without end.
    return ::levelExpProgress(level, experience);
}

std::array<int, 4> LAppHudHost::roomWishes() const {
    const LGameData* d = data();
    if (!d) return {};
    return {d->play.roomWish[0], d->play.roomWish[1], d->play.roomWish[2], d->play.roomWish[3]};
}

RRef<LRaniSource> LAppHudHost::sharedRani32(int row) const {
    return hosts_.sharedRani32(row);
}
