// The effects that items, a character's timed states and the computer control show: pick-up
// sparkles, status particles, the skill mode's circles and rings, stat-modifier marks and the
// alert mark. The effects room installs its spawners at start-up; until then a stand-in that shows
// nothing is installed, which is also how headless peers and the tests run. Effects never change
// the outcome of a step. Main thread only.
#pragma once

class LCharacter;
class LDisplay;

class LObjectEffects {
public:
    virtual ~LObjectEffects() = default;

    // A spinning zoom effect above a picked-up item.
    virtual void pickupSparkle(const LDisplay& item) = 0;
    // Status work: burn's flame at a point of the body, shock's spark near it, petrify's rock
    // debris, darkness' dark particle, poison's particle.
    virtual void burnFlame(const LCharacter& c) = 0;
    virtual void shockSpark(const LCharacter& c) = 0;
    virtual void rockDebris(const LCharacter& c) = 0;
    virtual void darkParticle(const LCharacter& c) = 0;
    virtual void poisonParticle(const LCharacter& c) = 0;
    // Skill mode: the two spinning zooms of a start, the two expanding rings of an end, the magic
    // circles at the feet and the rising scale effect of animation 7, 8 or 9.
    virtual void skillStart(const LCharacter& c) = 0;
    virtual void skillEnd(const LCharacter& c) = 0;
    virtual void skillCircles(const LCharacter& c) = 0;
    virtual void skillRise(const LCharacter& c, int animation) = 0;
    // A stat modifier's zoom mark of an effect texture, drifting up or down by drift per step.
    virtual void modifierMark(const LCharacter& c, int texture, float drift) = 0;
    // The alert mark over the head of a computer character that spotted its target.
    virtual void alertMark(const LCharacter& c) = 0;
};

// Shows nothing: the effects room is not installed.
class LObjectEffectsStandIn : public LObjectEffects {
public:
    void pickupSparkle(const LDisplay&) override {}
    void burnFlame(const LCharacter&) override {}
    void shockSpark(const LCharacter&) override {}
    void rockDebris(const LCharacter&) override {}
    void darkParticle(const LCharacter&) override {}
    void poisonParticle(const LCharacter&) override {}
    void skillStart(const LCharacter&) override {}
    void skillEnd(const LCharacter&) override {}
    void skillCircles(const LCharacter&) override {}
    void skillRise(const LCharacter&, int) override {}
    void modifierMark(const LCharacter&, int, float) override {}
    void alertMark(const LCharacter&) override {}
};

// The installed effects (the stand-in until one is installed; never null).
LObjectEffects& objectEffects();
// Installs effects (null: the stand-in); the caller keeps them alive while installed.
void setObjectEffects(LObjectEffects* effects);
