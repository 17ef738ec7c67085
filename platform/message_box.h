// Modal message boxes without an owner window, for start-up problems and fatal conditions.
// Where no display can show one, the caption and text go to standard error. Tests can record
// the boxes instead of showing them. Main thread only.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace platform {
enum class MessageBoxIcon { Error, Warning, Information };

struct MessageBoxRequest {
    std::u16string caption;
    std::u16string text;
    std::vector<std::u16string> buttons;  // left to right; the first is the default
    MessageBoxIcon icon = MessageBoxIcon::Error;
};

// Blocks until the user answers. Returns the 1-based number of the chosen button, 0 when the
// box was dismissed without one or could not be shown.
int showMessageBox(const MessageBoxRequest& request);

// While set, showMessageBox hands every request to the recorder and returns its answer.
using MessageBoxRecorder = std::function<int(const MessageBoxRequest&)>;
void setMessageBoxRecorderForTesting(MessageBoxRecorder recorder);
}  // namespace platform
