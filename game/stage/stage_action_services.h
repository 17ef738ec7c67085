// The common actions' services that stage play answers: the drop kinds its spawns gave, the
// blocked stretches of its lanes, whether a stage mode runs, a thrown body's blast, a broken
// prop's bomb, a hit mushroom's poison blobs, a fading body's node and a quake's shake. Main
// thread only.
#pragma once

#include "game/actions/action_services.h"

class LStageActionServices final : public LActionServices {
public:
    void install() { setActionServices(this); }
    void uninstall() {
        if (installedActionServices() == this) setActionServices(nullptr);
    }

    int dropKind(const LCharacter& character) override;
    bool laneBlockedAt(int lane, float x) override;
    bool stageModeRunning() override;
    // A counted defeat or departure joins the stage mode's characters leaving the stage until the
    // book uncounts the character.
    void countStageDefeat() override;
    // A standing red explosion (damage 50, radius 1, with its sound) owned by the body.
    void burstExplosion(LCharacter& body, const LVec3& at) override;
    // The prop's stage bomb (small or large, of the variant's attribute), owned by the prop and
    // tossed from `from` toward its lock-on target or else toward `aim`.
    void dropBomb(LCharacter& body, bool big, int variant, const LVec3& from,
                  const LVec3& aim) override;
    // Two arcing poison blobs from the shooter's cap, one to each side, on its team.
    void firePoisonShots(LCharacter& shooter) override;
    // From the fade's midpoint the body's node takes its colour: red, green and blue added, alpha
    // multiplied, so the colour (f, f, f, 1 - f) the fade writes whitens the body as it clears.
    void fadeBodyNode(LCharacter& character) override;
    // A quake shakes the view as a heavy landing does (amplitude 0.2 world units, lost over 30
    // steps), never lowering a stronger shake. The camera's shake has no place of its own, so
    // the point only says where the quake is.
    void shakePoint(const LVec3& at) override;
};
