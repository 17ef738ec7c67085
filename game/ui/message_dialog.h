// LSubMode_dialog: the application's message window: a framed text centred on the screen,
// optionally over a scrolling list decided with KEY_A (LMessageDialogFlow). While it is open the
// layers and scene nodes stepped only under bit 0x80000 of the step mask stand still: start saves
// the default mask and sets it to the mask in force without that bit, finish restores it. Main
// thread only.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/memory/ref_counted.h"
#include "game/app/dialog_flow.h"
#include "game/app/mode.h"

class LFrameLayer;
class LTextLayer;
class LAnimeData;

inline constexpr std::uint32_t kDialogPausedLayerBit = 0x80000;

class LSubMode_dialog : public LSubMode {
public:
    // Frame style 0: pieces 0-8 of the skin (the common UI anime data); 1: pieces 9-17; other:
    // 9-17 tinted. A null skin draws no frames.
    LSubMode_dialog(RRef<LAnimeData> skin, LVoskDialogListener* listener, int style,
                    std::u16string_view message, int initialChoice, int autoClose,
                    KeyBits cancelMask, const std::vector<std::u16string>& choices);
    ~LSubMode_dialog() override;

    void start() override;
    void finish() override;
    void suspend() override;
    void resume() override;
    int update() override;
    int step(const LDialogKeys& keys);

    const LMessageDialogFlow& flow() const { return *flow_; }
    // Whether row i of the list is shown (inside the window).
    bool rowShown(int i) const;
    LFrameLayer* messageFrame() const { return messageFrame_.get(); }
    LFrameLayer* listFrame() const { return listFrame_.get(); }
    LFrameLayer* barLayer() const { return bar_.get(); }
    LTextLayer* messageText() const { return message_.get(); }
    LTextLayer* rowText(int i) const { return rows_.at(std::size_t(i)).get(); }

private:
    RRef<LFrameLayer> makeFrame(int style, float left, float top, float w, float h) const;
    void layOut(int style, std::u16string_view message, const std::vector<std::u16string>& choices);
    void drawRows();
    void showAll(bool shown);

    RRef<LAnimeData> skin_;
    std::unique_ptr<LMessageDialogFlow> flow_;
    RRef<LFrameLayer> messageFrame_, listFrame_, bar_;
    RRef<LTextLayer> message_;
    std::vector<RRef<LTextLayer>> rows_;
    float rowX_ = 0, rowY_ = 0, rowStep_ = 0, barX_ = 0, barY_ = 0, barWidth_ = 0;
    int pageRows_ = 0;
    bool savedMask_ = false;
};
