/*
 * Exercises a 2D screen without drawing a frame: its place in the global screen list, the slots it
 * hands out, the chain of its objects and the sorted entries it builds from them. A test quad
 * stands in for a sprite and counts the calls the screen makes on it. Objects join through
 * setScreen(), which puts them on the chain and asks for a slot; update() then runs pass 1 over
 * the chain, sorts, and runs pass 2 over the visible entries. Chain order is newest first, while
 * ties among the entries go oldest first, so many expectations turn on the order of the add()
 * calls.
 */
#include "engine/graphics/screen.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// A quad that asks for sorting whenever it is visible and records its passes.
class ScreenQuad final : public R2dRenderObject {
public:
    explicit ScreenQuad(std::int16_t tag) : R2dRenderObject(tag) {}
    int kind() const override { return R2D_KIND_QUAD; }
    // The result tells the screen whether to sort this object among the visible ones. The detach
    // in pass 1 happens while the screen is still walking its chain.
    bool update(float, int pass) override {
        ++passes[pass];
        if (leaveInUpdate && pass == 1) detach();
        return isVisible();
    }
    void resetIndices() override { ++resets; }
    void onSlotAssigned() override { ++slotEvents; }
    // Leaves the screen from inside its own first pass.
    bool leaveInUpdate = false;

    // Indexed by the pass number itself, so passes[1] and passes[2] are the ones the tests read
    // and passes[0] is spare.
    int passes[3] = {};
    int resets = 0;
    int slotEvents = 0;
};

std::vector<std::int16_t> entryTags(const R2dScreen& screen) {
    std::vector<std::int16_t> tags;
    for (const R2dRenderObject* o : screen.entries()) tags.push_back(o->tag());
    return tags;
}

class R2dScreenTest : public ::testing::Test {
protected:
    // The default flags outlive a single test, so TearDown puts them back to 0. They are set
    // before a test makes its quads, and the depth part of the sort test relies on them.
    void SetUp() override { setDefault2dFlags(R2D_DEPTH_SORT); }
    void TearDown() override { setDefault2dFlags(0); }

    // The caller must keep the returned reference: the screen does not keep its objects alive, and
    // a dropped quad unlinks itself and frees its slot.
    RRef<ScreenQuad> add(R2dScreen& screen, std::int16_t tag, bool visible = true) {
        RRef<ScreenQuad> quad = makeRef<ScreenQuad>(tag);
        quad->setScreen(&screen);
        quad->setVisible(visible);
        return quad;
    }
};

}  // namespace

TEST_F(R2dScreenTest, FiveScreensListedNewestFirst) {
    auto screens = create2dScreens();
    std::vector<std::string> names;
    std::vector<int> ids;
    for (R2dScreen* s = R2dScreen::firstScreen(); s; s = s->nextScreen()) {
        ids.push_back(s->id());
        names.push_back(s->name());
    }
    // Newest first means the ids were created as 1, 0, 2, 3, 4, with the background of display 0
    // before its main screen.
    EXPECT_EQ(ids, (std::vector<int>{4, 3, 2, 0, 1}));
    EXPECT_EQ(names, (std::vector<std::string>{"uiWorldBg_1", "uiWorldBg_app", "uiWorld1",
                                               "uiWorld0", "uiWorld0_bg"}));
    EXPECT_STREQ(findScreenById(SCREEN_UI_WORLD0)->name(), "uiWorld0");
    // Two screens share display 0. The newer one, uiWorld0, is the one found, not uiWorld0_bg.
    EXPECT_STREQ(findScreenByDisplay(0)->name(), "uiWorld0");
    EXPECT_STREQ(findScreenByDisplay(3)->name(), "uiWorldBg_1");
    EXPECT_EQ(findScreenById(9), nullptr);
    EXPECT_EQ(findScreenByDisplay(7), nullptr);
    EXPECT_EQ(findScreenById(SCREEN_UI_WORLD_BG_APP)->capacity(), 4u);
    for (const RRef<R2dScreen>& s : screens) EXPECT_TRUE(s->isSetUp()) << s->name();

    RRef<R2dRenderObject> quad = makeRef<ScreenQuad>(1);
    attachToScreen(quad, SCREEN_UI_WORLD1);
    EXPECT_EQ(quad->screen(), screens[2].get());
    // An unknown id leaves the object on the screen it already has.
    attachToScreen(quad, 42);
    EXPECT_EQ(quad->screen(), screens[2].get());
    screens = {};
    EXPECT_EQ(R2dScreen::firstScreen(), nullptr);
    EXPECT_EQ(quad->screen(), nullptr);  // the screen let its objects go
}

TEST_F(R2dScreenTest, SlotBitmapPresetsBitsBeyondTheCapacity) {
    struct Case {
        std::uint16_t capacity;
        std::uint32_t words, lastWord;
    };
    // One bit per slot in 32-bit words, rounded up. Capacity 33 needs 2 words; the last has bit 0
    // free and bits 1 to 31 preset, giving 0xFFFFFFFE. Preset bits block allocation but do not
    // count as used.
    const Case cases[] = {{2048, 64, 0}, {4, 1, 0xFFFFFFF0u}, {33, 2, 0xFFFFFFFEu}, {32, 1, 0}};
    for (const Case& c : cases) {
        RRef<R2dScreen> screen = makeRef<R2dScreen>(7, 0, c.capacity, 0u, "t");
        const R2dSlotBitmap& bitmap = screen->slotBitmap();
        ASSERT_EQ(bitmap.wordCount(), c.words) << c.capacity;
        EXPECT_EQ(bitmap.word(c.words - 1), c.lastWord) << c.capacity;
        EXPECT_EQ(bitmap.usedCount(), 0u);
    }
}

TEST_F(R2dScreenTest, SlotsFromBothEnds) {
    RRef<R2dScreen> screen = makeRef<R2dScreen>(7, 0, 40, 0u, "t");
    EXPECT_EQ(screen->allocateSlot(false), 0);
    EXPECT_EQ(screen->allocateSlot(false), 1);
    EXPECT_EQ(screen->allocateSlot(true), 39);  // never a preset bit past the capacity
    EXPECT_EQ(screen->allocateSlot(true), 38);
    screen->releaseSlot(1);
    screen->releaseSlot(1);        // a second release changes nothing
    screen->releaseSlot(kNoSlot);  // nor does "none"
    EXPECT_EQ(screen->slotBitmap().usedCount(), 3u);
    EXPECT_EQ(screen->allocateSlot(false), 1);
    // Slots 0, 1, 38 and 39 are taken, so 36 of the 40 remain. Taking them from alternate ends
    // uses up exactly the rest, after which both directions must fail.
    for (int i = 0; i < 36; ++i) EXPECT_NE(screen->allocateSlot(i % 2 == 0), kNoSlot);
    EXPECT_EQ(screen->allocateSlot(false), kNoSlot);
    EXPECT_EQ(screen->allocateSlot(true), kNoSlot);
}

TEST_F(R2dScreenTest, ObjectsTakeSlotsAndGiveThemBack) {
    RRef<R2dScreen> screen = makeRef<R2dScreen>(7, 0, 4, 0u, "t");
    RRef<ScreenQuad> a = add(*screen, 1);
    RRef<ScreenQuad> top = makeRef<ScreenQuad>(2);
    top->useTopSlots();
    top->setScreen(screen.get());
    EXPECT_EQ(a->slot(), 0);
    EXPECT_EQ(top->slot(), 3);
    // Slot 3 belongs to the other quad, so the highest free one is 2. The count stays at 2 because
    // the old slot 0 is given back.
    a->useTopSlots();  // moves to the top
    EXPECT_EQ(a->slot(), 2);
    EXPECT_EQ(screen->slotBitmap().usedCount(), 2u);
    EXPECT_EQ(screen->chain().count(), 2u);
    EXPECT_EQ(screen->chain().find(2), top.get());

    a->detach();
    EXPECT_EQ(a->slot(), kNoSlot);
    EXPECT_EQ(a->screen(), nullptr);
    top = nullptr;  // destroyed on the screen: unlinked, its slot freed
    EXPECT_EQ(screen->slotBitmap().usedCount(), 0u);
    EXPECT_FALSE(screen->hasObjects());
}

// Only the capacity's newest objects are entries; the oldest are updated but never placed.
TEST_F(R2dScreenTest, OverflowBeyondTheCapacityIsCountedAndNotDrawn) {
    RRef<R2dScreen> screen = makeRef<R2dScreen>(7, 0, 4, 0u, "t");
    std::vector<RRef<ScreenQuad>> quads;
    // Slots go out at registration, so tags 1 to 4 get slots 0 to 3 and tags 5 and 6 get none.
    // Entries favour the newest instead, so tags 1 and 2 hold slots without being entries.
    for (std::int16_t tag = 1; tag <= 6; ++tag) quads.push_back(add(*screen, tag));
    screen->update(1.0f);
    EXPECT_EQ(screen->entryCount(), 4u);
    EXPECT_EQ(screen->overflowCount(), 2u);
    EXPECT_EQ(entryTags(*screen), (std::vector<std::int16_t>{3, 4, 5, 6}));
    for (const RRef<ScreenQuad>& q : quads) EXPECT_EQ(q->passes[1], 1) << q->tag();
    EXPECT_EQ(quads[0]->passes[2], 0);
    EXPECT_EQ(quads[1]->passes[2], 0);
    EXPECT_EQ(quads[2]->passes[2], 1);
    // The bitmap was full for the last two: they are entries but hold no vertices.
    EXPECT_EQ(quads[3]->slot(), 3);
    EXPECT_EQ(quads[4]->slot(), kNoSlot);
    EXPECT_EQ(quads[5]->slot(), kNoSlot);
    EXPECT_GT(quads[0]->resets, 0);

    // Five objects now compete for four entries, which leaves one over.
    quads[5]->detach();
    screen->update(1.0f);
    EXPECT_EQ(screen->overflowCount(), 1u);
}

TEST_F(R2dScreenTest, SortedByKeyThenRegistrationWithHiddenLast) {
    struct Object {
        std::int16_t tag;
        int group, priority;
        float depth;
        bool visible;
    };
    // Registered in this order.
    const Object objects[] = {
        {1, 128, 511, 0, true},   {2, 128, 511, 0, true},   {3, 5, 511, 0, false},
        {4, 128, 511, 100, true}, {5, 100, 511, 0, true},   {6, 128, 7, 0, true},
        {7, 128, 511, 0, true},   {8, 128, 511, -20, true},
    };
    RRef<R2dScreen> screen = makeRef<R2dScreen>(7, 0, 16, 0u, "t");
    std::vector<RRef<ScreenQuad>> quads;
    for (const Object& o : objects) {
        RRef<ScreenQuad> q = add(*screen, o.tag, o.visible);
        q->setSortGroup(o.group);
        q->setPriority(o.priority);
        q->setDepth(o.depth);
        quads.push_back(q);
    }
    screen->update(1.0f);
    // Lower group first; higher priority first; further back first; then registration order.
    EXPECT_EQ(entryTags(*screen), (std::vector<std::int16_t>{5, 4, 1, 2, 7, 8, 6, 3}));
    EXPECT_EQ(quads[2]->passes[2], 0);  // hidden: neither indexed nor drawn
    EXPECT_EQ(quads[0]->passes[2], 1);
    // The order number follows registration, not the sorted position: tag 1 is third among the
    // entries but has order 0.
    EXPECT_EQ(quads[0]->order(), 0);  // numbered from the oldest
    EXPECT_EQ(quads[7]->order(), 7);
}

TEST_F(R2dScreenTest, OversizedScreenIsListedButTakesNothing) {
    RRef<R2dScreen> screen = makeRef<R2dScreen>(12, 1, 4096, 0u, "too big");
    EXPECT_FALSE(screen->isSetUp());
    EXPECT_EQ(findScreenById(12), screen.get());
    EXPECT_EQ(screen->camera(), nullptr);
    RRef<ScreenQuad> q = add(*screen, 1);
    // A screen that was not set up refuses objects, and its update and draw must still be callable
    // with nothing to work on.
    EXPECT_EQ(q->screen(), nullptr);
    screen->update(1.0f);
    screen->draw();
    EXPECT_EQ(screen->drawnCount(), 0u);

    // The limit is inclusive: a capacity equal to it is accepted.
    RRef<R2dScreen> largest = makeRef<R2dScreen>(13, 1, kMaxScreenCapacity, 0u, "largest");
    EXPECT_TRUE(largest->isSetUp());
}

TEST_F(R2dScreenTest, LongNamesAreCut) {
    RRef<R2dScreen> screen = makeRef<R2dScreen>(7, 0, 4, 0u, "a name of many letters");
    // Fifteen characters are kept, the trailing space included. A null name becomes an empty
    // string.
    EXPECT_STREQ(screen->name(), "a name of many ");
    RRef<R2dScreen> unnamed = makeRef<R2dScreen>(8, 0, 4, 0u, nullptr);
    EXPECT_STREQ(unnamed->name(), "");
}

// An object that leaves during its own update: the walk goes on to the older objects and the
// entries hold only objects still on the screen.
TEST_F(R2dScreenTest, ObjectLeavingDuringItsUpdate) {
    RRef<R2dScreen> screen = makeRef<R2dScreen>(7, 0, 8, 0u, "t");
    RRef<ScreenQuad> a = add(*screen, 1);
    RRef<ScreenQuad> b = add(*screen, 2);
    RRef<ScreenQuad> c = add(*screen, 3);
    // The walk runs 3, 2, 1, so the quad leaves in the middle, with an older object still to be
    // visited. The test's own reference keeps it alive after it detaches.
    b->leaveInUpdate = true;
    screen->update(1.0f);
    EXPECT_EQ(a->passes[1], 1);
    EXPECT_EQ(b->screen(), nullptr);
    EXPECT_EQ(entryTags(*screen), (std::vector<std::int16_t>{1, 3}));
    EXPECT_EQ(b->passes[2], 0);
}

TEST_F(R2dScreenTest, ChainRunsFromNewestToOldest) {
    RRef<R2dScreen> screen = makeRef<R2dScreen>(7, 0, 8, 0u, "t");
    R2dChain& chain = screen->chain();
    EXPECT_TRUE(chain.isEnd(chain.first()));
    RRef<ScreenQuad> a = add(*screen, 1);
    RRef<ScreenQuad> b = add(*screen, 2);
    RRef<ScreenQuad> c = add(*screen, 1);
    EXPECT_EQ(chain.first(), c.get());
    EXPECT_EQ(chain.last(), a.get());
    // Two objects share tag 1. The search starts at the newest, so it finds c, and findAfter()
    // continues from there to a, then gives null.
    EXPECT_EQ(chain.find(1), c.get());
    EXPECT_EQ(chain.findAfter(c.get(), 1), a.get());
    EXPECT_EQ(chain.findAfter(a.get(), 1), nullptr);
    EXPECT_EQ(R2dChain::next(a.get()), chain.end());

    screen->update(1.0f);
    // Moves the object by editing the chain directly, without detach() or setScreen(). The chain
    // now runs c, a, b, so b counts as the oldest. Entries kept from the previous update would
    // still read 1, 2, 1.
    chain.unlink(b.get());
    chain.insertAfter(b.get(), a.get());  // to the very end
    EXPECT_EQ(chain.last(), b.get());
    EXPECT_EQ(chain.count(), 3u);
    screen->update(1.0f);  // the move was noticed: entries rebuilt
    EXPECT_EQ(b->order(), 0);
    EXPECT_EQ(entryTags(*screen), (std::vector<std::int16_t>{2, 1, 1}));
}
