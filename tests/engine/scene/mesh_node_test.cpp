// Mesh nodes: texture matrix, cloning, bounds, draw modes and fallbacks, and a scene of a lit
// cube over a textured plane drawn through a world (Mesa under Xvfb), checked by pixels and
// written out as a screenshot.
#include "engine/scene/mesh_node.h"

#include <gtest/gtest.h>
#include <png.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/graphics/fog.h"
#include "engine/graphics/material.h"
#include "engine/graphics/shader.h"
#include "engine/graphics/texture.h"
#include "engine/scene/camera_node.h"
#include "engine/scene/current_camera.h"
#include "engine/scene/light_node.h"
#include "engine/scene/scene_defaults.h"
#include "engine/scene/world_node.h"
#include "scene_gl_fixture.h"

namespace {

using Pixels = std::vector<std::uint8_t>;

// Opaque: draws leave the framebuffer's alpha as their blend function wrote it.
void writePng(const std::string& path, int width, int height, Pixels rgba) {
    for (std::size_t i = 3; i < rgba.size(); i += 4) rgba[i] = 255;
    FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) return;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    if (setjmp(png_jmpbuf(png)) == 0) {
        png_init_io(png, file);
        png_set_IHDR(png, info, png_uint_32(width), png_uint_32(height), 8, PNG_COLOR_TYPE_RGBA,
                     PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
        png_write_info(png, info);
        for (int y = height - 1; y >= 0; --y)  // OpenGL rows run bottom-up
            png_write_row(png, rgba.data() + std::size_t(y) * width * 4);
        png_write_end(png, nullptr);
    }
    png_destroy_write_struct(&png, &info);
    std::fclose(file);
}

// A render context with its defaults, the scene defaults registered, and an offscreen target.
class MeshNodeGl : public SceneGlTest {
protected:
    static constexpr int kWidth = 320;
    static constexpr int kHeight = 240;

    MeshNodeGl() : SceneGlTest(kWidth, kHeight) {}

    void SetUp() override {
        SceneGlTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        camera_ = makeRef<RCameraNode>(RCameraNode::kPerspective);
        camera_->setViewport(kWidth, kHeight);
        camera_->position = {0, 2.5f, 6};
        camera_->markDirty();
        camera_->setTarget({0, 0, 0});
    }
    void TearDown() override {
        setCurrentCameraNode(nullptr);
        camera_ = nullptr;
        SceneGlTest::TearDown();
    }

    Pixels readAll() const {
        Pixels rgba(std::size_t(kWidth) * kHeight * 4);
        glReadPixels(0, 0, kWidth, kHeight, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
        return rgba;
    }
    static const std::uint8_t* at(const Pixels& p, int x, int y) {
        return p.data() + (std::size_t(y) * kWidth + x) * 4;
    }
    // A plane of the given size facing +z, drawn as a mesh node.
    static RRef<RMeshNode> planeNode(float size) {
        RRef<RMeshNode> node = makeRef<RMeshNode>();
        node->setMesh(createPlaneMesh(0, size, size, 0, 0), false);
        return node;
    }
    std::uint32_t draws() const { return renderCache().drawCounter; }

    RRef<RCameraNode> camera_;
};

RRef<RTexture> texture(int usedW, int usedH, int allocW, int allocH) {
    RRef<RTexture> t = makeRef<RTexture>();
    EXPECT_TRUE(t->create(std::uint16_t(usedW), std::uint16_t(usedH), std::uint16_t(allocW),
                          std::uint16_t(allocH), 1, 1));
    return t;
}

}  // namespace

TEST_F(MeshNodeGl, TextureMatrixFollowsTheTextureAndItsRectangle) {
    RRef<RMeshNode> node = planeNode(1);
    EXPECT_EQ(node->textureMatrix(), (std::array<float, 12>{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0}));
    node->setTextureRect(0, 0, 8, 8);  // no texture: nothing
    EXPECT_EQ(node->textureMatrix()[0], 1.0f);

    node->setTexture(texture(100, 50, 128, 64));
    EXPECT_EQ(node->textureMatrix(),
              (std::array<float, 12>{100 / 128.0f, 0, 0, 0, 0, 50 / 64.0f, 0, 0, 0, 0, 1, 0}));
    node->setTexture(texture(16, 16, 128, 256));
    node->setTextureRect(32, 64, 16, 16);
    EXPECT_EQ(node->textureMatrix(),
              (std::array<float, 12>{0.125f, 0, 0, 0.25f, 0, 0.0625f, 0, 0.25f, 0, 0, 1, 0}));
    node->setTexture(nullptr);  // leaves the matrix
    EXPECT_EQ(node->textureMatrix()[3], 0.25f);
    const float* uniform = node->uniformData(U_MTX_TEX0);
    ASSERT_TRUE(uniform);
    EXPECT_EQ(uniform[3], 0.25f);
    EXPECT_EQ(uniform[15], 1.0f);
    EXPECT_EQ(node->uniformData(U_MUL_COLOR), nullptr);
}

TEST_F(MeshNodeGl, NewNodesClonesMeshesAndBounds) {
    RRef<RMeshNode> node = makeRef<RMeshNode>();
    EXPECT_EQ(node->type(), RNodeType::Mesh);
    EXPECT_TRUE(node->isVisible());
    EXPECT_EQ(node->material(), context_.defaultMaterial());
    EXPECT_EQ(node->indexCount(), 0);

    node->setMesh(createPlaneMesh(1, 2, 4, 0, 0), false);
    EXPECT_TRUE(node->flags() & NODE_CULL_BOUNDS);
    EXPECT_TRUE(node->flags() & NODE_PICKABLE);
    EXPECT_EQ(node->indexCount(), 12);
    EXPECT_EQ(node->triangleCount(), 4);
    node->position = {10, 0, 0};
    node->markDirty();
    node->updateBounds();
    EXPECT_EQ(node->bounds().min, (RVec3{9, -2, 0}));
    EXPECT_EQ(node->bounds().max, (RVec3{11, 2, 0}));

    node->setColor(0.5f, 0.25f, 1, 1);
    node->setUserValue(COLOUR_ADD);
    node->setTexture(texture(8, 8, 8, 8));
    RRef<RNode> copy = node->clone();
    ASSERT_TRUE(copy);
    auto* mesh = static_cast<RMeshNode*>(copy.get());
    EXPECT_EQ(mesh->mesh(), node->mesh());
    EXPECT_EQ(mesh->texture(0), node->texture(0));
    EXPECT_EQ(mesh->userValue(), std::uint32_t(COLOUR_ADD));
    EXPECT_EQ(mesh->color().g, 0.25f);
    EXPECT_EQ(mesh->position, (RVec3{10, 0, 0}));
    EXPECT_EQ(castToMeshNode(copy).get(), mesh);
    EXPECT_FALSE(castToMeshNode(makeRef<RNode>()));
    EXPECT_FALSE(castToMeshNode(nullptr));
}

// Mode 7 counts as drawn without a GL draw; no camera, no program or a culled box is not drawn.
TEST_F(MeshNodeGl, DrawModesAndReasonsNotToDraw) {
    RRef<RMeshNode> node = planeNode(1);
    EXPECT_FALSE(node->draw());  // no current camera
    setCurrentCameraNode(camera_);
    node->updateBounds();
    const std::uint32_t before = draws();
    EXPECT_TRUE(node->draw());
    EXPECT_EQ(draws(), before + 1);
    node->setDrawMode(7);
    EXPECT_TRUE(node->draw());
    EXPECT_EQ(draws(), before + 1);
    node->setDrawMode(4);  // filled, then the wireframe
    EXPECT_TRUE(node->draw());
    EXPECT_EQ(draws(), before + 3);
    node->setDrawMode(5);  // filled, then the box
    EXPECT_TRUE(node->draw());
    EXPECT_EQ(draws(), before + 5);

    node->setDrawMode(0);
    node->position = {0, 0, 100};  // behind the camera
    node->markDirty();
    node->updateBounds();
    EXPECT_FALSE(node->draw());
    node->clearFlags(NODE_CULL_BOUNDS);
    EXPECT_TRUE(node->draw());

    RRef<RMaterial> noProgram = makeRef<RMaterial>(200);
    node->setMaterial(noProgram);
    EXPECT_FALSE(node->draw());
}

// Each option flag reaches its own part of the draw: a swapped or ignored bit shows in the
// program's uniforms or the render state.
TEST_F(MeshNodeGl, OptionFlagsReachTheDraw) {
    setCurrentCameraNode(camera_);
    RRef<RMeshNode> node = planeNode(1);
    node->updateBounds();
    node->setMaterial(makeRef<RMaterial>(19));  // a program that reads both fogs
    ASSERT_TRUE(node->material()->shader());
    const RShader& program = *node->material()->shader();
    auto uniform = [&](int index, int count) {
        float values[16] = {};
        EXPECT_GE(program.uniformLocation(index), 0) << index;
        glGetUniformfv(program.program(), program.uniformLocation(index), values);
        return std::vector<float>(values, values + count);
    };
    RFog& fog = *context_.fog();
    fog.depthColour = {0.1f, 0.2f, 0.3f, 0.5f};
    fog.planeColour = {0.4f, 0.5f, 0.6f, 0.25f};
    struct Case {
        std::uint32_t flags;
        float depthFogAlpha, planeFogAlpha;
        int depthFunctionForced;
    };
    const Case cases[] = {
        {0, 0, 0, 1},
        {MESH_DEPTH_ALWAYS, 0, 0, 0},
        {MESH_DEPTH_FOG, 0.5f, 0, 1},
        {MESH_PLANE_FOG, 0, 0.25f, 1},
    };
    for (const Case& c : cases) {
        node->clearFlags(MESH_DEPTH_ALWAYS | MESH_DEPTH_FOG | MESH_PLANE_FOG);
        node->setFlags(c.flags);
        renderCache().state.depthFunctionForced = 1;
        ASSERT_TRUE(node->draw());
        EXPECT_EQ(uniform(U_DEPTH_FOG_COLOR, 4)[3], c.depthFogAlpha) << c.flags;
        EXPECT_EQ(uniform(U_PLANE_FOG_COLOR, 4)[3], c.planeFogAlpha) << c.flags;
        EXPECT_EQ(renderCache().state.depthFunctionForced, c.depthFunctionForced) << c.flags;
    }

    // 0x2000 draws through an orthographic copy of the camera and leaves the camera as it was.
    node->clearFlags(MESH_DEPTH_ALWAYS | MESH_DEPTH_FOG | MESH_PLANE_FOG);
    ASSERT_TRUE(node->draw());
    const std::vector<float> perspective = uniform(U_WORLD_VIEW_PROJECTION, 16);
    RRef<RNode> copy = camera_->clone();
    RRef<RCameraNode> orthographic(static_cast<RCameraNode*>(copy.get()));
    orthographic->setProjectionKind(RCameraNode::kTargetOrthographic);
    setCurrentCameraNode(orthographic);
    ASSERT_TRUE(node->draw());
    const std::vector<float> expected = uniform(U_WORLD_VIEW_PROJECTION, 16);
    ASSERT_NE(expected, perspective);
    setCurrentCameraNode(camera_);
    node->setFlags(MESH_TARGET_ORTHOGRAPHIC);
    ASSERT_TRUE(node->draw());
    EXPECT_EQ(uniform(U_WORLD_VIEW_PROJECTION, 16), expected);
    EXPECT_EQ(camera_->projectionKind(), RCameraNode::kPerspective);
}

// Mode 3 draws lines with the node's colour in colour mode 0 and its first texture; mode 6 only
// the box, and only for a node with bounds.
TEST_F(MeshNodeGl, LineAndBoxOnlyDrawModes) {
    setCurrentCameraNode(camera_);
    RRef<RMeshNode> node = planeNode(1);
    node->updateBounds();
    const RRef<RTexture> own = texture(8, 8, 8, 8);
    node->setTexture(own);
    node->setColor(0.1f, 0.2f, 0.3f, 1);
    node->setUserValue(COLOUR_MULTIPLY);
    node->setDrawMode(3);
    std::uint32_t before = draws();
    ASSERT_TRUE(node->draw());
    EXPECT_EQ(draws(), before + 1);
    // The lines take the texel alone: on the plane's white vertices the program leaves the
    // node's colour out, and the whole program would multiply by white.
    const RShader& program = *node->material()->shader();
    EXPECT_EQ(program.cut() & (CUT_COLOUR | CUT_MULTIPLY), CUT_COLOUR | CUT_MULTIPLY);
    renderCache().shaderCuts = 0;
    ASSERT_TRUE(node->draw());
    renderCache().shaderCuts = 1;
    float mul[4] = {};
    glGetUniformfv(program.program(), program.uniformLocation(U_MUL_COLOR), mul);
    EXPECT_EQ(std::vector<float>(mul, mul + 4), (std::vector<float>{1, 1, 1, 1}));
    EXPECT_EQ(renderCache().stages.texture(0), own);
    GLint polygonMode[2] = {};
    glGetIntegerv(GL_POLYGON_MODE, polygonMode);
    EXPECT_EQ(polygonMode[0], GL_LINE);

    node->setDrawMode(6);
    before = draws();
    ASSERT_TRUE(node->draw());
    EXPECT_EQ(draws(), before + 1);  // the box alone
    node->clearFlags(NODE_CULL_BOUNDS | NODE_PICKABLE);
    before = draws();
    EXPECT_TRUE(node->draw());
    EXPECT_EQ(draws(), before);
}

// The wireframe ignores the node's textures, colour and blend mode; a texture not yet in
// OpenGL draws as the white texture.
TEST_F(MeshNodeGl, WireframeAndTextureFallback) {
    setCurrentCameraNode(camera_);
    RRef<RMeshNode> node = planeNode(1);
    node->updateBounds();
    node->setTexture(makeRef<RTexture>());  // never created: no GL object
    node->setColor(0.1f, 0.2f, 0.3f, 1);
    node->setUserValue(COLOUR_MULTIPLY);
    node->setBlendMode(2, 2);
    ASSERT_TRUE(node->draw());
    EXPECT_EQ(renderCache().stages.texture(0), context_.whiteTexture());
    EXPECT_EQ(renderCache().state.blendValue, 2u);

    node->setTexture(texture(8, 8, 8, 8));
    node->setDrawMode(2);
    ASSERT_TRUE(node->draw());
    RRef<RShader> program = node->material()->shader();
    float mul[4] = {};
    glGetUniformfv(program->program(), program->uniformLocation(U_MUL_COLOR), mul);
    EXPECT_EQ(std::vector<float>(mul, mul + 4), (std::vector<float>{0.8f, 0.6f, 0.2f, 1}));
    EXPECT_EQ(renderCache().stages.texture(0), context_.whiteTexture());
    EXPECT_EQ(renderCache().state.blendValue, 0u);
}

TEST_F(MeshNodeGl, SceneDefaultsMadeAndReleasedWithTheContext) {
    ASSERT_TRUE(sceneDefaults_.defaultLight());
    EXPECT_EQ(sceneDefaults_.defaultLight()->position, (RVec3{0, 0, 5}));
    ASSERT_TRUE(sceneDefaults_.planeMesh());
    EXPECT_EQ(sceneDefaults_.planeMesh()->usedIndexCount(), 6u);
    ASSERT_TRUE(sceneDefaults_.cubeMesh());
    EXPECT_EQ(sceneDefaults_.cubeMesh()->usedIndexCount(), 36u);
    for (int i = 0; i < RRenderContext::kDisplayCount; ++i) {
        ASSERT_TRUE(sceneDefaults_.displayCamera(i)) << i;
        EXPECT_EQ(sceneDefaults_.displayCamera(i)->projectionKind(),
                  RCameraNode::kPixelOrthographic);
        EXPECT_EQ(sceneDefaults_.displayCamera(i)->viewportWidth(), kWidth);
        ASSERT_TRUE(sceneDefaults_.displayQuad(i)) << i;
    }
    // A display begins filled with its colour through its quad and camera.
    context_.setDisplayColour({0.2f, 0.6f, 0.4f, 1});
    context_.beginDisplay(0);
    const Pixels pixels = readAll();
    for (int y : {0, kHeight / 2, kHeight - 1})
        for (int x : {0, kWidth / 2, kWidth - 1}) {
            const std::uint8_t* p = at(pixels, x, y);
            EXPECT_NEAR(p[0], 51, 2) << x << ", " << y;
            EXPECT_NEAR(p[1], 153, 2) << x << ", " << y;
        }
    EXPECT_FALSE(currentCameraNode());
    context_.releaseAll();
    EXPECT_FALSE(sceneDefaults_.defaultLight());
    EXPECT_FALSE(sceneDefaults_.displayQuad(0));
}

// The black fill through the display's quad and camera leaves exactly what the frame's clear
// leaves (black, far-plane depth 1.0) whatever was there: the context counts on it to leave the
// fill out where nothing was drawn since the clear.
TEST_F(MeshNodeGl, BlackFillGivesTheClearsColourAndDepth) {
    glClearColor(0.9f, 0.3f, 0.1f, 1);
    glClearDepth(0.25);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    context_.setDisplayColour({0, 0, 0, 1});
    const std::uint32_t draws = context_.drawCounter();
    context_.setScissorViewport(0, 0, kWidth, kHeight);
    context_.beginDisplay(0);
    EXPECT_EQ(context_.drawCounter(), draws + 1);  // nothing says the area is clear
    const Pixels pixels = readAll();
    std::vector<float> depths(std::size_t(kWidth) * kHeight);
    glReadPixels(0, 0, kWidth, kHeight, GL_DEPTH_COMPONENT, GL_FLOAT, depths.data());
    for (std::size_t i = 0; i < depths.size(); ++i) {
        ASSERT_EQ(pixels[i * 4] | pixels[i * 4 + 1] | pixels[i * 4 + 2], 0) << i;
        ASSERT_EQ(depths[i], 1.0f) << i;
    }
}

// A cube lit by the main light (vertex lighting of the basic stage program) standing on a
// checker-textured plane, drawn through a world.
TEST_F(MeshNodeGl, LitCubeOnTexturedPlane) {
    RRef<RLightNode> light = sceneDefaults_.defaultLight();
    ASSERT_TRUE(light);
    RVec3 direction{-0.4f, -0.8f, -0.5f};
    normalize(direction);
    light->direction = direction;
    light->ambient = {0.25f, 0.25f, 0.25f, 1};
    light->diffuse = {0.75f, 0.75f, 0.75f, 1};

    RRef<RMaterial> litMaterial = makeRef<RMaterial>(19);
    litMaterial->init();
    RRef<RMesh> cubeMesh = makeRef<RMesh>();
    ASSERT_TRUE(cubeMesh->allocateBuffers(24, 36, 19));
    cubeMesh->fillCube(0.75f, 0.75f, 0.75f);
    cubeMesh->fillColor(1.0f, 0.55f, 0.2f, 1, 0, 0);
    RRef<RMeshNode> cube = makeRef<RMeshNode>();
    cube->setMesh(cubeMesh, false);
    cube->setMaterial(litMaterial);
    cube->setFlags(MESH_MAIN_LIGHT);
    cube->position = {0, 0.75f, 0};
    cube->rotation = {0, 0.6f, 0};
    cube->markDirty();

    RRef<RMeshNode> floor = planeNode(6);
    floor->setTexture(context_.checkerTexture());
    floor->rotation = {-1.5707964f, 0, 0};  // lying in the xz plane, facing up
    floor->markDirty();

    RRef<RWorldNode> world = makeRef<RWorldNode>();
    world->setCamera(camera_);
    world->addChild(floor);
    world->addChild(cube);
    world->advance(1);

    glClearColor(0.1f, 0.1f, 0.15f, 1);
    glClearDepth(1);
    glDepthMask(GL_TRUE);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    ASSERT_TRUE(world->draw());
    EXPECT_EQ(world->drawnCount(), 2);
    const Pixels pixels = readAll();
    if (const char* dir = std::getenv("AMBRELLE_TEST_TMP")) {
        std::error_code error;
        std::filesystem::create_directories(dir, error);
        if (!error) writePng(std::string(dir) + "/lit_cube_on_plane.png", kWidth, kHeight, pixels);
    }

    // The cube's faces toward the light are brighter than those away from it, all orange.
    auto faceColour = [&](RVec3 worldPoint) {
        const RMatrix44& vp = camera_->viewProjectionMatrix();
        const auto c = vp.transform(worldPoint.x, worldPoint.y, worldPoint.z, 1);
        const int x = int((c[0] / c[3] * 0.5f + 0.5f) * kWidth);
        const int y = int((c[1] / c[3] * 0.5f + 0.5f) * kHeight);
        const std::uint8_t* p = at(pixels, x, y);
        return std::array<int, 3>{p[0], p[1], p[2]};
    };
    const std::array<int, 3> top = faceColour({0, 1.5f, 0});
    EXPECT_GT(top[0], top[2] + 60);  // orange
    const std::array<int, 3> front = faceColour(cube->worldMatrix().transformPoint({0, 0, 0.75f}));
    EXPECT_GT(front[0], front[2]);
    EXPECT_NE(top[0], front[0]);  // lit differently
    // The floor shows both colours of the checker texture.
    int dark = 0, light_ = 0;
    for (int y = 2; y < kHeight / 4; ++y)
        for (int x = 0; x < kWidth; x += 3) {
            const std::uint8_t* p = at(pixels, x, y);
            if (p[0] < 40 && p[1] < 40) ++dark;
            if (p[0] > 200 && p[1] > 200) ++light_;
        }
    EXPECT_GT(dark, 50);
    EXPECT_GT(light_, 50);
}
