// The listener event sequences give the dialogs they open: it keeps the last choice (-1 when
// the dialog was cancelled) for the sequence to read, and never closes a dialog itself.
#pragma once

#include <cstdint>

#include "game/app/dialog_listeners.h"

class ScriptDialogListner final : public LVoskDialogListener {
public:
    void onResult(std::int32_t choice) override { lastChoice = choice; }

    std::int32_t lastChoice = 0;
};
