/*
 * Checks the two halves of the render state cache: renderStateAssign copies a state and records in
 * dirty bits what really changed, and flush sends the groups named by those bits to OpenGL and
 * clears them. The assign tests compare plain structs and need no GL context; the flush tests run
 * on the GL fixture and read the result back from the driver. Writing a field directly marks
 * nothing, so a test that edits a state after a flush must set the dirty bits itself before
 * flushing again.
 */
#include "engine/graphics/render_state.h"

#include <gtest/gtest.h>

#include "gl_test_context.h"

namespace {

// A new state starts with dirty bits set, so that its first flush sends its values. They are
// cleared here, or they would hide which bits an assignment adds.
RRenderState flushed() {
    RRenderState s;
    s.dirty = 0;
    return s;
}

}  // namespace

// Each row changes one field of a clean state and names the dirty bits the assignment must set.
TEST(RenderStateAssign, MarksWhatChanged) {
    struct Case {
        const char* what;
        void (*change)(RRenderState&);
        std::uint16_t expected;
    };
    // A change of front face also marks culling, hence 0x3. A depth function that is not forced,
    // or a reference without the alpha test, has no effect on drawing and marks nothing.
    const Case cases[] = {
        {"front face", [](RRenderState& s) { s.frontFace = 1; }, 0x3},
        {"cull mode", [](RRenderState& s) { s.cullMode = CULL_NONE; }, 0x2},
        {"depth writes", [](RRenderState& s) { s.depthWritesOff = 1; }, 0x4},
        {"forced flag", [](RRenderState& s) { s.depthFunctionForced = 1; }, 0x4},
        {"depth test", [](RRenderState& s) { s.depthTest = 0; }, 0x4},
        {"unforced depth function", [](RRenderState& s) { s.depthFunction = 2; }, 0},
        {"alpha test", [](RRenderState& s) { s.alphaTest = 1; }, 0x8},
        {"reference without alpha test", [](RRenderState& s) { s.alphaReference = 3; }, 0},
        {"blend function", [](RRenderState& s) { s.blendValue = 1; }, 0x10},
        {"blend bits above the function", [](RRenderState& s) { s.blendValue = 8; }, 0},
        // 32 shares its low bits with 0 but blends differently.
        {"blend value 32", [](RRenderState& s) { s.blendValue = 32; }, 0x10},
    };
    for (const Case& c : cases) {
        RRenderState target = flushed();
        RRenderState source = flushed();
        c.change(source);
        renderStateAssign(target, source);
        EXPECT_EQ(target.dirty, c.expected) << c.what;
        // The value is copied even when no bit is set: blend value 8 marks nothing, yet the target
        // must hold 8 afterwards.
        EXPECT_EQ(target.blendValue, source.blendValue) << c.what;
    }
}

TEST(RenderStateAssign, DepthFunctionAndReferenceCountOnlyWhenInUse) {
    RRenderState target = flushed();
    target.depthFunctionForced = 1;
    target.alphaTest = 1;
    // Copied after both switches are on, so the two states differ only in the function and the
    // reference, and the bits can come from nothing else.
    RRenderState source = target;
    source.depthFunction = 2;
    source.alphaReference = 10;
    renderStateAssign(target, source);
    EXPECT_EQ(target.dirty, RS_DIRTY_DEPTH | RS_DIRTY_ALPHA_TEST);
}

TEST(RenderStateAssign, KeepsPendingBitsAndAddsTheSources) {
    RRenderState target = flushed();
    target.dirty = RS_DIRTY_CULL;
    RRenderState source = flushed();
    source.dirty = RS_DIRTY_BLEND;
    // The fields are equal, so the result is just the union of both dirty sets. Dropping the
    // target's bit would lose a change not yet sent; dropping the source's would lose one it still
    // had pending.
    renderStateAssign(target, source);
    EXPECT_EQ(target.dirty, RS_DIRTY_CULL | RS_DIRTY_BLEND);
}

class RRenderStateGl : public GlTest {};

TEST_F(RRenderStateGl, BlendValueSelectsFunctionAndEquation) {
    struct Case {
        std::uint32_t value;
        GLint srcRgb, dstRgb, srcAlpha, dstAlpha, equation;
    };
    // Blending stays enabled even for the opaque value 0, which uses ONE and ZERO instead. Value 9
    // has the low three bits of 1 and gives ordinary alpha blending. Value 3 computes destination
    // minus source * alpha for colour, while the alpha equation remains an addition. Value 32 adds
    // the source to the destination scaled by source alpha.
    const Case cases[] = {
        {0, GL_ONE, GL_ZERO, GL_ZERO, GL_ZERO, GL_FUNC_ADD},
        {9, GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ZERO, GL_ONE_MINUS_SRC_ALPHA, GL_FUNC_ADD},
        {3, GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE, GL_FUNC_REVERSE_SUBTRACT},
        {6, GL_ONE_MINUS_DST_COLOR, GL_ONE, GL_ZERO, GL_ONE, GL_FUNC_ADD},
        {7, GL_ONE_MINUS_DST_COLOR, GL_ONE_MINUS_SRC_COLOR, GL_ZERO, GL_ONE_MINUS_SRC_ALPHA,
         GL_FUNC_ADD},
        {32, GL_ONE, GL_SRC_ALPHA, GL_ONE, GL_ONE, GL_FUNC_ADD},
    };
    for (const Case& c : cases) {
        RRenderState s;
        s.blendValue = c.value;
        s.dirty = RS_DIRTY_BLEND;
        s.flush();
        EXPECT_TRUE(isOn(GL_BLEND)) << c.value;
        EXPECT_EQ(getInt(GL_BLEND_SRC_RGB), c.srcRgb) << c.value;
        EXPECT_EQ(getInt(GL_BLEND_DST_RGB), c.dstRgb) << c.value;
        EXPECT_EQ(getInt(GL_BLEND_SRC_ALPHA), c.srcAlpha) << c.value;
        EXPECT_EQ(getInt(GL_BLEND_DST_ALPHA), c.dstAlpha) << c.value;
        EXPECT_EQ(getInt(GL_BLEND_EQUATION_RGB), c.equation) << c.value;
        EXPECT_EQ(getInt(GL_BLEND_EQUATION_ALPHA), GL_FUNC_ADD) << c.value;
    }
}

TEST_F(RRenderStateGl, AlphaReferenceFollowsDepthWrites) {
    struct Case {
        std::uint8_t depthTest, depthWritesOff;
        float reference;
    };
    // The low reference 0.1 applies only when depth is both tested and written; otherwise it is
    // 0.4. With GL_GREATER a pixel of alpha 0.3 passes in the first case and is dropped in the
    // other two.
    for (Case c : {Case{1, 0, 0.1f}, Case{1, 1, 0.4f}, Case{0, 0, 0.4f}}) {
        RRenderState s;
        s.alphaTest = 1;
        s.depthTest = c.depthTest;
        s.depthWritesOff = c.depthWritesOff;
        s.flush();
        GLfloat reference = 0;
        glGetFloatv(GL_ALPHA_TEST_REF, &reference);
        EXPECT_TRUE(isOn(GL_ALPHA_TEST));
        EXPECT_EQ(getInt(GL_ALPHA_TEST_FUNC), GL_GREATER);
        EXPECT_FLOAT_EQ(reference, c.reference);
    }
    // The loop left the alpha test enabled in GL, so this flush has to switch it off, not merely
    // leave it alone.
    RRenderState off;
    off.flush();
    EXPECT_FALSE(isOn(GL_ALPHA_TEST));
}

TEST_F(RRenderStateGl, DepthFunctionOnlyWhenForced) {
    RRenderState s;
    s.depthFunction = kDepthLessEqual;
    // Without the forced flag the stored function is ignored and GL_ALWAYS is sent, while the
    // depth test itself stays enabled so that depth can still be written.
    s.depthFunctionForced = 0;
    s.flush();
    EXPECT_TRUE(isOn(GL_DEPTH_TEST));
    EXPECT_EQ(getInt(GL_DEPTH_FUNC), GL_ALWAYS);
    EXPECT_EQ(getInt(GL_DEPTH_WRITEMASK), GL_TRUE);

    s.depthFunctionForced = 1;
    s.depthWritesOff = 1;
    s.dirty = RS_DIRTY_DEPTH;
    s.flush();
    EXPECT_EQ(getInt(GL_DEPTH_FUNC), GL_LEQUAL);
    EXPECT_EQ(getInt(GL_DEPTH_WRITEMASK), GL_FALSE);

    // With the test off the write mask reads false although depthWritesOff is 0; OpenGL writes no
    // depth anyway while the depth test is disabled.
    s.depthTest = 0;
    s.depthWritesOff = 0;
    s.dirty = RS_DIRTY_DEPTH;
    s.flush();
    EXPECT_FALSE(isOn(GL_DEPTH_TEST));
    EXPECT_EQ(getInt(GL_DEPTH_WRITEMASK), GL_FALSE);
}

TEST_F(RRenderStateGl, CullModes) {
    struct Case {
        std::uint8_t frontFace, cullMode;
        bool culling;
        GLint face, winding;
    };
    // A frontFace of 0 means counter-clockwise and 1 clockwise. The winding is sent even when
    // culling is off; the face in those rows is a filler that is not compared.
    const Case cases[] = {{0, CULL_BACK, true, GL_BACK, GL_CCW},
                          {1, CULL_FRONT, true, GL_FRONT, GL_CW},
                          {1, CULL_NONE, false, 0, GL_CW},
                          {0, CULL_NONE, false, 0, GL_CCW}};
    for (const Case& c : cases) {
        RRenderState s;
        s.frontFace = c.frontFace;
        s.cullMode = c.cullMode;
        // Only the front face bit is set, yet the cull switch and mode are checked too, so flush
        // must send them along with the winding.
        s.dirty = RS_DIRTY_FRONT_FACE;
        s.flush();
        EXPECT_EQ(isOn(GL_CULL_FACE), c.culling);
        EXPECT_EQ(getInt(GL_FRONT_FACE), c.winding);
        if (c.culling) {
            EXPECT_EQ(getInt(GL_CULL_FACE_MODE), c.face);
        }
    }
}

// State changed behind the cache's back survives a flush with nothing dirty: the flush sends
// only what its dirty bits name, and clears them.
TEST_F(RRenderStateGl, FlushSendsOnlyDirtyState) {
    RRenderState s;
    s.alphaTest = 1;
    s.blendValue = 1;
    s.flush();
    // The five bits are the ones the assign tests expect: front face, cull, depth, alpha test and
    // blend.
    EXPECT_EQ(s.dirty & 0x1F, 0);

    glDisable(GL_BLEND);
    glDisable(GL_ALPHA_TEST);
    glDisable(GL_CULL_FACE);
    glDepthFunc(GL_GREATER);
    s.flush();
    EXPECT_FALSE(isOn(GL_BLEND));
    EXPECT_FALSE(isOn(GL_ALPHA_TEST));
    EXPECT_FALSE(isOn(GL_CULL_FACE));
    EXPECT_EQ(getInt(GL_DEPTH_FUNC), GL_GREATER);

    // Naming one group restores that group alone: blending comes back on, while the alpha test
    // stays off in GL although the state still asks for it.
    s.dirty = RS_DIRTY_BLEND;
    s.flush();
    EXPECT_TRUE(isOn(GL_BLEND));
    EXPECT_FALSE(isOn(GL_ALPHA_TEST));
}
