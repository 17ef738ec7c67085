#include "game/ui/layer.h"

#include <utility>
#include <vector>

#include "engine/scene/node.h"

// The live list: layers in the order they were made, kept in arrays so that the passes read
// their layers without chasing links. One array holds every layer, one those with a step of their
// own and one those with an animate of their own, each in the same order. A layer that dies
// leaves holes, which the passes skip; holes are closed once no pass is walking.
class LLayerList {
public:
    enum Array { All, Stepping, Animating, ArrayCount };

    static void link(LLayer* layer) {
        for (int a = 0; a < ArrayCount; ++a) add(a, layer);
        ++count;
    }
    static void unlink(LLayer* layer) {
        for (int a = 0; a < ArrayCount; ++a) remove(a, layer);
        --count;
    }
    static void setTakes(LLayer* layer, int a, bool takes) {
        const bool has = layer->slots_[a] != LLayer::kNoSlot;
        if (takes && !has) add(a, layer);
        if (!takes && has) remove(a, layer);
    }
    static LLayer* firstFrom(std::size_t slot) {
        const std::vector<LLayer*>& all = layers(All);
        for (; slot < all.size(); ++slot) {
            if (all[slot]) return all[slot];
        }
        return nullptr;
    }
    // Calls f on every live layer of the array, including those made during the walk.
    template <class F>
    static void walk(int a, F f) {
        ++walking;
        const std::vector<LLayer*>& array = layers(a);
        for (std::size_t i = 0; i < array.size(); ++i) {
            if (LLayer* layer = array[i]) f(*layer);
        }
        --walking;
        if (walking == 0) {
            for (int b = 0; b < ArrayCount; ++b) closeHoles(b);
        }
    }

    static inline std::size_t count = 0;

private:
    // Never destroyed: layers held by other globals may die after this file's statics.
    static std::vector<LLayer*>& layers(int a) {
        static auto* arrays = new std::vector<LLayer*>[ArrayCount];
        return arrays[a];
    }
    static void add(int a, LLayer* layer) {
        // A new layer goes last; one that joins a pass array later goes where its age puts it
        // (holes are not passed, so a walk in progress keeps its place).
        std::vector<LLayer*>& array = layers(a);
        std::size_t at = array.size();
        while (at > 0 && array[at - 1] && array[at - 1]->serial_ > layer->serial_) --at;
        array.insert(array.begin() + std::ptrdiff_t(at), layer);
        for (std::size_t i = at; i < array.size(); ++i) {
            if (array[i]) array[i]->slots_[a] = i;
        }
    }
    static void remove(int a, LLayer* layer) {
        if (layer->slots_[a] == LLayer::kNoSlot) return;
        layers(a)[layer->slots_[a]] = nullptr;
        layer->slots_[a] = LLayer::kNoSlot;
        ++holes[a];
    }
    static void closeHoles(int a) {
        if (holes[a] == 0) return;
        std::vector<LLayer*>& array = layers(a);
        std::size_t kept = 0;
        for (LLayer* layer : array) {
            if (!layer) continue;
            layer->slots_[a] = kept;
            array[kept++] = layer;
        }
        array.resize(kept);
        holes[a] = 0;
    }

    static inline std::size_t holes[ArrayCount] = {};
    static inline int walking = 0;
};

namespace {

template <class T>
bool store(T& field, const T& value) {
    if (field == value) return false;
    field = value;
    return true;
}

}  // namespace

LLayer::LLayer(std::int16_t screenId, std::int32_t priority)
    : screenId_(screenId), priority_(priority) {
    static std::uint64_t made = 0;
    serial_ = made++;
    slots_.fill(kNoSlot);
    LLayerList::link(this);
}

LLayer::~LLayer() {
    // The children count as parentless from now on (their weak references no longer resolve).
    for (LLayer* child : std::exchange(children_, {})) {
        child->linkedParent_ = nullptr;
        child->parent_.reset();
        child->applyWorldValues();
    }
    if (linkedParent_) std::erase(linkedParent_->children_, this);
    LLayerList::unlink(this);
}

bool LLayer::setParent(const RRef<LLayer>& parent) {
    for (const LLayer* a = parent.get(); a; a = a->linkedParent_) {
        if (a == this) return false;
    }
    if (linkedParent_) std::erase(linkedParent_->children_, this);
    linkedParent_ = parent.get();
    if (parent) parent->children_.push_back(this);
    parent_ = RWeakRef<LLayer>(parent);
    applyWorldValues();
    return true;
}

// Without recursion: a long parent chain must not exhaust the stack.
void LLayer::applyWorldValues() {
    std::vector<LLayer*> pending{this};
    while (!pending.empty()) {
        LLayer* layer = pending.back();
        pending.pop_back();
        layer->onPositionChanged(layer->position_.x, layer->position_.y, layer->position_.z);
        layer->onScaleChanged(layer->scale_.x, layer->scale_.y);
        layer->onRotationChanged(layer->rotation_);
        pending.insert(pending.end(), layer->children_.rbegin(), layer->children_.rend());
    }
}

void LLayer::applyWorldValuesToChildren() {
    for (LLayer* child : std::vector<LLayer*>(children_)) child->applyWorldValues();
}

void LLayer::setPasses(bool steps, bool animates) {
    LLayerList::setTakes(this, LLayerList::Stepping, steps);
    LLayerList::setTakes(this, LLayerList::Animating, animates);
}

void LLayer::setVisible(bool visible) {
    if (store(visible_, visible)) onVisibleChanged(visible);
}
void LLayer::setSortPass(std::int32_t pass) {
    if (store(sortPass_, pass)) onSortPassChanged(pass);
}
void LLayer::setSortBand(std::int32_t band) {
    if (store(sortBand_, band)) onSortBandChanged(band);
}
void LLayer::setPriority(std::int32_t priority) {
    if (store(priority_, priority)) onPriorityChanged(priority);
}
void LLayer::setPosition(float x, float y, float z) {
    if (!store(position_, LVec3{x, y, z})) return;
    onPositionChanged(x, y, z);
    applyWorldValuesToChildren();
}
void LLayer::setOffset(float x, float y, float z) {
    if (!store(offset_, LVec3{x, y, z})) return;
    onOffsetChanged(x, y, z);
    applyWorldValuesToChildren();
}
void LLayer::setScale(float x, float y) {
    if (!store(scale_, LVec2{x, y})) return;
    onScaleChanged(x, y);
    applyWorldValuesToChildren();
}
void LLayer::setRotation(float radians) {
    if (!store(rotation_, radians)) return;
    onRotationChanged(radians);
    applyWorldValuesToChildren();
}
void LLayer::setColor(float r, float g, float b, float a) {
    if (store(color_, LColor4{r, g, b, a})) onColorChanged(r, g, b, a);
}
void LLayer::setTint(float r, float g, float b, float a) {
    if (store(tint_, LColor4{r, g, b, a})) onTintChanged(r, g, b, a);
}
void LLayer::setBlendMode(std::int32_t mode) {
    if (store(blendMode_, mode)) onBlendModeChanged(mode);
}

// Each world value walks up the parent chain in a loop, holding each ancestor while it reads it.
float LLayer::worldX() const {
    float x = position_.x + offset_.x * scale_.x;
    for (RRef<LLayer> p = parent(); p; p = p->parent())
        x += p->position_.x + p->offset_.x * p->scale_.x;
    return x;
}
float LLayer::worldY() const {
    float y = position_.y + offset_.y * scale_.y;
    for (RRef<LLayer> p = parent(); p; p = p->parent())
        y += p->position_.y + p->offset_.y * p->scale_.y;
    return y;
}
float LLayer::worldZ() const {
    float z = position_.z + offset_.z;
    for (RRef<LLayer> p = parent(); p; p = p->parent()) z += p->position_.z + p->offset_.z;
    return z;
}
float LLayer::worldScaleX() const {
    float sx = scale_.x;
    for (RRef<LLayer> p = parent(); p; p = p->parent()) sx *= p->scale_.x;
    return sx;
}
float LLayer::worldScaleY() const {
    float sy = scale_.y;
    for (RRef<LLayer> p = parent(); p; p = p->parent()) sy *= p->scale_.y;
    return sy;
}
float LLayer::worldRotation() const {
    float r = rotation_;
    for (RRef<LLayer> p = parent(); p; p = p->parent()) r += p->rotation_;
    return r;
}

bool LLayer::isActive() const {
    const std::uint32_t mask = currentStepMask();
    if ((stepMask & mask) == 0) return false;
    for (RRef<LLayer> p = parent(); p; p = p->parent()) {
        if ((p->stepMask & mask) == 0) return false;
    }
    return true;
}

LLayer* LLayer::nextLayer() const {
    return LLayerList::firstFrom(slots_[LLayerList::All] + 1);
}

LLayer* firstLayer() {
    return LLayerList::firstFrom(0);
}
std::size_t layerCount() {
    return LLayerList::count;
}

void stepAllLayers() {
    // The mask is read again for every layer: a step that changes it affects the layers after.
    LLayerList::walk(LLayerList::Stepping, [](LLayer& layer) {
        if (layer.stepMask & currentStepMask()) layer.step();
    });
}

void animateAllLayers(float frameTime) {
    LLayerList::walk(LLayerList::Animating,
                     [frameTime](LLayer& layer) { layer.animate(frameTime); });
}
