// The program's message boxes: task-modal, without an owner window, titled by the caller.
// While one is open messageBoxOpen() answers true and the frame loop draws nothing.
// Main thread only (messageBoxOpen from any thread).
#pragma once

#include <string_view>

#include "platform/message_box.h"

// A box with one button labelled buttonText. Returns 1 when the button was chosen, else 0.
int showPlatformMessageBox(std::u16string_view buttonText, std::u16string_view text,
                           std::u16string_view caption, platform::MessageBoxIcon icon);

// An error box whose text ends with a note that it can be copied; returns as above.
int showCopyableMessageBox(std::u16string_view caption, std::u16string_view text);

bool messageBoxOpen();
