/*
 * Checks how shader text is prepared, how the definitions block is parsed, and how the library
 * builds, looks up and binds its programs. The library is global: each fixture test sets
 * renderCache().shadersEnabled, builds through a loader that turns a path into a memory block, and
 * then asks for programs by id. The binding test compares the id held in the render cache with
 * what GL itself reports.
 */
#include "engine/graphics/shader_library.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/graphics/shader.h"
#include "gl_test_context.h"
#include "image_folder_loader.h"

namespace {

class ShaderLibrary : public GlTest {
protected:
    // The library goes first, because deleting GL programs needs a current context and the base
    // class may end it.
    void TearDown() override {
        releaseShaderLibrary();
        GlTest::TearDown();
    }
};

}  // namespace

TEST(ShaderSource, ByteOrderMarkSkippedAndWideCharactersNarrowed) {
    // The length 11 is 3 bytes of mark, 3 of slashes and space, 3 for one Japanese letter and 2
    // for x and the newline. The three-byte letter becomes a single question mark.
    EXPECT_EQ(prepareShaderSource(
                  reinterpret_cast<const std::uint8_t*>("\xEF\xBB\xBF// \xE3\x81\x82x\n"), 11),
              "// ?x\n");
    // The pair 0x30 0x42 is one code unit too wide for a char, so it also yields just one question
    // mark.
    const std::uint8_t utf16be[] = {0xFE, 0xFF, 0, 'a', 0x30, 0x42, 0, 'b'};
    EXPECT_EQ(prepareShaderSource(utf16be, sizeof utf16be), "a?b");
    const std::uint8_t utf16le[] = {0xFF, 0xFE, 'v', 0};
    EXPECT_EQ(prepareShaderSource(utf16le, sizeof utf16le), "v");
}

TEST(ShaderDefinitions, ResultFollowsTheRootAndNullCountsAsLoaded) {
    struct Case {
        const char* text;  // null: no block at all
        bool result;
        bool loaded;
    };
    // The order matters: "false" follows a loaded case and so must clear the flag, while the null
    // block follows an unloaded one and so must set it, although the call returns false. The first
    // text also has a trailing comma, which the parser accepts.
    const Case cases[] = {{"{ \"target\": [\"pc\"], }", true, true},
                          {"false", false, false},
                          {"null", false, false},
                          {nullptr, false, true}};
    for (const Case& c : cases) {
        EXPECT_EQ(loadShaderDefinitions(c.text ? memBlockOf(c.text) : nullptr), c.result)
            << (c.text ? c.text : "no block");
        EXPECT_EQ(shaderDefinitionsLoaded(), c.loaded) << (c.text ? c.text : "no block");
    }
    releaseShaderDefinitions();
    EXPECT_FALSE(shaderDefinitionsLoaded());
}

TEST_F(ShaderLibrary, EveryIdRegisteredWithLocationsInListOrder) {
    renderCache().shadersEnabled = 1;
    EXPECT_EQ(buildShaderLibrary(loadFromImageFolder), 0) << shaderBuildError(1);
    EXPECT_EQ(getShaderProgram(0), nullptr);
    for (int id = 1; id < kShaderCount; ++id) {
        RRef<RShader> program = getShaderProgram(id);
        ASSERT_TRUE(program) << id << ": " << shaderBuildError(id);
        EXPECT_TRUE(program->valid());
        EXPECT_EQ(program->id(), id);
        // Ids above 22 are registered as valid objects too, but own no GL program.
        EXPECT_EQ(program->program() != 0, id <= 22) << id;
    }
    auto location = [](int id, const char* name) {
        return glGetAttribLocation(getShaderProgram(id)->program(), name);
    };
    EXPECT_EQ(location(2, "aTexCoord0"), 2);
    EXPECT_EQ(location(4, "aNormal"), 3);
    EXPECT_EQ(location(20, "aTexCoord1"), 3);

    RRef<RShader> sprite = getShaderProgram(1);
    EXPECT_GE(sprite->uniformLocation(U_MUL_COLOR), 0);
    EXPECT_EQ(sprite->uniform(U_MUL_COLOR).count, 4);
    EXPECT_EQ(sprite->uniformLocation(U_LAMP_COUNT), -1);
    RRef<RShader> down = getShaderProgram(11);
    EXPECT_GE(down->uniformLocation(U_SCREEN_SIZE_INV), 0);
    EXPECT_EQ(down->uniformLocation(U_SCREEN_SIZE), down->uniformLocation(U_SCREEN_SIZE2));
}

TEST_F(ShaderLibrary, ShadersDisabledGiveFixedPrograms) {
    renderCache().shadersEnabled = 0;
    // With shaders off the build succeeds without a loader, and each id from 1 up still gets an
    // object.
    EXPECT_EQ(buildShaderLibrary(nullptr), 0);
    for (int id = 1; id < kShaderCount; ++id) {
        ASSERT_TRUE(getShaderProgram(id)) << id;
        EXPECT_EQ(getShaderProgram(id)->program(), 0u);
    }
}

// A program that does not compile is reported and leaves its slot empty; the others build.
TEST_F(ShaderLibrary, FailedBuildIsReportedAndLeftOut) {
    renderCache().shadersEnabled = 1;
    // Two kinds of failure: id 13 gets text that loads but cannot compile, id 18 gets no block at
    // all. Each adds one to the returned count, and the message names the stage for the first and
    // the file for the second.
    auto loader = [](std::u16string_view path) -> RRef<RMemBlock> {
        if (path == u"/spec_pc/shader_glsl/composite_pc.frag")
            return memBlockOf("#version 130\nvoid main() { undefined_call(); }\n");
        if (path == u"/spec_pc/shader_glsl/yuv_to_rgb_pc.frag") return nullptr;
        return loadFromImageFolder(path);
    };
    EXPECT_EQ(buildShaderLibrary(loader), 2);
    EXPECT_EQ(getShaderProgram(13), nullptr);
    EXPECT_NE(shaderBuildError(13).find("fragment"), std::string::npos);
    EXPECT_EQ(getShaderProgram(18), nullptr);
    EXPECT_NE(shaderBuildError(18).find("yuv_to_rgb_pc.frag"), std::string::npos);
    EXPECT_TRUE(getShaderProgram(1));
    EXPECT_TRUE(shaderBuildError(1).empty());
}

TEST_F(ShaderLibrary, BindSkipsTheCurrentIdAndMarksState) {
    renderCache().shadersEnabled = 1;
    buildShaderLibrary(loadFromImageFolder);
    RRef<RShader> sprite = getShaderProgram(1);
    // Cleared beforehand, so that the alpha test bit checked below must come from bind().
    renderCache().state.dirty = 0;
    sprite->bind();
    EXPECT_EQ(getInt(GL_CURRENT_PROGRAM), GLint(sprite->program()));
    EXPECT_EQ(renderCache().currentProgramId, 1);
    EXPECT_TRUE(renderCache().state.dirty & RS_DIRTY_ALPHA_TEST);
    EXPECT_TRUE(sprite->bound());

    glUseProgram(0);  // behind the cache's back: the id still counts as current
    sprite->bind();
    EXPECT_EQ(getInt(GL_CURRENT_PROGRAM), 0);
}
