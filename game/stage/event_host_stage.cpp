#include "game/stage/event_host_stage.h"

#include "game/app/menu_sounds.h"
#include "game/events/event_texts.h"
#include "game/objects/character.h"
#include "game/stage/event_character_ops.h"
#include "game/stage/stage_camera.h"
#include "game/stage/stage_command_host.h"
#include "game/stage/stage_groups.h"
#include "game/stage/stage_host.h"

namespace {

std::array<float, 4> rgba(std::uint32_t value) {
    return {static_cast<float>((value >> 24) & 0xFF) / 255,
            static_cast<float>((value >> 16) & 0xFF) / 255,
            static_cast<float>((value >> 8) & 0xFF) / 255, static_cast<float>(value & 0xFF) / 255};
}

}  // namespace

LEventHost_stage::LEventHost_stage(bool japaneseTexts)
    : screen_(japaneseTexts, [this] { stopNarration(); }), window_(screen_) {}

LEventHost_stage::~LEventHost_stage() = default;

ObjectHandle LEventHost_stage::namedObject(std::int32_t slot) {
    return stageGroups().namedObject(slot);
}

ObjectHandle LEventHost_stage::eventCharacter(std::int32_t slot) {
    const ObjectHandle h = namedObject(slot);
    return asCharacter(lookupObject(h)) ? h : 0;
}

bool LEventHost_stage::objectExists(ObjectHandle handle) {
    return lookupObject(handle) != nullptr;
}

void LEventHost_stage::characterOp(int op, ObjectHandle handle, const LEventArgs& a) {
    LCharacter* c = asCharacter(lookupObject(handle));
    if (!c || runEventPlacementOp(*c, op, a)) return;
    characterAction(op, *c, a);
}

void LEventHost_stage::cameraOp(int op, const LEventArgs& a) {
    runEventCameraOp(stageCamera(), op, a, op == 40 ? namedObject(a[0]) : 0);
}

void LEventHost_stage::screenOp(int op, const LEventArgs& a) {
    LStageCommandHost& host = stageCommandHost();
    switch (op) {
        case 48:
            host.fadeIn(a[0], a[1]);
            break;
        case 49:
            host.fadeOut(a[0], {0, 0, 0, 1}, a[1]);
            break;
        case 50:
            host.fadeOut(a[0], {1, 1, 1, 1}, a[1]);
            break;
        case 51:
            host.fadeOut(a[0], rgba(static_cast<std::uint32_t>(a[1])), a[2]);
            break;
        default:
            runEventScrollOp(scroll_, op, a);
            break;
    }
}

void LEventHost_stage::idleAllStageCharacters() {
    ::idleAllStageCharacters(stageGroups());
}

void LEventHost_stage::playMusic(int id) {
    stageCommandHost().changeMusic(id);
}

void LEventHost_stage::fadeOutMusic(int) {
    stageCommandHost().fadeOutMusic(LStageCommandHost::kMusicFadeFrames);
}

void LEventHost_stage::playSoundEffect(int id) {
    menuSounds().playSoundEffect(id);
}

const char16_t* LEventHost_stage::eventText(std::uint32_t id) {
    return eventTextById(id);
}

void LEventHost_stage::openMessage(const char16_t* speaker, const char16_t* text) {
    window_.open(speaker ? speaker : u"", text ? text : u"");
}

std::int32_t LEventHost_stage::partyCharacter(int index) {
    const auto party = stageCommandHost().party();
    return index >= 0 && static_cast<std::size_t>(index) < party.size() ? party[index].characterId
                                                                        : 0;
}

std::int32_t LEventHost_stage::playType() {
    return stageHost().playType();
}
