// The record of a frame's picture: the frame loop leaves a frame undrawn when it records like
// the picture the window shows, so every change that shows in the pixels must show in the record.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <vector>

#include "engine/core/app/picture_record.h"
#include "engine/graphics/render_object.h"
#include "twod_gl_support.h"

namespace picture_record_test {

class RPictureRecordTest : public TwodGlTest {
public:
    using TwodGlTest::context_;
    using TwodGlTest::screen;

    // Two overlapping sprites on display 0 (the second half transparent), one on display 1.
    void makeScene() {
        setUpContext(true);
        twoColours_ = makeTexture(16, 16, 0xFFFF0000, 0xFF0000FF);
        glassy_ = makeTexture(16, 16, 0x8000FF00, 0x80FFFFFF);
        a_ = addSprite(screen(SCREEN_UI_WORLD0), twoColours_, 10, 10, 40, 40);
        b_ = addSprite(screen(SCREEN_UI_WORLD0), glassy_, 30, 30, 40, 40);
        c_ = addSprite(screen(SCREEN_UI_WORLD1), twoColours_, 20, 20, 30, 30);
    }
    void dropScene() {
        a_ = b_ = c_ = extra_ = nullptr;
        twoColours_ = glassy_ = nullptr;
        context_.setDisplayColour(RColour{});
    }
    void TearDown() override {
        dropScene();
        TwodGlTest::TearDown();
    }

    // As the frame loop runs it: the screens updated, the frame recorded, then drawn.
    struct Frame {
        RPictureRecord record;
        std::vector<std::uint8_t> pixels;
    };
    Frame frame() {
        Frame f;
        f.record = record();
        drawDisplays();
        f.pixels = pixels();
        return f;
    }
    RPictureRecord record() {
        RPictureRecord r;
        for (const RRef<R2dScreen>& s : screens_) s->update(1.0f);
        context_.recordPicture(r);
        for (const RRef<R2dScreen>& s : screens_) EXPECT_TRUE(s->recordPicture(r));
        return r;
    }
    // Rows bottom first, as GL reads them.
    static std::vector<std::uint8_t> pixels() {
        std::vector<std::uint8_t> p(std::size_t(kWidth) * kHeight * 4);
        glReadPixels(0, 0, kWidth, kHeight, GL_RGBA, GL_UNSIGNED_BYTE, p.data());
        return p;
    }

    // Changes that alter the pixels, and where the frame loop can tell they lie: in a small part
    // of the window (one sprite), a larger one (sprites far apart), or anywhere.
    enum Where { kSmall, kPlaced, kAnywhere };
    struct Change {
        const char* name;
        std::function<void(RPictureRecordTest&)> change;
        Where where = kSmall;
    };
    static const std::vector<Change>& changes();

    RRef<RTexture> twoColours_, glassy_;
    RRef<RSprite> a_, b_, c_, extra_;
};

const std::vector<RPictureRecordTest::Change>& RPictureRecordTest::changes() {
    static const std::vector<Change> cases = {
        {"moved by one pixel", [](RPictureRecordTest& t) { t.a_->setPosition(11, 10, 0); }},
        {"vertex colour", [](RPictureRecordTest& t) { t.a_->setColor(0.5f, 1, 1, 1); }},
        {"material colour", [](RPictureRecordTest& t) { t.a_->setMaterialColor(0.5f, 1, 1, 1); }},
        {"blend mode", [](RPictureRecordTest& t) { t.b_->setSortFlags(2); }},
        {"hidden", [](RPictureRecordTest& t) { t.b_->setVisible(false); }},
        {"drawn in the other order", [](RPictureRecordTest& t) { t.b_->setSortGroup(0); }},
        {"mirrored", [](RPictureRecordTest& t) { t.a_->setFlags(R2D_FLIP_X, true); }},
        {"rotated", [](RPictureRecordTest& t) { t.a_->setRotation(0.3f); }},
        {"nearer", [](RPictureRecordTest& t) { t.a_->setDepth(-20); }},
        {"texture rectangle", [](RPictureRecordTest& t) { t.a_->setRect(0, 0, 8, 16); }},
        {"another texture", [](RPictureRecordTest& t) { t.a_->setTexture(t.glassy_); }},
        {"pixels written in place",
         [](RPictureRecordTest& t) {
             std::uint8_t* pixels = t.twoColours_->lockPixels();
             for (int i = 0; i < t.twoColours_->byteSize(); ++i) pixels[i] = 0xFF;
             t.twoColours_->unlockPixels(pixels);
         },
         kPlaced},  // two sprites show that texture, on two displays
        {"sampled without filtering", [](RPictureRecordTest& t) { t.twoColours_->setFilter(0); },
         kPlaced},
        {"a sprite joins",
         [](RPictureRecordTest& t) {
             t.extra_ = addSprite(t.screen(SCREEN_UI_WORLD0), t.glassy_, 80, 60, 20, 20);
         }},
        {"a sprite leaves", [](RPictureRecordTest& t) { t.b_->detach(); }},
        {"on another display", [](RPictureRecordTest& t) { t.c_->setPosition(25, 20, 0); }},
        {"display fill colour",
         [](RPictureRecordTest& t) {
             t.context_.setDisplayColour({0.2f, 0.2f, 0.2f, 1});
         },
         kAnywhere},
    };
    return cases;
}

// Each change alters the pixels (checked, so a case cannot pass by changing nothing), and each
// must alter the record.
TEST_F(RPictureRecordTest, EveryChangeThatShowsChangesTheRecord) {
    for (const Change& c : changes()) {
        makeScene();
        const Frame before = frame();
        const Frame same = frame();
        EXPECT_TRUE(same.record == before.record) << c.name << ": nothing changed yet";
        EXPECT_EQ(same.pixels, before.pixels) << c.name;
        c.change(*this);
        const Frame after = frame();
        EXPECT_NE(after.pixels, before.pixels) << c.name << ": the case changes no pixel";
        EXPECT_FALSE(after.record == before.record) << c.name;
        dropScene();
    }
}

// The frame loop redraws only the area where two records can differ, over the last picture.
// That area holds every changed pixel, and the picture redrawn there is the one a whole drawing
// gives; a change to one sprite leaves most of the window out, a change to what every display
// shows none of it.
TEST_F(RPictureRecordTest, RedrawingWhereTheRecordChangedGivesTheNewPicture) {
    for (const Change& c : changes()) {
        makeScene();
        const Frame before = frame();
        c.change(*this);
        const RPictureChange change = changedArea(before.record, record());
        if (c.where == kAnywhere) {
            EXPECT_TRUE(change.anywhere) << c.name << ": a change all over cannot be placed";
            dropScene();
            continue;
        }
        ASSERT_FALSE(change.anywhere) << c.name;
        int area = 0;
        for (const RViewportRect& box : change.placed()) area += box.width * box.height;
        if (c.where == kSmall) EXPECT_LT(area, kWidth * kHeight / 8) << c.name;
        // Only inside the boxes, over the old picture the target still holds.
        for (const RViewportRect& box : change.placed()) {
            context_.limitFrame(
                RViewportRect{box.x, kHeight - box.y - box.height, box.width, box.height});
            drawDisplays();
        }
        context_.limitFrame(std::nullopt);
        const std::vector<std::uint8_t> redrawn = pixels();
        const Frame whole = frame();
        int outside = 0;
        for (int y = 0; y < kHeight; ++y) {
            for (int x = 0; x < kWidth; ++x) {
                const std::size_t at = (std::size_t(y) * kWidth + std::size_t(x)) * 4;
                const bool changed =
                    !std::equal(&before.pixels[at], &before.pixels[at] + 4, &whole.pixels[at]);
                const int top = kHeight - 1 - y;
                const bool inside = std::ranges::any_of(change.placed(), [&](const auto& box) {
                    return x >= box.x && x < box.x + box.width && top >= box.y &&
                           top < box.y + box.height;
                });
                outside += changed && !inside ? 1 : 0;
            }
        }
        EXPECT_EQ(outside, 0) << c.name << ": changed pixels outside the area";
        EXPECT_EQ(redrawn, whole.pixels) << c.name;
        dropScene();
    }
}

// Two records that differ only in where the window is are told apart all over; equal ones in
// no place at all.
TEST_F(RPictureRecordTest, EqualRecordsChangeNothing) {
    makeScene();
    const RPictureRecord a = record(), b = record();
    const RPictureChange change = changedArea(a, b);
    EXPECT_FALSE(change.anywhere);
    EXPECT_EQ(change.count, 0);
}

// The frame cannot be told when an entry cannot record itself: a drawn object of another kind.
TEST_F(RPictureRecordTest, AnObjectThatCannotRecordItselfLeavesTheFrameUnknown) {
    class SelfDrawn final : public R2dRenderObject {
    public:
        SelfDrawn() : R2dRenderObject(0) {}
        int kind() const override { return R2D_KIND_NONE; }
    };
    makeScene();
    RRef<SelfDrawn> object = makeRef<SelfDrawn>();
    object->setScreen(&screen(SCREEN_UI_WORLD0));
    object->setVisible(true);
    R2dScreen& s = screen(SCREEN_UI_WORLD0);
    s.update(1.0f);
    RPictureRecord record;
    EXPECT_FALSE(s.recordPicture(record));
    object->detach();
}

}  // namespace picture_record_test
