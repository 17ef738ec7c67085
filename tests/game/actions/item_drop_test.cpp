#include <gtest/gtest.h>

#include "arena.h"
#include "game/objects/item_table.h"
#include "game/objects/object_classes.h"
#include "game/objects/stage_world.h"
#include "support/action_services_stand_in.h"

namespace {

class HerbDrops : public LActionServicesStandIn {
public:
    int dropKind(const LCharacter&) override { return kItemHerb; }
};

// A defeated character with a herb as its drop leaves the herb lying where it fell.
TEST(ItemDrop, DefeatedCharacterDropsItsItem) {
    LStageWorld world;
    Arena arena;
    HerbDrops drops;
    ScopedActionServices installed(drops);  // in place of the arena's stand-in
    arena.spawn(0, 1, 0, 0, false);
    LCharacter& dummy = arena.spawn(4, 2, 1.2f, 0, true);
    dummy.hp = dummy.lowerHp = 5;
    arena.setScript(0, {{1, KEY_B}, {10, 0}});
    arena.run(200);
    ASSERT_EQ(arena.character(1), nullptr);
    int herbs = 0;
    for (LObject* o = stageWorld().objects.head; o; o = o->next)
        if (o->kind() == ObjectKind::Item && !o->dead)
            herbs += static_cast<LItem*>(o)->itemId == kItemHerb;
    EXPECT_EQ(herbs, 1);
}

}  // namespace
