#include "game/app/net_online_session.h"

#include "game/online/invitation_man.h"
#include "game/online/matchmake_service_client.h"
#include "game/online/net_play_session_data.h"
#include "game/online/network_manager.h"

LNetOnlineSession::LNetOnlineSession(NetworkManager* manager, LNetServiceClientFactory factory)
    : manager_(manager) {
    if (!manager_) return;
    seams_.emplace(*manager_);
    manager_->setMailbox(&mailbox_);
    manager_->setServiceClientFactory(
        factory ? std::move(factory) : matchmakeServiceClientFactory(platformMatchmakeServices));
}

LNetOnlineSession::~LNetOnlineSession() {
    stop();
    if (!manager_) return;
    if (manager_->mailbox() == &mailbox_) manager_->setMailbox(nullptr);
    manager_->setServiceClientFactory({});
}

void LNetOnlineSession::create() {
    createInvitationMan();
}

void LNetOnlineSession::addInvitationListener(InvitationMan::Listener& listener) {
    if (SteamInvitationManImpl* man = invitationMan()) man->addListener(&listener);
}

void LNetOnlineSession::removeInvitationListener(InvitationMan::Listener& listener) {
    if (SteamInvitationManImpl* man = invitationMan()) man->removeListener(&listener);
}

void LNetOnlineSession::stop() {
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

bool LNetOnlineSession::advanceFrame() {
    if (manager_) manager_->countDownSearchPacing();
    return record_ ? record_->advanceFrame() : true;
}

int LNetOnlineSession::connectionKind() const {
    return record_ && record_->status().active ? int(record_->room().connectMode()) : 0;
}

bool LNetOnlineSession::gameInProgress() const {
    return record_ && record_->isNetGameRunning();
}

std::uint32_t LNetOnlineSession::sharedRandomSeed() const {
    return record_ ? record_->getSharedRandomSeed() : 0;
}

RInput* LNetOnlineSession::playerInputDevice(int slot) {
    return gameInProgress() ? record_->getPlayerInputDevice(slot) : nullptr;
}
