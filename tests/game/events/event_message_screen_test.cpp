/*
 * Runs the real screen output behind a message window and checks when the name plate and frame
 * exist and when they show. Closing calls the stop callback once and at once, while the frame goes
 * only with the next update, hence the update before the last check.
 */
#include "game/events/event_message_screen.h"

#include <gtest/gtest.h>

#include "game/objects/stage_world.h"

#include "game/ui/frame_layer.h"

namespace {

TEST(EventMessageScreen, NamePlateOnlyWithASpeakerAndHiddenWithTheWindow) {
    LStageWorld world;
    int stops = 0;
    LEventMessageOutput_screen screen(false, [&] { ++stops; });
    LEventMessageWindow window(screen);
    window.open(u"", u"Hello");
    ASSERT_NE(screen.messageFrame(), nullptr);
    EXPECT_EQ(screen.namePlate(), nullptr);
    window.open(u"Mira", u"Hello");
    ASSERT_NE(screen.namePlate(), nullptr);
    EXPECT_GE(screen.namePlate()->width, 148.0f);
    window.update({KEY_L, 0});
    EXPECT_FALSE(screen.messageFrame()->visible());
    EXPECT_FALSE(screen.namePlate()->visible());
    window.update({});
    EXPECT_TRUE(screen.messageFrame()->visible());
    window.close();
    EXPECT_EQ(stops, 1);
    window.update({});
    EXPECT_EQ(screen.messageFrame(), nullptr);
}

}  // namespace
