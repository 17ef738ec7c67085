// What every menu of this folder reads and opens: the language, port 0's keys, the menu sounds
// and the choice dialog. The application installs its implementation; tests give their own.
// Main thread only.
#pragma once

#include <span>
#include <string_view>

#include "engine/core/input/key_bits.h"

class LVoskDialogListener;

class LMenuContext {
public:
    virtual ~LMenuContext() = default;

    virtual bool japanese() const = 0;
    virtual bool pressed(KeyBits key) const = 0;   // newly pressed this step
    virtual bool repeated(KeyBits key) const = 0;  // pressed or repeating this step
    virtual void playSoundEffect(int id) = 0;
    // A choice dialog framed with that skin that reports its answer to the listener; without
    // choices a message only.
    virtual void openDialog(std::u16string_view text, std::span<const std::u16string_view> choices,
                            int initialChoice, int frameSkin, LVoskDialogListener* listener) = 0;
};
