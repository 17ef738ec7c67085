// The record of a frame's picture: the frame loop leaves a frame undrawn when it records like
// the picture the window shows, so every change that shows in the pixels must show in the record.
#include <gtest/gtest.h>

#include <functional>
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
        for (const RRef<R2dScreen>& s : screens_) s->update(1.0f);
        context_.recordPicture(f.record);
        for (const RRef<R2dScreen>& s : screens_) EXPECT_TRUE(s->recordPicture(f.record));
        drawDisplays();
        f.pixels.resize(std::size_t(kWidth) * kHeight * 4);
        glReadPixels(0, 0, kWidth, kHeight, GL_RGBA, GL_UNSIGNED_BYTE, f.pixels.data());
        return f;
    }

    RRef<RTexture> twoColours_, glassy_;
    RRef<RSprite> a_, b_, c_, extra_;
};

// Each change below alters the pixels (checked, so a case cannot pass by changing nothing), and
// each must alter the record.
TEST_F(RPictureRecordTest, EveryChangeThatShowsChangesTheRecord) {
    struct Case {
        const char* name;
        std::function<void(RPictureRecordTest&)> change;
    };
    const Case cases[] = {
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
         }},
        {"sampled without filtering", [](RPictureRecordTest& t) { t.twoColours_->setFilter(0); }},
        {"a sprite joins",
         [](RPictureRecordTest& t) {
             t.extra_ = addSprite(t.screen(SCREEN_UI_WORLD0), t.glassy_, 80, 60, 20, 20);
         }},
        {"a sprite leaves", [](RPictureRecordTest& t) { t.b_->detach(); }},
        {"on another display", [](RPictureRecordTest& t) { t.c_->setPosition(25, 20, 0); }},
        {"display fill colour",
         [](RPictureRecordTest& t) {
             t.context_.setDisplayColour({0.2f, 0.2f, 0.2f, 1});
         }},
    };
    for (const Case& c : cases) {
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
