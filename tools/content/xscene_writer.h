// Writer of exchange scene documents (".rxscene": "@fileType" "nqlib/exchange-3d-scene") and of
// map files (".rscn": a memory file system image holding the scene as "/index.rxscene" beside
// its models and textures). Documents are built as trees, changed freely by the caller (put
// replaces a key), then written with writeRsonText or writeRsonBinary.
//
//   PackValue root = xsceneNode(u"SCENE", u"root");
//   PackValue smoke = xsceneEmitter(u"smoke", {});
//   xsceneParticle(smoke).set(u"emitRate", xsceneFixedCurve(4));
//   xsceneChildren(root).add(std::move(smoke));
//   MemfsImage map = packRscn(xsceneDocument(101, {u"tree.rmdl"}, root), {{"/smoke.rtex", bytes}});
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "tools/content/memfs_writer.h"
#include "tools/content/pack_value.h"

// The whole document; modelPaths become the "model" list (each element's "filepath").
PackValue xsceneDocument(std::int32_t version, const std::vector<std::u16string>& modelPaths,
                         PackValue rootNode);
// A node table of that "type" and "aliasName", visible, scale (1, 1, 1), no children.
PackValue xsceneNode(std::u16string type, std::u16string aliasName);
// A MODEL node showing model modelId.
PackValue xsceneModelNode(std::u16string aliasName, std::int32_t modelId);

struct XSceneEmitterSpec {
    std::int32_t maxParticleCount = 256;
    float endTime = 180.0f;
    bool loop = true;
    std::u16string partGeomType = u"PLANE";
    float planeWidth = 1.0f, planeHeight = 1.0f;
    float emitRate = 1.0f;
    float lifeTime = 60.0f;
    float velocity = 0.0f;
    bool billboard = false;
    std::u16string texFilePath;  // empty: no "texFilePath" key
};
// A PARTICLE_EMITTER node with its "particle" table.
PackValue xsceneEmitter(std::u16string aliasName, const XSceneEmitterSpec& spec);

// Curve values.
PackValue xsceneFixedCurve(float value);
PackValue xsceneRandomCurve(float minimum, float maximum);
PackValue xsceneKeyCurve(const std::vector<std::pair<float, float>>& keys);

// Sets key in a table, replacing an earlier member of that key; returns the table.
PackValue& put(PackValue& table, std::u16string_view key, PackValue value);
// The member of that key, made (as a table or array) when missing.
PackValue& xsceneParticle(PackValue& emitterNode);
PackValue& xsceneChildren(PackValue& node);

// A map image: the document (binary rson) as "/index.rxscene" and the other files beside it.
MemfsImage packRscn(const PackValue& document, std::vector<MemfsEntry> files = {});
