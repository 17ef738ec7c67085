#include "game/ui/layer.h"

#include <vector>

class LLayerList {
public:
    static void link(LLayer* layer) {
        layer->prev_ = tail;
        layer->next_ = nullptr;
        (tail ? tail->next_ : head) = layer;
        tail = layer;
        ++count;
    }
    static void unlink(LLayer* layer) {
        (layer->prev_ ? layer->prev_->next_ : head) = layer->next_;
        (layer->next_ ? layer->next_->prev_ : tail) = layer->prev_;
        layer->next_ = layer->prev_ = nullptr;
        --count;
    }

    static inline LLayer* head = nullptr;
    static inline LLayer* tail = nullptr;
    static inline std::size_t count = 0;
};

namespace {

std::uint32_t g_stepMask = 0xFFFFFFFFu;
std::vector<std::uint32_t> g_savedMasks;

template <class T>
bool store(T& field, const T& value) {
    if (field == value) return false;
    field = value;
    return true;
}

}  // namespace

LLayer::LLayer(std::int16_t screenId, std::int32_t priority)
    : screenId_(screenId), priority_(priority) {
    LLayerList::link(this);
}

LLayer::~LLayer() {
    LLayerList::unlink(this);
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
    if (store(position_, LVec3{x, y, z})) onPositionChanged(x, y, z);
}
void LLayer::setOffset(float x, float y, float z) {
    if (store(offset_, LVec3{x, y, z})) onOffsetChanged(x, y, z);
}
void LLayer::setScale(float x, float y) {
    if (store(scale_, LVec2{x, y})) onScaleChanged(x, y);
}
void LLayer::setRotation(float radians) {
    if (store(rotation_, radians)) onRotationChanged(radians);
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

float LLayer::worldX() const {
    const RRef<LLayer> p = parent();
    return position_.x + offset_.x * scale_.x + (p ? p->worldX() : 0.0f);
}
float LLayer::worldY() const {
    const RRef<LLayer> p = parent();
    return position_.y + offset_.y * scale_.y + (p ? p->worldY() : 0.0f);
}
float LLayer::worldZ() const {
    const RRef<LLayer> p = parent();
    return position_.z + offset_.z + (p ? p->worldZ() : 0.0f);
}
float LLayer::worldScaleX() const {
    const RRef<LLayer> p = parent();
    return scale_.x * (p ? p->worldScaleX() : 1.0f);
}
float LLayer::worldScaleY() const {
    const RRef<LLayer> p = parent();
    return scale_.y * (p ? p->worldScaleY() : 1.0f);
}
float LLayer::worldRotation() const {
    const RRef<LLayer> p = parent();
    return rotation_ + (p ? p->worldRotation() : 0.0f);
}

bool LLayer::isActive() const {
    if ((stepMask & g_stepMask) == 0) return false;
    const RRef<LLayer> p = parent();
    return !p || p->isActive();
}

LLayer* firstLayer() {
    return LLayerList::head;
}
std::size_t layerCount() {
    return LLayerList::count;
}

void stepAllLayers() {
    for (LLayer* layer = LLayerList::head; layer;) {
        // The successor is read once the layer's step has run: layers it makes are reached too.
        if (layer->stepMask & g_stepMask) layer->step();
        layer = layer->nextLayer();
    }
}

void animateAllLayers(float frameTime) {
    for (LLayer* layer = LLayerList::head; layer; layer = layer->nextLayer()) {
        layer->animate(frameTime);
    }
}

std::uint32_t layerStepMask() {
    return g_stepMask;
}
void setLayerStepMask(std::uint32_t mask) {
    g_stepMask = mask;
}
void pushLayerStepMask() {
    g_savedMasks.push_back(g_stepMask);
}
void popLayerStepMask() {
    if (g_savedMasks.empty()) return;
    g_stepMask = g_savedMasks.back();
    g_savedMasks.pop_back();
}
