// RXSceneData: one load of an exchange scene document (rson, "@fileType"
// "nqlib/exchange-3d-scene", "@version" 100 or 101). load reads the document into a tree of node
// descriptions and a list of model paths; build makes the scene graph from them (plain groups,
// model nodes over loaded models, particle emitters) under an RSceneNode root, loading models
// and particle textures through the model and texture loaders. Failures are silent: a node that
// cannot be built is left out with its subtree and the incomplete flag is set.
//
//   RXSceneData scene;
//   if (scene.load(document)) root = scene.build(u"/map", settings);  // null: no scene
//
// Lives for one load; the built scene keeps nothing of it but names and weak links. Main thread
// only (build creates OpenGL objects and waits for file reads).
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/model_loader.h"
#include "engine/scene/xscene_desc.h"

class RNode;
class RParticleEmitterNode;
class RSceneNode;
class RTextureServer;
class RsonValue;
struct RParticleCurve;

class RXSceneData {
public:
    // "children" nested deeper than this is not read: the too-deep description stays empty.
    static constexpr int kMaxDepth = 64;

    RXSceneData();

    // True when the file type and version are accepted, whatever the node tree holds.
    bool load(const RsonValue& document);
    // The scene's root; null when the root description is no SCENE or cannot be built.
    // baseDirectory: the scene file's folder, for relative model and texture paths. settings
    // go to every model and texture load (model loads get flag word 0 and this build's texture
    // server; particle models shader id 2).
    RRef<RSceneNode> build(std::u16string_view baseDirectory, const RModelLoadSettings& settings);

    // Set when a node below the root could not be built.
    bool incomplete() const { return incomplete_; }
    const RRef<RXSceneNodeDesc>& root() const { return root_; }
    const std::vector<std::u16string>& modelPaths() const { return modelPaths_; }

    // Fills one description (and its children) from a node table; false when value is no
    // table or lies deeper than kMaxDepth (the description keeps its defaults).
    static bool parseNode(RXSceneNodeDesc& desc, const RsonValue& value, int version,
                          int depth = 0);

private:
    struct BuildContext;
    RRef<RNode> buildNode(RXSceneNodeDesc& desc, BuildContext& context, int depth);
    RRef<RNode> makeNode(const RXSceneNodeDesc& desc, BuildContext& context);
    RRef<RNode> loadModelHolder(int modelId, BuildContext& context, int shaderId);
    void setUpEmitter(RParticleEmitterNode& emitter, const RXSceneNodeDesc& desc,
                      BuildContext& context);

    RRef<RXSceneNodeDesc> root_;
    std::vector<std::u16string> modelPaths_;
    bool incomplete_ = false;
};

// A curve value: a table whose "type" is "CURVE", "RANDOM" or "FIXED"; anything else gives a
// FIXED curve of the default.
XSceneCurve parseXSceneCurve(const RsonValue& value, float defaultValue);
// The node type of a "type" text (exact match); XSCENE_UNKNOWN for any other.
std::int32_t parseXSceneNodeTypeName(std::u16string_view name);
// A document curve as an emitter curve: kind and values; a CURVE of at least four keys keeps its
// first ten, every other curve the four zero keys.
void copyXSceneCurve(const XSceneCurve& source, RParticleCurve& target);
