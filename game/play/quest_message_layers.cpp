/*
 * Builds both layers once in the constructor and holds them by counted references, so the message
 * stands as a still picture until its owner drops it.
 */
#include "game/play/quest_message_layers.h"

#include "game/ui/screen_veil.h"

namespace {

constexpr std::int16_t kScreen = 0;
// Lower priorities draw later: the message over the veil, both over the display panels.
constexpr std::int32_t kVeilPriority = 2, kMessagePriority = 1;
constexpr float kVeilAlpha = 128.0f / 255.0f;
constexpr float kMessageX = 200, kMessageY = 112;
constexpr float kMessageScale = 1.0f / 3;

}  // namespace

LQuestMessageLayers::LQuestMessageLayers(const RRef<LRaniSource>& pictures, int kind,
                                         bool backdrop) {
    if (backdrop) {
        veil_ = makeScreenVeil(kScreen, kVeilPriority, kVeilAlpha);
    }
    // The veil is already up at this point; message() stays null on this path.
    if (!pictures || !pictures->view().isValid()) return;
    message_ = makeRef<LRaniLayer8888>(kScreen, kMessagePriority, pictures, 0);
    message_->setScale(kMessageScale, kMessageScale);
    message_->setPosition(kMessageX, kMessageY, 0);
    message_->animation = 0;
    // The kind serves as the animation time: kind 3 shows the picture at time 3, and with playing
    // off it stays there.
    message_->time = float(kind);
    message_->playing = false;
    message_->refresh();
}
