/*
 * Adapts a .rani loader to the source interface that the rani layer draws from, forwarding each
 * call and keeping no state but its counted reference to the loader.
 */
#include "game/ui/rani_source.h"

namespace {

class LLoaderRaniSource final : public LRaniSource {
public:
    explicit LLoaderRaniSource(RRef<RRaniLoader> loader) : loader_(std::move(loader)) {}

    const RaniView& view() const override { return loader_->view(); }
    bool isStreaming() const override { return loader_->isStreaming(); }
    RRef<RTexture> createTexture() const override { return loader_->createTexture(); }
    bool loadImage(const RRef<RTexture>& texture, std::uint16_t frame,
                   std::uint16_t palette) override {
        return loader_->loadImage(texture, frame, palette);
    }
    bool requestImage(const RRef<RTexture>& texture, std::uint16_t frame) override {
        return loader_->requestImage(texture, frame);
    }
    bool hasImageRequest() const override { return loader_->isImageRequestPending(); }
    std::uint16_t pollImage(const RRef<RTexture>& texture, std::uint16_t palette) override {
        return loader_->pollImageRequest(texture, palette);
    }

private:
    // Keeps the loader alive as long as the source, since view() hands out a reference obtained
    // from it.
    RRef<RRaniLoader> loader_;
};

}  // namespace

// Passing null through lets setRani treat a missing loader as no animation, and lets the adapter
// use loader_ unchecked.
RRef<LRaniSource> raniSourceOf(const RRef<RRaniLoader>& loader) {
    if (!loader) return nullptr;
    return RRef<LRaniSource>(new LLoaderRaniSource(loader));
}
