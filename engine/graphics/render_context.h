// The engine's one render context: the window divided into four displays (drawing areas with
// their own logical size, window viewport and fill colour), their draw order and bounds, the
// default objects drawing falls back on (shader, material, fog, white and black textures), and
// the per-frame clear and display start. The program entry constructs it and sets up the
// displays; the application's set-up makes the defaults (setUpDefaults) and its teardown
// releases them (releaseAll). Reached through instance() while it lives; getters answer counted
// references, null for what was not made. Main thread only.
#pragma once

#include <array>
#include <cstdint>
#include <optional>

#include "engine/core/app/frame_services.h"
#include "engine/core/memory/ref_counted.h"

class RFog;
class RIndexBuffer;
class RMaterial;
class RPictureRecord;
class RShader;
class RTexture;
class RVertexBuffer;

struct RColour {
    float r = 0.0f;
    float g = 0.0f;
    float b = 0.0f;
    float a = 1.0f;
};

// Row-major 4 x 4 matrix.
using RMatrix4Array = std::array<float, 16>;

class RRenderContext;

// The defaults that are scene objects: the main light, the plane and cube meshes, and each
// display's camera and full-area quad. engine/graphics cannot name the scene classes, so the
// scene library registers its side here while it lives (setRenderSceneDefaults); the render
// context makes, recolours, draws and releases them through it. Main thread only.
class RRenderSceneDefaults {
public:
    // Called by setUpDefaults once the fog, materials and shader library exist.
    virtual void makeSceneDefaults(RRenderContext& context) = 0;
    virtual void releaseSceneDefaults() = 0;
    // Every vertex colour of each display quad.
    virtual void setDisplayColour(const float* rgba) = 0;
    // Draws display i's quad, scaled to the display, through the display's camera, with the
    // render state the context prepared; false when there is no quad or camera.
    virtual bool drawDisplayQuad(int display) = 0;

protected:
    ~RRenderSceneDefaults() = default;
};

// The registered scene side; null when none.
RRenderSceneDefaults* renderSceneDefaults();
void setRenderSceneDefaults(RRenderSceneDefaults* defaults);

class RRenderContext final : public RFrameDisplays {
public:
    static constexpr int kDisplayCount = 4;

    RRenderContext();
    ~RRenderContext();
    RRenderContext(const RRenderContext&) = delete;
    RRenderContext& operator=(const RRenderContext&) = delete;

    static RRenderContext* instance();

    // Stores the rectangles (corners put in order), the settings (the defaults when null),
    // the draw order, the bounds and each display's window viewport and logical size. The draw
    // order is made afresh: displays whose orders are equal are drawn in index order.
    void setUpDisplays(const std::array<RDisplayRect, kDisplayCount>& rects,
                       const std::array<RDisplaySettings, kDisplayCount>* settings);
    // The same for one display, the others kept: a screen layout hands its displays over one at
    // a time. When the display's order changed, the draw order is sorted again as it stands, so
    // displays whose orders are equal keep the order the last layout drew them in (a display
    // stays over the backdrop it was drawn over).
    void setUpDisplay(int display, const RDisplayRect& rect, const RDisplaySettings& settings);
    // Replaces the union of the displays as the content bounds, until the next set-up.
    void setContentBounds(const RDisplayRect& bounds) { bounds_ = bounds; }
    bool isReady() const { return ready_; }
    void setReady(bool ready) { ready_ = ready; }

    // Texture unit limits, the shader library (from "/shader_def.json" and the GLSL sources
    // of the built-in image), fog, materials, display quads, the white, black and checker
    // textures and the reset state cache.
    void setUpDefaults();
    // Drops every default, the shader library and its document, then every texture and GPU
    // buffer that nobody references.
    void releaseAll();

    // Every display's fill colour, and the vertex colours of the display quads.
    void setDisplayColour(const RColour& colour);
    const RColour& displayColour(int display) const { return colour_[display]; }
    // Sweeps an unreferenced texture or GPU buffer survives before it is deleted.
    void setKeepFrames(std::uint8_t frames);
    std::uint8_t keepFrames() const;
    // Whether draws use the GLSL programs; the application switches them on and rebuilds.
    void setShadersEnabled(bool enabled);
    bool shadersEnabled() const;
    // Builds every program again from the GLSL sources of the built-in image (fixed-function
    // programs while shaders are disabled); answers the number of ids left without one.
    int rebuildShaderLibrary();
    // Stores display i's rectangle, recomputes the bounds (offsets and scales applied) and its
    // logical size, aspect and display-to-pixel matrix.
    void setDisplayViewport(int display, const RDisplayRect& rect);

    RRef<RFog> fog() const;
    RRef<RMaterial> defaultMaterial() const;
    // The material of shader id 2 or 3; null for other types.
    RRef<RMaterial> materialOfType(int type) const;
    int defaultShaderId() const { return defaultShaderId_; }
    RRef<RShader> defaultShader() const;
    RRef<RShader> shader(int id) const;
    RRef<RTexture> whiteTexture() const;
    RRef<RTexture> blackTexture() const;
    RRef<RTexture> checkerTexture() const;
    std::uint32_t collectMask() const { return collectMask_; }
    std::uint32_t drawCounter() const;
    // The current display's scissor box holds only the clear's opaque black at depth 1.0: the
    // display began with a black clear (or found the frame's clear untouched), nothing has been
    // drawn since, and neither fog nor an alpha channel would show a black draw. A draw that can
    // only give black there, writing no depth, changes no pixel.
    bool displayHoldsClearBlack() const;

    float aspect(int display) const { return aspect_[display]; }
    int logicalWidth(int display) const { return logicalSize_[display][0]; }
    int logicalHeight(int display) const { return logicalSize_[display][1]; }
    // Maps -1..1 to the logical size, y downwards; and its inverse.
    const RMatrix4Array& displayToPixel(int display) const { return displayToPixel_[display]; }
    const RMatrix4Array& pixelToDisplay(int display) const { return pixelToDisplay_[display]; }
    // Maps -1..1 to the window viewport; and its inverse.
    const RMatrix4Array& windowViewportMatrix(int display) const {
        return viewportMatrix_[display];
    }
    const RMatrix4Array& windowViewportInverse(int display) const {
        return viewportInverse_[display];
    }
    // Records what the frame's clear and display starts draw and what every draw reads of the
    // context (see RPictureRecord): the displays' order, places and fill colours, the fog, the
    // shader library and the default textures.
    void recordPicture(RPictureRecord& record) const;

    // The display being drawn, -1 outside drawing.
    int currentDisplay() const { return currentDisplay_; }
    std::uint32_t frameCounter() const { return frameCounter_; }

    // RFrameDisplays
    int displayCount() const override { return displayCount_; }
    int displayInDrawOrder(int position) const override { return drawOrder_[position]; }
    RDisplayRect displayRect(int display) const override { return rect_[display]; }
    RDisplaySettings displaySettings(int display) const override { return settings_[display]; }
    RDisplayRect bounds() const override { return bounds_; }
    RViewportRect windowViewport(int display) const override { return viewport_[display]; }
    void setWindowViewport(int display, RViewportRect viewport) override {
        viewport_[display] = viewport;
    }
    void updateWindowViewport(int display) override;
    void limitFrame(std::optional<RViewportRect> box) override;
    void clear() override;
    void beginDisplay(int display) override;
    void setScissorViewport(int x, int y, int width, int height) override;
    void narrowScissor(int x, int y, int width, int height) override;
    bool fillsViewport(int display) const override;
    void sweepUnreferenced() override;

private:
    struct DisplayQuad {
        RRef<RVertexBuffer> vertices;
        RRef<RIndexBuffer> indices;
    };

    void storeDisplay(int display, const RDisplayRect& rect, const RDisplaySettings& settings);
    void boundDisplays();
    void sortDrawOrder();
    void updateDisplayToPixel(int display);
    void makeDisplayQuads();
    void fillDisplay(int display);
    bool fillIsABlackClear(int display) const;
    bool scissorAreaCleared() const;
    bool fogIsOff() const;
    void noteDrawsSinceLastDisplay();
    void applyFog();

    bool ready_ = false;
    int displayCount_ = 0;
    std::array<float, kDisplayCount> aspect_{};
    std::array<std::array<int, 2>, kDisplayCount> logicalSize_{};
    std::array<RMatrix4Array, kDisplayCount> displayToPixel_{};
    std::array<RMatrix4Array, kDisplayCount> pixelToDisplay_{};
    std::array<RViewportRect, kDisplayCount> viewport_{};
    std::array<RMatrix4Array, kDisplayCount> viewportMatrix_{};
    std::array<RMatrix4Array, kDisplayCount> viewportInverse_{};
    std::array<RDisplayRect, kDisplayCount> rect_{};
    RDisplayRect bounds_;
    std::array<RDisplaySettings, kDisplayCount> settings_{};
    std::array<int, kDisplayCount> drawOrder_{0, 1, 2, 3};  // display indices, first drawn first
    std::array<RColour, kDisplayCount> colour_{};
    std::uint32_t frameCounter_ = 0;
    int currentDisplay_ = -1;
    std::uint32_t collectMask_ = 1;
    int defaultShaderId_ = 0;
    RRef<RFog> fog_;
    RRef<RMaterial> defaultMaterial_;
    std::array<RRef<RMaterial>, 2> typedMaterials_;  // shader ids 2 and 3
    RRef<RTexture> white_;
    RRef<RTexture> black_;
    RRef<RTexture> checker_;
    std::array<DisplayQuad, kDisplayCount> quads_;

    // What the window holds since the last clear: areas drawn into (scissor boxes of displays
    // that issued draws) are listed; anything not provably confined to one marks it all unknown.
    struct ScissorBox {
        int x0 = 0, y0 = 0, x1 = 0, y1 = 0;  // window pixels, clipped at the origin
        bool empty() const { return x1 <= x0 || y1 <= y0; }
        bool overlaps(const ScissorBox& o) const {
            return !empty() && !o.empty() && x0 < o.x1 && o.x0 < x1 && y0 < o.y1 && o.y0 < y1;
        }
    };
    void setScissor(int x, int y, int width, int height);

    std::optional<ScissorBox> limit_;  // the frame's, when it is confined
    bool clearedOnly_ = false;         // false: some drawn area is not known
    bool scissorOn_ = false;
    ScissorBox scissor_;
    bool drawScissorOn_ = false;  // the scissor of the draws since the last beginDisplay
    ScissorBox drawScissor_;
    std::uint32_t drawsSeen_ = 0;
    std::array<ScissorBox, kDisplayCount> drawn_{};
    int drawnCount_ = 0;
    bool displayClear_ = false;  // the current display began as the clear left it
    std::uint32_t displayClearDraws_ = 0;
    int alphaBits_ = -1;  // of the draw buffer at the last clear; -1 unknown
};

// An 8 x 8 texture of one colour (R in bits 0-7, G 8-15, B 16-23, A 24-31, as every colour
// word of the image code), waiting for upload.
RRef<RTexture> makeSolidTexture(std::uint32_t rgba);
// (width / 8 x 8) x (height / 8 x 8) pixels of 8 x 8 squares: colour b where column + row is
// even, colour a where it is odd.
RRef<RTexture> makeCheckerTexture(int width, int height, std::uint32_t a, std::uint32_t b);
