// A quest message on screen 0: over a half-dark veil of the whole screen (when asked), the
// message picture of the kind, centred near the top half. Made by the application's stage hosts
// for the quest-message command, which owns it; dropping it takes both off. Main thread only.
#pragma once

#include "engine/core/memory/ref_counted.h"
#include "game/anime/anime_sprite.h"
#include "game/stage/stage_command_host.h"
#include "game/ui/rani_layer.h"

class LQuestMessageLayers final : public LQuestMessagePictures {
public:
    // pictures: the messages' rani (one step per kind); null or unreadable shows the veil only.
    LQuestMessageLayers(const RRef<LRaniSource>& pictures, int kind, bool backdrop);

    const RRef<LAnimeSprite>& veil() const { return veil_; }
    const RRef<LRaniLayer8888>& message() const { return message_; }

private:
    RRef<LAnimeSprite> veil_;
    RRef<LRaniLayer8888> message_;
};
