/*
 * Draws a mesh through the current camera and keeps the node's world box in step with mesh and
 * transform. draw() first rejects a node that cannot or need not be drawn, then gathers matrices,
 * material, textures and light into one DrawInputs, which drawMeshPass() uses for each pass the
 * draw mode asks for. updateBounds() supplies the world-space box that draw() tests against the
 * frustum, so after a mesh is edited its box must be recomputed, as setMesh() does with force.
 */
#include "engine/scene/mesh_node.h"

#include "engine/core/memory/object_pool.h"
#include "engine/graphics/material.h"
#include "engine/graphics/mesh_draw.h"
#include "engine/graphics/shader.h"
#include "engine/graphics/texture.h"
#include "engine/scene/camera_node.h"
#include "engine/scene/current_camera.h"
#include "engine/scene/light_node.h"
#include "engine/scene/node_draw_local.h"
#include "engine/scene/scene_defaults.h"

namespace {

RObjectPool meshNodePool("RMeshNode", sizeof(RMeshNode));

enum PolygonMode : int { POLYGON_FILL = 0, POLYGON_LINES = 1 };
enum ShadeModel : int { SHADE_SMOOTH = 0, SHADE_FLAT = 1 };
enum DrawPass : int { PASS_FILLED, PASS_FLAT, PASS_WIREFRAME, PASS_LINES };

}  // namespace

// Lives on draw()'s stack through all passes. draw.light may point at the light member beside it,
// so a copy of this struct would still refer to the original's light.
struct RMeshNode::DrawInputs {
    RRef<RShader> program;
    RMeshDraw draw;
    RMeshDrawLight light;
};

void* RMeshNode::operator new(std::size_t size) noexcept {
    return meshNodePool.allocObject(size);
}

void RMeshNode::operator delete(void* object) {
    meshNodePool.freeObject(object);
}

// Without a render context the material stays null, and draw() returns false until setMaterial()
// supplies one.
RMeshNode::RMeshNode() : RNode(RNodeType::Mesh) {
    setVisible(true);
    if (RRenderContext* context = RRenderContext::instance())
        material_ = context->defaultMaterial();
}

RMeshNode::~RMeshNode() = default;

RRef<RMeshNode> castToMeshNode(const RRef<RNode>& node) {
    return castNode<RMeshNode>(node, RNodeType::Mesh);
}

RRef<RNode> RMeshNode::clone() const {
    RRef<RMeshNode> copy(new RMeshNode);
    if (!copy) return {};
    copy->copyNodeFrom(*this);
    copy->mesh_ = mesh_;
    copy->material_ = material_;
    copy->textures_ = textures_;
    copy->textureMatrix_ = textureMatrix_;
    copy->setUserValue(userValue());
    const RColour c = color();
    copy->setColor(c.r, c.g, c.b, c.a);
    return copy;
}

// Force repeats the work for the same mesh, to pick up changed vertices. Null is ignored, so a
// mesh cannot be detached this way. While a buffer is locked the mesh keeps its earlier box, and
// the node takes that one.
void RMeshNode::setMesh(const RRef<RMesh>& mesh, bool force) {
    if (!mesh || (mesh == mesh_ && !force)) return;
    mesh_ = mesh;
    setFlags(NODE_CULL_BOUNDS | NODE_PICKABLE);
    mesh_->computeBounds();
    updateBounds();
}

void RMeshNode::setMaterial(const RRef<RMaterial>& material) {
    if (material != material_) material_ = material;
}

void RMeshNode::setTexture(const RRef<RTexture>& texture) {
    textures_[0] = texture;
    if (!texture || !texture->allocatedWidth() || !texture->allocatedHeight()) return;
    // Scales coordinates 0-1 to the used part of the storage: 100 texels of 128 allocated give
    // 0.78125. The offsets become 0, so an earlier rectangle is lost.
    textureMatrix_ = {float(texture->usedWidth()) / texture->allocatedWidth(),
                      0,
                      0,
                      0,
                      0,
                      float(texture->usedHeight()) / texture->allocatedHeight(),
                      0,
                      0,
                      0,
                      0,
                      1,
                      0};
}

void RMeshNode::setTextureRect(float x, float y, float width, float height) {
    const RRef<RTexture>& texture = textures_[0];
    if (!texture || !texture->allocatedWidth() || !texture->allocatedHeight()) return;
    const float w = texture->allocatedWidth(), h = texture->allocatedHeight();
    // In a 128 x 64 allocation the rectangle (32, 16, 64, 32) gives scales of 0.5 and offsets of
    // 0.25, so u runs from 0.25 to 0.75.
    textureMatrix_ = {width / w, 0, 0, x / w, 0, height / h, 0, y / h, 0, 0, 1, 0};
}

// The pointer leads into the node itself, so it lasts no longer than the node, and the next call
// rewrites what it shows.
const float* RMeshNode::uniformData(int index) {
    if (index != U_MTX_TEX0) return nullptr;
    textureMatrix44_ = toMatrix4(textureMatrix_);
    return textureMatrix44_.data();
}

int RMeshNode::indexCount() const {
    return mesh_ && mesh_->indexBuffer() ? int(mesh_->usedIndexCount()) : 0;
}

void RMeshNode::updateBounds() {
    const RBox box = mesh_ ? mesh_->bounds() : RBox{};
    const RMatrix34& world = worldMatrix();  // refreshed when this node or a parent moved
    const RBox moved = transformBox(box, world);
    setBounds(moved.min, moved.max);
}

bool RMeshNode::draw() {
    if (!mesh_) return false;
    const RRef<RVertexBuffer> vertices = mesh_->currentVertexBuffer();
    const RRef<RIndexBuffer> indices = mesh_->currentIndexBuffer();
    if (!vertices || !vertices->array().data() || !indices) return false;
    RRef<RCameraNode> camera = currentCameraNode();
    if (!camera) return false;
    // The projection is changed on a clone, so the current camera keeps its own for the nodes
    // drawn after this one.
    if (flags() & MESH_TARGET_ORTHOGRAPHIC) {
        RRef<RNode> copy = camera->clone();
        if (!copy) return false;
        camera = RRef<RCameraNode>(static_cast<RCameraNode*>(copy.get()));
        camera->setProjectionKind(RCameraNode::kTargetOrthographic);
        camera->markCameraDirty();
    }
    const RMatrix34 view = camera->viewMatrix();
    const RMatrix44 projection = camera->projectionMatrix();
    const RMatrix44 frustum = camera->viewProjectionMatrix();
    const RMatrix34 world = worldMatrix();
    RMatrix34 worldView;
    worldView.multiply(view, world);
    // Tested after the camera swap, so an orthographic node is culled by the frustum it is drawn
    // with. The box is already in world space.
    if ((flags() & NODE_CULL_BOUNDS) && !boxInFrustum(bounds(), frustum)) return false;
    DrawInputs in;
    // A null material gives a null program and ends the draw here, which is what makes the
    // dereferences of material_ below valid.
    in.program = material_ ? material_->shader() : nullptr;
    if (!in.program) return false;

    RMeshDraw& d = in.draw;
    d.material = material_.get();
    d.rimColour = material_->rimColour;
    d.rimPower = material_->rimPower;
    d.blendValue = std::uint32_t(blendMode());
    d.projection = projection.m;
    d.worldView = toMatrix4(worldView.m);
    d.world = world.m;
    d.textureMatrix = toMatrix4(textureMatrix_);
    for (int i = 0; i < 3; ++i)  // a texture not in OpenGL yet draws as none
        d.textures[i] = textures_[i] && textures_[i]->glName() ? textures_[i] : nullptr;
    fillNodeDraw(d, *this, *camera, in.light);
    d.whiteVertices = vertices->whiteColours();
    RSceneDefaults* defaults = RSceneDefaults::instance();

    const bool boxes = flags() & (NODE_CULL_BOUNDS | NODE_PICKABLE);
    auto drawBox = [&] {
        if (boxes && defaults) defaults->drawBox(bounds().min, bounds().max);
    };
    // Modes 4 and 5 fill first and overlay second. Mode 6 draws only the box but has passed the
    // same tests for buffers, camera and shader; other values draw nothing and still return true.
    switch (drawMode()) {
        case 0:
            drawMeshPass(in, PASS_FILLED);
            break;
        case 1:
            drawMeshPass(in, PASS_FLAT);
            break;
        case 2:
            drawMeshPass(in, PASS_WIREFRAME);
            break;
        case 3:
            drawMeshPass(in, PASS_LINES);
            break;
        case 4:
            drawMeshPass(in, PASS_FILLED);
            drawMeshPass(in, PASS_WIREFRAME);
            break;
        case 5:
            drawMeshPass(in, PASS_FILLED);
            drawBox();
            break;
        case 6:
            drawBox();
            break;
        default:
            break;
    }
    return true;
}

void RMeshNode::drawMeshPass(DrawInputs& in, int pass) {
    // A copy, so what one pass overrides does not reach the next.
    RMeshDraw d = in.draw;
    int polygonMode = POLYGON_FILL, shadeModel = pass == PASS_FLAT ? SHADE_FLAT : SHADE_SMOOTH;
    if (pass == PASS_WIREFRAME) {
        d.colour = {0.8f, 0.6f, 0.2f, 1.0f};
        d.colourMode = COLOUR_MULTIPLY;
        d.blendValue = 0;
        d.textures = {};
        polygonMode = POLYGON_LINES;
    } else if (pass == PASS_LINES) {
        d.colourMode = COLOUR_TEXTURE_ONLY;
        d.textures[1] = nullptr;
        d.textures[2] = nullptr;
        polygonMode = POLYGON_LINES;
    }
    in.program->drawMesh(d);
    drawBufferRange(in.program, *mesh_->currentIndexBuffer(), *mesh_->currentVertexBuffer(), 0,
                    0xFFFFFFFFu, polygonMode, shadeModel, mesh_->primitive(), this);
}

// The caller owns light and must keep it alive as long as d, which may point at it. Without a
// default light both light and d.light stay as they were.
void fillNodeDraw(RMeshDraw& d, const RNode& node, RCameraNode& camera, RMeshDrawLight& light) {
    d.colour = node.color();
    d.colourMode = int(node.userValue());
    d.depthAlways = node.flags() & MESH_DEPTH_ALWAYS;
    d.depthFog = node.flags() & MESH_DEPTH_FOG;
    d.planeFog = node.flags() & MESH_PLANE_FOG;
    d.mainLight = node.flags() & MESH_MAIN_LIGHT;
    const RVec3 eye = camera.worldPosition();
    d.cameraPosition = {eye.x, eye.y, eye.z};
    RSceneDefaults* defaults = RSceneDefaults::instance();
    if (RRef<RLightNode> main = defaults ? defaults->defaultLight() : nullptr) {
        light = main->drawLight();
        d.light = &light;
    }
}
