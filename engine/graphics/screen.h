// A 2D screen: a named drawing surface on one display of the render context. Its 2D objects
// (sprites, anime sprites, glyphs) sit in its chain; once per drawn frame update() sorts them
// by their keys and lets each write its quad into the screen's quad batch, and draw() issues
// the batch with as few draw calls as the draw states allow. Every screen is listed in one
// global list (newest first) for findScreenById / findScreenByDisplay. The screen does not
// count its objects; the application owns the screens (create2dScreens) for the program's
// life. Main thread only.
//
//   std::array<RRef<R2dScreen>, 5> screens = create2dScreens();
//   each drawn frame: screen->update(dt); ... screen->draw() on its display
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <span>

#include "engine/graphics/draw_state.h"
#include "engine/graphics/quad_batch.h"
#include "engine/graphics/render_object.h"
#include "engine/graphics/screen_camera.h"
#include "engine/graphics/screen_chain.h"
#include "engine/graphics/shader_uniform_server.h"
#include "engine/graphics/slot_bitmap.h"

enum R2dScreenId : std::int16_t {
    SCREEN_UI_WORLD0 = 0,
    SCREEN_UI_WORLD0_BG = 1,  // display 0, drawn before the 3D world
    SCREEN_UI_WORLD1 = 2,
    SCREEN_UI_WORLD_BG_APP = 3,
    SCREEN_UI_WORLD_BG_1 = 4,
};
constexpr int k2dScreenCount = 5;
// Capacities above this need more than the quad batch's 16383 vertices.
constexpr std::uint16_t kMaxScreenCapacity = 4095;

struct R2dScreenSetup {
    std::int16_t id;
    std::uint8_t display;
    std::uint16_t capacity;
    const char* name;
};
// The five screens in the order the application creates them.
extern const std::array<R2dScreenSetup, k2dScreenCount> k2dScreenSetups;

class R2dScreen final : public RRenderObject, public RShaderUniformServer {
public:
    // Sets up on the display (see setup); listed at the head of the screen list whatever the
    // set-up answered. unused is kept for the callers' argument lists.
    R2dScreen(std::int16_t id, std::uint8_t display, std::uint16_t capacity, std::uint32_t unused,
              const char* name);
    R2dScreen(const R2dScreen&) = delete;
    R2dScreen& operator=(const R2dScreen&) = delete;

    // Takes the display's area from the render context and makes the entry array, the
    // quad batch, the slot bitmap, the chain and the camera. False (and torn down) when the
    // capacity exceeds kMaxScreenCapacity or an allocation fails; such a screen takes no
    // objects and draws nothing.
    bool setup(std::uint8_t display, std::uint16_t capacity);
    // Detaches every object and releases everything setup made.
    void teardown();

    // Rebuilds the entry array after chain changes, writes vertices (pass 1, every object),
    // sorts, places indices (pass 2, visible entries) and steps the camera.
    void update(float dt);
    // Draws the sorted visible entries through the sprite program (shader id 1); nothing when
    // that program is missing.
    void draw();
    // Records what draw() would draw now (see RPictureRecord): the program, the camera and each
    // visible entry in order. False when that cannot be told (an entry that cannot record
    // itself, entries not rebuilt since the chain changed).
    bool recordPicture(RPictureRecord& record);
    // The window pixels (from the top left) that the vertices, placed through the camera, can
    // touch on the screen's display; the display's whole viewport when a vertex lies behind
    // the camera or no area can be told. Without an argument, the whole viewport.
    RViewportRect windowArea(std::span<const R2dQuadVertex> vertices) const;
    RViewportRect windowArea() const;

    bool hasObjects() const;
    bool isSetUp() const { return chain_.isReady(); }
    // A free vertex slot (lowest from the bottom, highest from the top); kNoSlot when none.
    std::uint16_t allocateSlot(bool fromTop);
    void releaseSlot(std::uint16_t slot);

    const char* name() const { return name_; }
    std::int16_t id() const { return id_; }
    std::int16_t displayIndex() const { return display_; }
    std::uint32_t capacity() const { return capacity_; }
    // The display's logical size when the screen was set up (the units objects are placed
    // in, whatever window pixels the display covers), and its half sizes.
    float viewportWidth() const { return viewport_[2]; }
    float viewportHeight() const { return viewport_[3]; }
    float halfWidth() const { return halfWidth_; }
    float halfHeight() const { return halfHeight_; }

    R2dChain& chain() { return chain_; }
    R2dQuadBatch& quadBatch() { return batch_; }
    RDrawState& currentDrawState() { return current_; }
    RDrawState& lastDrawState() { return last_; }
    R2dScreenCamera* camera() const { return camera_.get(); }
    const R2dSlotBitmap& slotBitmap() const { return bitmap_; }

    // The sorted entries of the last update (borrowed until the next update).
    std::span<R2dRenderObject* const> entries() const { return {entries_.get(), entryCount_}; }
    std::uint32_t entryCount() const { return entryCount_; }
    // Chain objects that did not fit into the entry array at the last rebuild; not drawn.
    std::uint32_t overflowCount() const { return overflowCount_; }
    std::uint32_t drawnCount() const { return drawnCount_; }
    std::uint32_t drawCallCount() const { return drawCallCount_; }
    // Marks the entry array for rebuilding; the chain calls it on every link change.
    void invalidate() { rebuild_ = true; }

    // The screen list, newest first.
    static R2dScreen* firstScreen();
    R2dScreen* nextScreen() const { return next_; }

    // RShaderUniformServer: the view, projection and their product of the current camera (null
    // without one); any other key a fixed matrix with ones on the first three diagonal elements.
    const float* uniformData(int index) override;

private:
    // Written oldest object first, so a stable sort by key alone leaves equal keys in
    // registration order.
    struct SortRecord {
        std::uint64_t key;
        R2dRenderObject* object;
    };

    ~R2dScreen() override;
    void rebuildEntries();
    bool updateObject(R2dRenderObject& o, float dt, int pass);
    std::uint32_t writeVertices(float dt, bool& sortNeeded);
    std::uint32_t collectSortRecords();
    void sortEntries();
    void drawEntries();
    bool leavesFrameUnchanged(const R2dRenderObject& o) const;
    void drawPending(RDrawState& state);
    void link();
    void unlink();

    char name_[16] = {};
    std::int16_t id_;
    std::int16_t display_ = 0;
    std::array<float, 4> viewport_{};  // corner x, y, logical width, height
    float halfWidth_ = 0.0f, halfHeight_ = 0.0f;
    R2dChain chain_;
    std::unique_ptr<R2dRenderObject*[]> entries_;
    std::unique_ptr<SortRecord[]> sortRecords_;  // two halves: records and merge scratch
    std::uint32_t entryCount_ = 0;
    std::uint32_t overflowCount_ = 0;
    R2dSlotBitmap bitmap_;
    R2dQuadBatch batch_;
    std::unique_ptr<R2dScreenCamera> camera_;
    bool rebuild_ = true;
    std::uint32_t drawnCount_ = 0;
    std::uint32_t drawCallCount_ = 0;
    RDrawState current_;
    RDrawState last_;
    std::uint32_t capacity_ = 0;
    R2dScreen* prev_ = nullptr;
    R2dScreen* next_ = nullptr;
};

// The five screens of k2dScreenSetups, created in its order.
std::array<RRef<R2dScreen>, k2dScreenCount> create2dScreens();
// The first listed screen with the id / on the display; null when none.
R2dScreen* findScreenById(std::int16_t id);
R2dScreen* findScreenByDisplay(std::int16_t display);
// Moves the object to the screen with the id; nothing when no screen has it.
void attachToScreen(const RRef<R2dRenderObject>& object, std::int16_t id);
