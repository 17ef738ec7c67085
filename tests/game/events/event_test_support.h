// A message window output that records glyphs and sounds instead of drawing, and an event host
// that records what sequences do and forwards the message window calls to a real window.
#pragma once

#include <string>
#include <vector>

#include "game/events/event_message_window.h"
#include "game/events/event_sequence.h"
#include "game/events/event_texts.h"

// Keeps its records in public fields that the tests read directly. The text and colour lists grow
// and clear together, so an index means the same glyph in both. Releasing the frames leaves text
// and name in place.
class RecordingMessageOutput : public LEventMessageOutput {
public:
    std::u16string shown, name;
    std::vector<LMessageColour> colours;
    std::vector<int> sounds;
    std::size_t pageCapacity = 512;  // glyphs until the box is full
    int narrationStops = 0;
    bool visible = true, frames = false, cursorShown = false;
    LMessagePoint cursorAt;

    void openFrames(std::u16string_view speaker) override {
        frames = true;
        name = speaker;
    }
    void releaseFrames() override { frames = false; }
    void clearMessage() override {
        shown.clear();
        colours.clear();
    }
    void clearName() override { name.clear(); }
    bool appendMessage(char16_t c, const LMessageColour& colour) override {
        shown.push_back(c);
        colours.push_back(colour);
        // True means the box is full with this glyph already in it: at a capacity of 4 the fourth
        // call stores its glyph and returns true.
        return shown.size() >= pageCapacity;
    }
    int messageGlyphCount() const override { return static_cast<int>(shown.size()); }
    LMessagePoint messageCursor() const override {
        // Puts the glyphs on one line, 10 units each, so three glyphs give x = 30.
        return {static_cast<float>(shown.size() * 10), 0};
    }
    void setGlyphColour(int first, int count, const LMessageColour& colour) override {
        // The checked access throws when a range runs past the recorded glyphs, so a wrong list
        // offset fails the test instead of writing outside the list.
        for (int i = first; i < first + count; ++i) colours.at(i) = colour;
    }
    void showCursor(LMessagePoint at, char16_t, const LMessageColour&) override {
        cursorShown = true;
        cursorAt = at;
    }
    void clearCursor() override { cursorShown = false; }
    void setVisible(bool v) override { visible = v; }
    void playSoundEffect(int id) override { sounds.push_back(id); }
    void stopNarration() override { ++narrationStops; }
};

// Holds a real window over its own recorder, so message instructions meet the true waiting and
// answer states. The recorder has to be declared before the window, which is built from it. Other
// actions become lines in the call list; queries, message calls, layer creation and
// forgetScrollSave leave none.
class RecordingEventHost : public LEventHost {
public:
    RecordingMessageOutput output;
    LEventMessageWindow window{output};
    std::vector<std::string> calls;
    std::vector<ObjectHandle> liveObjects;
    bool portraitsExist = false;

    // Joins name and values with single spaces, as in "camera 39 2"; tests compare whole lines, so
    // a change here breaks their expected lists.
    void log(const std::string& what, std::initializer_list<int> values = {}) {
        std::string s = what;
        for (int v : values) s += " " + std::to_string(v);
        calls.push_back(s);
    }
    ObjectHandle eventCharacter(std::int32_t slot) override {
        // Slots 0 to 7 give handles 100 to 107; other slots give 0, which stands for no object.
        return slot >= 0 && slot < 8 ? static_cast<ObjectHandle>(100 + slot) : 0;
    }
    ObjectHandle namedObject(std::int32_t slot) override { return eventCharacter(slot); }
    bool objectExists(ObjectHandle h) override {
        for (ObjectHandle live : liveObjects)
            if (live == h) return true;
        return false;
    }
    void characterOp(int op, ObjectHandle c, const LEventArgs& a) override {
        // Leaves out a[0], the slot the handle came from, and logs just the next three arguments:
        // "chara 25 101 40 300 0".
        log("chara", {op, static_cast<int>(c), a[1], a[2], a[3]});
    }
    void cameraOp(int op, const LEventArgs& a) override { log("camera", {op, a[0]}); }
    void screenOp(int op, const LEventArgs& a) override { log("screen", {op, a[0], a[1]}); }
    void showPortrait(int s, int p, int e) override { log("portrait", {s, p, e}); }
    void setPortraitExpression(int s, int e) override { log("expression", {s, e}); }
    void movePortrait(int s, int e) override { log("movePortrait", {s, e}); }
    void hidePortrait(int s) override { log("hidePortrait", {s}); }
    void hideAllPortraits() override { log("hideAllPortraits"); }
    bool createPortraitLayers() override {
        // The result says whether this call made the layers, which decides if the sequence
        // releases them at its end.
        if (portraitsExist) return false;
        portraitsExist = true;
        return true;
    }
    void releasePortraitLayers() override {
        portraitsExist = false;
        log("releasePortraits");
    }
    void setHudPanelsShown(bool shown) override { log("hud", {shown}); }
    void idleAllStageCharacters() override { log("idle"); }
    void forgetScrollSave() override {}
    void playMusic(int id) override { log("music", {id}); }
    void fadeOutMusic(int frames) override { log("fadeMusic", {frames}); }
    void playSoundEffect(int id) override { log("se", {id}); }
    void stopSoundEffect(int id) override { log("stopSe", {id}); }
    void playNarration(int row) override { log("voice", {row}); }
    void stopNarration() override { log("stopVoice"); }
    void progressOp(int op, const LEventArgs& a) override { log("progress", {op, a[0]}); }
    bool medalFlag(int flag) override { return flag == 3; }
    const char16_t* eventText(std::uint32_t id) override { return eventTextById(id); }
    void openMessage(const char16_t* speaker, const char16_t* text) override {
        // A null pointer becomes an empty text, since a string or view must not be built from
        // null.
        window.open(speaker ? speaker : u"", text ? text : u"");
    }
    bool messageWindowOpen() override { return window.isOpen(); }
    int messageWindowState() override { return static_cast<int>(window.state()); }
    void closeMessageWindow() override { window.close(); }
    std::int32_t messageAnswer() override { return window.answer(); }
    // Only the first party place is filled, with the 7 that the branching test reads into variable
    // 2.
    std::int32_t partyCharacter(int index) override { return index == 0 ? 7 : 0; }
    std::int32_t playType() override { return 2; }
    bool japanese() override { return false; }
};
