/*
 * Picks the sound of a character's landing or bounce from its type and shakes the camera for the
 * large and heavy types. Both entry points go through play, differing in the ordinary sound and
 * the bounce flag.
 */
#include "game/objects/landing_sounds.h"

#include <algorithm>
#include <array>

#include "game/objects/character.h"
#include "game/objects/display_node.h"
#include "game/objects/stage_view.h"
#include "game/objects/stage_world.h"

namespace {

constexpr int kSoundLanding = 43, kSoundBounce = 44, kSoundLandingLarge = 92,
              kSoundLandingHeavy = 97;
constexpr int kHeavyType = 44;
constexpr std::array<int, 6> kLargeTypes = {21, 25, 39, 41, 42, 49};
constexpr int kLargeBouncer = 48;
constexpr float kLandingShake = 0.2f;

void play(const LCharacter& c, int normalSound, bool bounce) {
    const int type = c.typeId;
    // Type 48 counts as large just when bouncing: it bounces with sound 92 but lands with the
    // ordinary 43.
    const bool large =
        std::find(kLargeTypes.begin(), kLargeTypes.end(), type) != kLargeTypes.end() ||
        (bounce && type == kLargeBouncer);
    int sound = normalSound;
    if (large)
        sound = kSoundLandingLarge;
    else if (type == kHeavyType)
        sound = kSoundLandingHeavy;
    objectPresentation().playSoundEffect(sound);
    // A replaced sound marks a large or heavy type, so ordinary characters cause no shake. This
    // relies on neither special sound equalling a normal one.
    if (sound != normalSound)
        stageWorld().view().raiseCameraShake(kLandingShake, kLandingShake / 30);
}

}  // namespace

void playLandingSound(const LCharacter& character) {
    play(character, kSoundLanding, false);
}

void playBounceSound(const LCharacter& character) {
    play(character, kSoundBounce, true);
}
