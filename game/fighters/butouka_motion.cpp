// The brawler's small shared pieces: facing offsets, the speed word of his rushing moves (the
// uppercut and the glide) with the starts that set it, and the contact test of his dive kick.
#include "game/actions/start_descriptor.h"
#include "game/fighters/butouka_local.h"
#include "game/fighters/butouka_starts.h"

namespace {

constexpr float kUppercutSpeed = 10.0f, kGlideSpeed = 14.0f;

}  // namespace

float butoukaForward(const LCharacter& c, float d) {
    return c.facingLeft() ? -d : d;
}

float butoukaSpeed(const LCharacter& c) {
    return wordFloat(c.work.word);
}

void setButoukaSpeed(LCharacter& c, float speed) {
    setWordFloat(c.work.word, speed);
}

bool takeBoxContact(LCharacter& c) {
    LReceivedHit& r = c.records[0];
    if (!(r.clashPartner || r.guardMet || r.hitTarget)) return false;
    r.clashPartner = r.guardMet = r.hitTarget = 0;
    return true;
}

void butouka_start187(LCharacter& c) {
    if (start(c, startAction187Anim3420Speed10)) setButoukaSpeed(c, kUppercutSpeed);
}

void butouka_start200(LCharacter& c) {
    if (start(c, startAction200Anim3620Speed14ClearLatch)) setButoukaSpeed(c, kGlideSpeed);
}
