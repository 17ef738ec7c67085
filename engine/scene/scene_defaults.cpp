/*
 * Owns the light, meshes, cameras and quads that the render context needs but that are scene
 * objects. Construction registers the object with the context's hook and as the global instance,
 * while the scene objects appear when makeSceneDefaults runs and go with releaseSceneDefaults. The
 * display quads share one colour, which outlives a release and is applied again to newly made
 * quads. Drawing goes through the current camera, which the quad path swaps for the display's own
 * camera and then restores.
 */
#include "engine/scene/scene_defaults.h"

#include "engine/graphics/material.h"
#include "engine/graphics/mesh_draw.h"
#include "engine/graphics/shader.h"
#include "engine/scene/camera_node.h"
#include "engine/scene/current_camera.h"
#include "engine/scene/light_node.h"
#include "engine/scene/mesh.h"
#include "engine/scene/mesh_node.h"

namespace {

RSceneDefaults* g_instance = nullptr;

}  // namespace

// Kept behind a pointer so that the header can do with forward declarations of the node and mesh
// classes. The arrays are indexed by display number, and the getters do not check that index.
struct RSceneDefaults::Objects {
    RRef<RLightNode> light;
    RRef<RMesh> plane;
    RRef<RMesh> cube;
    std::array<RRef<RCameraNode>, RRenderContext::kDisplayCount> cameras;
    std::array<RRef<RMeshNode>, RRenderContext::kDisplayCount> quads;
    std::array<float, 4> colour{0, 0, 0, 1};
};

RSceneDefaults::RSceneDefaults() : objects_(new Objects) {
    g_instance = this;
    setRenderSceneDefaults(this);
}

// Both registrations are cleared only if they still point here, so destroying an older instance
// does not unregister a newer one.
RSceneDefaults::~RSceneDefaults() {
    if (renderSceneDefaults() == this) setRenderSceneDefaults(nullptr);
    if (g_instance == this) g_instance = nullptr;
    delete objects_;
}

RSceneDefaults* RSceneDefaults::instance() {
    return g_instance;
}

RRef<RLightNode> RSceneDefaults::defaultLight() const {
    return objects_->light;
}
RRef<RMesh> RSceneDefaults::planeMesh() const {
    return objects_->plane;
}
RRef<RMesh> RSceneDefaults::cubeMesh() const {
    return objects_->cube;
}
RRef<RCameraNode> RSceneDefaults::displayCamera(int display) const {
    return objects_->cameras[display];
}
RRef<RMeshNode> RSceneDefaults::displayQuad(int display) const {
    return objects_->quads[display];
}

// Needs the context for its logical display sizes. Objects that cannot be made are tolerated here;
// the draw functions test for null before using them.
void RSceneDefaults::makeSceneDefaults(RRenderContext& context) {
    Objects& o = *objects_;
    for (int i = 0; i < RRenderContext::kDisplayCount; ++i) {
        RRef<RCameraNode> camera = makeRef<RCameraNode>(RCameraNode::kPixelOrthographic);
        if (!camera) continue;
        const int w = context.logicalWidth(i), h = context.logicalHeight(i);
        // A display without a size yet gets no viewport here; drawDisplayQuad sets it again from
        // the current size.
        if (w > 0 && h > 0) camera->setViewport(w, h);
        camera->position = {0, 0, 1};
        camera->setNearFar(0, 1);
        camera->markDirty();
        o.cameras[i] = camera;
    }
    o.light = makeRef<RLightNode>();
    o.plane = createPlaneMesh(0, 1, 1, 0, 0);
    o.cube = createCubeMesh(1, 1, 1);
    for (RRef<RMeshNode>& quad : o.quads) {
        quad = makeRef<RMeshNode>();
        if (quad) quad->setMesh(createPlaneMesh(0, 1, 1, 0, 0), false);
    }
    // Runs last because it fills the meshes of the quads just made. It passes the stored colour
    // back in, so a colour set before this call, or before an earlier release, is kept.
    setDisplayColour(o.colour.data());
}

void RSceneDefaults::releaseSceneDefaults() {
    Objects& o = *objects_;
    o.quads = {};
    o.plane = nullptr;
    o.cube = nullptr;
    o.light = nullptr;
    o.cameras = {};
}

// The colour is stored even when no quad exists, which lets makeSceneDefaults apply it later.
void RSceneDefaults::setDisplayColour(const float* rgba) {
    objects_->colour = {rgba[0], rgba[1], rgba[2], rgba[3]};
    for (const RRef<RMeshNode>& quad : objects_->quads)
        if (quad && quad->mesh()) quad->mesh()->fillColor(rgba[0], rgba[1], rgba[2], rgba[3], 0, 0);
}

// Returns false when the quad, the camera or the context is absent, otherwise what the quad's draw
// reports.
bool RSceneDefaults::drawDisplayQuad(int display) {
    const RRef<RMeshNode>& quad = objects_->quads[display];
    const RRef<RCameraNode>& camera = objects_->cameras[display];
    RRenderContext* context = RRenderContext::instance();
    if (!quad || !camera || !context) return false;
    const float w = float(context->logicalWidth(display));
    const float h = float(context->logicalHeight(display));
    if (w > 0 && h > 0) camera->setViewport(int(w), int(h));
    // The plane is 1 x 1 and the camera works in pixels, so the display's size is the scale: 400
    // by 240 gives a quad of 400 x 240 pixels. Size and viewport are refreshed on each draw to
    // follow size changes.
    quad->scale = {w, h, 1};
    quad->markDirty();
    // The counted reference keeps the caller's camera alive while another one is current. It is
    // put back whether or not the draw succeeds.
    const RRef<RCameraNode> previous = currentCameraNode();
    setCurrentCameraNode(camera);
    // The quad always covers its display: no culling against the camera.
    quad->clearFlags(NODE_CULL_BOUNDS);
    const bool drawn = quad->draw();
    setCurrentCameraNode(previous);
    return drawn;
}

void RSceneDefaults::drawBox(const RVec3& a, const RVec3& b) {
    RRenderContext* context = RRenderContext::instance();
    RRef<RCameraNode> camera = currentCameraNode();
    const RRef<RMesh>& cube = objects_->cube;
    if (!context || !camera || !cube || !cube->currentVertexBuffer() || !cube->currentIndexBuffer())
        return;
    RRef<RMaterial> material = context->defaultMaterial();
    RRef<RShader> program = material ? material->shader() : nullptr;
    if (!program) return;
    RMatrix34 world;
    // Three rows of four: the box's edge lengths on the diagonal, its centre in the last column.
    // For a = (0, 0, 0) and b = (2, 4, 6) the scale is 2, 4, 6 and the centre 1, 2, 3, so a cube
    // corner at x = -0.5 lands on 0 and one at 0.5 on 2.
    world.m = {b.x - a.x, 0, 0,         (a.x + b.x) / 2, 0, b.y - a.y, 0, (a.y + b.y) / 2,
               0,         0, b.z - a.z, (a.z + b.z) / 2};
    RMatrix34 worldView;
    worldView.multiply(camera->viewMatrix(), world);
    RMeshDraw d;
    // A raw pointer; the local material reference keeps the object alive through the draw.
    d.material = material.get();
    d.rimColour = material->rimColour;
    d.rimPower = material->rimPower;
    d.projection = camera->projectionMatrix().m;
    const auto& v = worldView.m;
    // Widens the 3 x 4 matrix to 4 x 4 by adding the row 0, 0, 0, 1.
    d.worldView = {v[0], v[1], v[2],  v[3],  v[4], v[5], v[6], v[7],
                   v[8], v[9], v[10], v[11], 0,    0,    0,    1};
    d.world = world.m;
    const RVec3 eye = camera->worldPosition();
    d.cameraPosition = {eye.x, eye.y, eye.z};
    program->drawMesh(d);
    drawBufferRange(program, *cube->currentIndexBuffer(), *cube->currentVertexBuffer(), 0,
                    0xFFFFFFFFu, 1, 0, cube->primitive(), nullptr);
}
