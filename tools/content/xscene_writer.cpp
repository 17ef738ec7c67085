/*
 * Builds scene documents as PackValue trees and packs them into map images. Nodes start from
 * xsceneNode, which sets the shared keys, and the model and emitter functions add their own. The
 * caller may then alter the tree through put, xsceneParticle and xsceneChildren, and hands the
 * root node to xsceneDocument. packRscn comes last, as it serialises the document at that moment.
 */
#include "tools/content/xscene_writer.h"

#include "tools/content/rson_binary_writer.h"

namespace {

// All three elements are floats, so the binary writer stores them inline as a float array.
PackValue triple(float x, float y, float z) {
    PackValue a = PackValue::array();
    a.add(PackValue::ofFloat(x)).add(PackValue::ofFloat(y)).add(PackValue::ofFloat(z));
    return a;
}

// The kind matters only when the member is made; an existing one is returned whatever its kind.
// The reference points into the table itself, so finish using it before adding further keys there.
PackValue& memberOrMake(PackValue& table, std::u16string_view key, PackValue::Kind kind) {
    for (PackMember& m : table.members)
        if (m.key == key) return m.value;
    table.set(std::u16string(key),
              kind == PackValue::Array ? PackValue::array() : PackValue::table());
    // Relies on set placing a new key last.
    return table.members.back().value;
}

}  // namespace

// A replaced member keeps its place in the order, which shows in the text form. The result is the
// table, not the member, so calls can be chained.
PackValue& put(PackValue& table, std::u16string_view key, PackValue value) {
    for (PackMember& m : table.members) {
        if (m.key != key) continue;
        m.value = std::move(value);
        return table;
    }
    table.set(std::u16string(key), std::move(value));
    return table;
}

PackValue xsceneDocument(std::int32_t version, const std::vector<std::u16string>& modelPaths,
                         PackValue rootNode) {
    PackValue models = PackValue::array();
    for (const std::u16string& path : modelPaths)
        models.add(PackValue::table().set(u"filepath", PackValue::ofString(path)));
    PackValue doc = PackValue::table();
    doc.set(u"@fileType", PackValue::ofString(u"nqlib/exchange-3d-scene"));
    doc.set(u"@version", PackValue::ofInt(version));
    doc.set(u"model", std::move(models));
    doc.set(u"node", std::move(rootNode));
    return doc;
}

// No "children" key is written here; xsceneChildren makes the array on first use.
PackValue xsceneNode(std::u16string type, std::u16string aliasName) {
    PackValue node = PackValue::table();
    node.set(u"type", PackValue::ofString(std::move(type)));
    node.set(u"aliasName", PackValue::ofString(std::move(aliasName)));
    node.set(u"visible", PackValue::ofBool(true));
    node.set(u"scale", triple(1, 1, 1));
    return node;
}

PackValue xsceneModelNode(std::u16string aliasName, std::int32_t modelId) {
    PackValue node = xsceneNode(u"MODEL", std::move(aliasName));
    node.set(u"modelId", PackValue::ofInt(modelId));
    return node;
}

PackValue xsceneEmitter(std::u16string aliasName, const XSceneEmitterSpec& spec) {
    PackValue node = xsceneNode(u"PARTICLE_EMITTER", std::move(aliasName));
    if (!spec.texFilePath.empty()) node.set(u"texFilePath", PackValue::ofString(spec.texFilePath));
    PackValue size = PackValue::array();
    size.add(PackValue::ofFloat(spec.planeWidth)).add(PackValue::ofFloat(spec.planeHeight));
    PackValue p = PackValue::table();
    p.set(u"maxParticleCount", PackValue::ofInt(spec.maxParticleCount));
    p.set(u"endTime", PackValue::ofFloat(spec.endTime));
    p.set(u"loopFlag", PackValue::ofBool(spec.loop));
    p.set(u"partGeomType", PackValue::ofString(spec.partGeomType));
    p.set(u"planePartGeomSize", std::move(size));
    // Rate, life time and velocity are curve tables even when constant, so a caller can put a
    // random or key curve in their place.
    p.set(u"emitRate", xsceneFixedCurve(spec.emitRate));
    p.set(u"lifeTime", xsceneFixedCurve(spec.lifeTime));
    p.set(u"velocity", xsceneFixedCurve(spec.velocity));
    p.set(u"billboardEnable", PackValue::ofBool(spec.billboard));
    node.set(u"particle", std::move(p));
    return node;
}

PackValue xsceneFixedCurve(float value) {
    PackValue c = PackValue::table();
    c.set(u"type", PackValue::ofString(u"FIXED"));
    c.set(u"fixedValue", PackValue::ofFloat(value));
    return c;
}

PackValue xsceneRandomCurve(float minimum, float maximum) {
    PackValue c = PackValue::table();
    c.set(u"type", PackValue::ofString(u"RANDOM"));
    c.set(u"randomMin", PackValue::ofFloat(minimum));
    c.set(u"randomMax", PackValue::ofFloat(maximum));
    return c;
}

// Each key becomes a [time, value] pair: {0, 1}, {60, 0} gives [[0, 1], [60, 0]]. Keys stay in the
// order given, so the caller sorts them by time if that matters; an empty list gives an empty
// "curveData".
PackValue xsceneKeyCurve(const std::vector<std::pair<float, float>>& keys) {
    PackValue data = PackValue::array();
    for (auto [time, value] : keys) {
        PackValue key = PackValue::array();
        key.add(PackValue::ofFloat(time)).add(PackValue::ofFloat(value));
        data.add(std::move(key));
    }
    PackValue c = PackValue::table();
    c.set(u"type", PackValue::ofString(u"CURVE"));
    c.set(u"curveData", std::move(data));
    return c;
}

PackValue& xsceneParticle(PackValue& emitterNode) {
    return memberOrMake(emitterNode, u"particle", PackValue::Table);
}

PackValue& xsceneChildren(PackValue& node) {
    return memberOrMake(node, u"children", PackValue::Array);
}

// The list is taken by value, so inserting the scene at its front leaves the caller's own list
// alone. The document is written with the default options, "RSON" and UTF-16LE.
MemfsImage packRscn(const PackValue& document, std::vector<MemfsEntry> files) {
    files.insert(files.begin(), MemfsEntry{"/index.rxscene", writeRsonBinary(document), false});
    return packMemfs(files);
}
