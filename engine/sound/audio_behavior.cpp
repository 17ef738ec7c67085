/*
 * Timed behaviours sit in one doubly linked list whose links live in the behaviours themselves.
 * Each notes the sound clock when built, joins through addAudioBehavior, and is stepped by
 * updateAudioBehaviors until its run returns true or something marks it finished. Marking only
 * sets a flag; an update's second pass deletes, and the destructor does the unlinking.
 */
#include "engine/sound/audio_behavior.h"

#include <algorithm>

#include "engine/sound/sound_clock.h"
#include "engine/sound/voice.h"

// The list of every behaviour, newest at the head.
struct RAudioBehaviorList {
    RAudioBehavior* head = nullptr;
    RAudioBehavior* tail = nullptr;
    int count = 0;

    void pushFront(RAudioBehavior* b) {
        b->prev_ = nullptr;
        b->next_ = head;
        if (head) head->prev_ = b;
        head = b;
        if (!tail) tail = b;
        ++count;
    }
    void unlink(RAudioBehavior* b) {
        if (b->prev_) b->prev_->next_ = b->next_;
        if (b->next_) b->next_->prev_ = b->prev_;
        if (head == b) head = b->next_;
        if (tail == b) tail = b->prev_;
        b->next_ = b->prev_ = nullptr;
        --count;
    }
    // A null prev_ fits both the head and an unlinked behaviour, so the comparison with head tells
    // them apart.
    bool contains(const RAudioBehavior* b) const { return b->prev_ || head == b; }
    static RAudioBehavior* next(const RAudioBehavior* b) { return b->next_; }
};

namespace {
RAudioBehaviorList g_behaviors;
}

RAudioBehavior::RAudioBehavior(RVoice* voice) : voice_(voice), startTime_(soundClockMs()) {}

RAudioBehavior::~RAudioBehavior() {
    if (g_behaviors.contains(this)) g_behaviors.unlink(this);
}

bool RAudioBehavior_stop::run(RVoice& voice, std::uint32_t) {
    voice.stopNow();
    return true;
}

RAudioBehavior_fade::RAudioBehavior_fade(float from, float to, RVoice* voice,
                                         std::uint32_t durationMs)
    : RAudioBehavior(voice), from_(from), to_(to), durationMs_(durationMs) {
    // Takes effect at construction, before any delay has passed; voice must not be null.
    voice->setFading(true);
    voice->setFadeVolume(from);
    voice->setVolume(to);
}

RAudioBehavior_fade::~RAudioBehavior_fade() {
    // One flag for every fade of the voice: the first one gone ends fading for all.
    if (RVoice* v = voice()) v->setFading(false);
}

bool RAudioBehavior_fade::run(RVoice& voice, std::uint32_t elapsedMs) {
    // A zero duration skips the division and lands on to_ at once. Fading 1 to 0 over 200 ms,
    // elapsed 50 gives x 0.25 and volume 0.75; elapsed 200 still returns false, so the fade
    // finishes at a later update.
    if (durationMs_ != 0 && elapsedMs <= durationMs_) {
        const float x = std::clamp(float(elapsedMs) / float(durationMs_), 0.0f, 1.0f);
        voice.setFadeVolume(from_ + (to_ - from_) * x);
        return false;
    }
    voice.setFadeVolume(to_);
    return true;
}

void addAudioBehavior(RAudioBehavior* behavior) {
    g_behaviors.pushFront(behavior);
}

void updateAudioBehaviors() {
    const std::uint32_t now = soundClockMs();
    for (RAudioBehavior* b = g_behaviors.head; b; b = RAudioBehaviorList::next(b)) {
        if (b->isFinished()) continue;
        RVoice* voice = b->voice();
        if (!voice || !voice->sound()) {
            b->markFinished();
            continue;
        }
        // Unsigned subtraction survives the clock's wrap: start 0xFFFFFFF0 and now 0x10 give 32
        // ms. Elapsed includes the delay.
        const std::uint32_t elapsed = now - b->startTime();
        if (elapsed >= b->delay() && b->run(*voice, elapsed)) b->markFinished();
    }
    for (RAudioBehavior* b = g_behaviors.head; b;) {
        // Read before the delete, which clears b's links and frees it.
        RAudioBehavior* next = RAudioBehaviorList::next(b);
        if (b->isFinished()) delete b;
        b = next;
    }
}

void finishAudioBehaviorsOf(const RVoice* voice) {
    for (RAudioBehavior* b = g_behaviors.head; b; b = RAudioBehaviorList::next(b)) {
        if (b->voice() == voice) b->markFinished();
    }
}

// The voice must still be alive, because a fade's destructor calls setFading on it.
void deleteAudioBehaviorsOf(const RVoice* voice) {
    for (RAudioBehavior* b = g_behaviors.head; b;) {
        RAudioBehavior* next = RAudioBehaviorList::next(b);
        if (b->voice() == voice) delete b;
        b = next;
    }
}

// Each delete unlinks the head, so the loop advances.
void deleteAllAudioBehaviors() {
    while (g_behaviors.head) delete g_behaviors.head;
}

int audioBehaviorCount() {
    return g_behaviors.count;
}
