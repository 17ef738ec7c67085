// Port 0's keys, the sounds and the dialogs as the menus see them, recorded.
#pragma once

#include <string>
#include <vector>

#include "game/app/dialog_listeners.h"
#include "game/menus/menu_context.h"

// Feeds a menu the keys a test puts in its members and stores the sounds and dialogs it asks for
// in call order. Keys stay down until the test clears them, and an opened dialog never calls its
// listener by itself.
class FakeMenuContext : public LMenuContext {
public:
    struct Dialog {
        std::u16string text;
        std::vector<std::u16string> choices;
        int initialChoice, frameSkin;
        LVoskDialogListener* listener;
    };
    bool japanese() const override { return jp; }
    bool pressed(KeyBits key) const override { return (keys & key) != 0; }
    // A key in keys answers both queries; one in repeats alone is repeated but not pressed.
    bool repeated(KeyBits key) const override { return ((keys | repeats) & key) != 0; }
    void playSoundEffect(int id) override { sounds.push_back(id); }
    void openDialog(std::u16string_view text, std::span<const std::u16string_view> options,
                    int initial, int frameSkin, LVoskDialogListener* listener) override {
        dialogs.push_back(
            {std::u16string(text), {options.begin(), options.end()}, initial, frameSkin, listener});
    }

    bool jp = false;
    KeyBits keys = 0, repeats = 0;
    std::vector<int> sounds;
    std::vector<Dialog> dialogs;
};
