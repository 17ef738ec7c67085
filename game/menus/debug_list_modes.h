// Game modes 2 and 3, the developer lists reached from the debug title: the display language
// (choosing a row sets the language, saves and returns to the previous mode) and the aging speed
// (choosing a row goes on to the boot logo; the factor is shown, not applied). Both share one
// list: ten rows a page, up and down wrap only on a fresh press, left and right jump a page. The
// application and the menu context are borrowed for the mode's life. Main thread only.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "game/app/mode.h"
#include "game/ui/frame_layer.h"
#include "game/ui/text_layer.h"

class GameApp;
class LMenuContext;

struct LAgingSpeedRow {
    std::u16string_view text;
    float factor;
};
extern const std::array<LAgingSpeedRow, 5> kAgingSpeedTable;

class LDebugListMode : public LGameMode {
public:
    static constexpr int kPageSize = 10;
    static constexpr float kListLeft = 20, kListTop = 60;

    ~LDebugListMode() override;
    void finish() override;
    void suspend() override;
    void resume() override;

    std::int32_t state() const { return state_; }
    std::int32_t cursor() const { return cursor_; }
    std::int32_t topRow() const { return topRow_; }

protected:
    LDebugListMode(GameApp* app, LMenuContext& menu) : app_(app), menu_(menu) {}
    // Builds the list over `count` rows with the cursor at `cursor` and the title.
    void open(std::int32_t cursor, std::int32_t count, std::u16string_view title);
    // The shared states 0, 1 and 100; true when the list took the step (state 100 calls
    // choose() on A).
    int runList(bool& handled);
    // The shared leaving states 1000 to 1002: a step, the fade, then mode `nextMode` is asked
    // for; 1 at that last step.
    int runLeave(int nextMode);
    virtual std::u16string_view rowText(std::int32_t row) const = 0;
    virtual void choose() = 0;
    virtual void cancel() = 0;
    void draw();
    GameApp& app() const;

    GameApp* app_;
    LMenuContext& menu_;
    std::int32_t state_ = 0;
    std::int32_t cursor_ = 0, drawnCursor_ = -1, count_ = 0, topRow_ = 0, drawnTop_ = -1;
    float rowHeight_ = 0;
    RRef<LFrameLayer> frame_;
    RRef<LTextLayer> title_;
    std::array<RRef<LTextLayer>, kPageSize> rows_;

private:
    void moveCursor();
};

class LGameMode_debug_languageSelect final : public LDebugListMode {
public:
    LGameMode_debug_languageSelect(GameApp* app, LMenuContext& menu) : LDebugListMode(app, menu) {}
    void start() override;
    int update() override;

private:
    std::u16string_view rowText(std::int32_t row) const override;
    void choose() override;
    void cancel() override;
};

class LGameMode_debug_agingSpeedSelect final : public LDebugListMode {
public:
    LGameMode_debug_agingSpeedSelect(GameApp* app, LMenuContext& menu)
        : LDebugListMode(app, menu) {}
    void start() override;
    int update() override;

private:
    std::u16string_view rowText(std::int32_t row) const override;
    void choose() override;
    void cancel() override;
};
