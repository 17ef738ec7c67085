/*
 * Answers the application's online-play calls by passing them to the network manager, the session
 * record, the netplay helpers or the process's invitation manager. The pointers to these are
 * tested at each call, since the record and the helpers can be replaced or removed between calls.
 * In a fixed step advanceFrame comes before stepInput, which hands out the input of the step that
 * was let through.
 */
#include "game/app/net_online_session.h"

#include "engine/core/input/input.h"
#include "game/netplay/netplay.h"
#include "game/objects/step_input.h"

#include "game/online/lobby/invitation_man.h"
#include "game/online/lobby/matchmake_service_client.h"
#include "game/online/scenes/network_manager.h"
#include "game/online/session/net_play_session_data.h"
#include "game/save/game_data.h"

LNetOnlineSession::LNetOnlineSession(NetworkManager* manager, LNetServiceClientFactory factory)
    : manager_(manager) {
    // Without a manager seams_ stays empty, so managerSeams() gives null.
    if (!manager_) return;
    seams_.emplace(*manager_);
    manager_->setMailbox(&mailbox_);
    manager_->setServiceClientFactory(
        factory ? std::move(factory) : matchmakeServiceClientFactory(platformMatchmakeServices));
}

LNetOnlineSession::~LNetOnlineSession() {
    // The manager is stopped while it still has its mailbox and factory; they are taken back
    // afterwards, so it keeps no pointer to mailbox_ once this object is gone.
    stop();
    if (!manager_) return;
    // A different mailbox set on the manager in the meantime is left in place.
    if (manager_->mailbox() == &mailbox_) manager_->setMailbox(nullptr);
    manager_->setServiceClientFactory({});
}

void LNetOnlineSession::create() {
    createInvitationMan();
}

void LNetOnlineSession::addInvitationListener(InvitationMan::Listener& listener) {
    // The listener is not remembered here, so one added while there is no invitation manager is
    // dropped.
    if (SteamInvitationManImpl* man = invitationMan()) man->addListener(&listener);
}

void LNetOnlineSession::removeInvitationListener(InvitationMan::Listener& listener) {
    if (SteamInvitationManImpl* man = invitationMan()) man->removeListener(&listener);
}

void LNetOnlineSession::stop() {
    // Can be called repeatedly, as destroy() and the destructor both come here: a manager that is
    // not running is not stopped again, and the mailbox is reset either way.
    if (manager_ && manager_->running()) manager_->stop(false);
    mailbox_.reset();
}

void LNetOnlineSession::destroyInvitations() {
    destroyInvitationMan();
}

void LNetOnlineSession::scenePreFrame() {
    if (manager_) manager_->beginSceneFrame();
}

void LNetOnlineSession::updateScene() {
    if (manager_) manager_->updateScene();
}

void LNetOnlineSession::sceneDrawnFrame() {
    if (manager_) manager_->endSceneFrame();
}

void LNetOnlineSession::setLocalPlayerSlot(int slot) {
    // The range is checked before the narrowing cast, which would turn 256 into slot 0 and -1 into
    // 255.
    if (netplay_ && slot >= 0 && slot < 4) netplay_->setLocalPlayerSlot(std::uint8_t(slot));
}

int LNetOnlineSession::localPlayerSlot() const {
    return netplay_ ? netplay_->localPlayerSlot() : 0;
}

void LNetOnlineSession::frameBarrier() {
    if (record_) record_->frameBarrier();
}

void LNetOnlineSession::awaitPeers() {
    if (record_) record_->awaitPeers();
}

bool LNetOnlineSession::advanceFrame(std::uint32_t localKeys) {
    // The pacing counts down before the lock-step is asked, so a step held back for missing input
    // still counts.
    if (manager_) manager_->countDownSearchPacing();
    return record_ ? record_->advanceFrame(localKeys) : true;
}

int LNetOnlineSession::connectionKind() const {
    return record_ && record_->status().active ? int(record_->room().connectMode()) : 0;
}

int LNetOnlineSession::matchingKind() const {
    const LGameData* data = netplay_ ? netplay_->gameData() : nullptr;
    return data ? int(data->play.roomRole) : 0;
}

bool LNetOnlineSession::isNetQuitMenuBlocked() const {
    return !netplay_ || netplay_->isNetQuitMenuBlocked();
}

bool LNetOnlineSession::gameInProgress() const {
    return record_ && record_->isNetGameRunning();
}

std::uint32_t LNetOnlineSession::sharedRandomSeed() const {
    return record_ ? record_->getSharedRandomSeed() : 0;
}

bool LNetOnlineSession::stepInput(LStepInput& out) {
    if (!gameInProgress()) return false;
    // The error case is handled before the lock-step record is read, and it leaves out.frame as
    // the caller set it.
    if (record_->status().errorFlag) {
        // The devices' fallback: this machine's own slot plays on from its local port.
        out.pads = {};
        // The pads were cleared just above, so a slot without a device reads as no keys held,
        // pressed or released.
        for (int slot = 0; slot < kStepSlotCount; ++slot) {
            if (const RInput* device = record_->getPlayerInputDevice(slot))
                out.pads[std::size_t(slot)] = {device->held(), device->pressed(),
                                               device->released()};
        }
        return true;
    }
    NetStepRecord record;
    // On this failure out has not been touched yet.
    if (!record_->stepRecord(record)) return false;
    out.frame = record.frame;
    for (std::size_t slot = 0; slot < out.pads.size(); ++slot) {
        const NetStepPad& pad = record.pads[slot];
        out.pads[slot] = {KeyBits(pad.held), KeyBits(pad.pressed), KeyBits(pad.released)};
    }
    return true;
}
