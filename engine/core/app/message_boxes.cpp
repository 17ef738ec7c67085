/*
 * Shows one-button message boxes through the platform layer and keeps a flag raised for the
 * duration of the call, which messageBoxOpen() reports.
 */
#include "engine/core/app/message_boxes.h"

#include <atomic>
#include <string>

namespace {
// Atomic because other threads may ask while the box is up.
std::atomic<bool> g_messageBoxOpen{false};
}

int showPlatformMessageBox(std::u16string_view buttonText, std::u16string_view text,
                           std::u16string_view caption, platform::MessageBoxIcon icon) {
    platform::MessageBoxRequest request;
    request.caption = caption;
    request.text = text;
    request.buttons.emplace_back(buttonText);
    request.icon = icon;
    g_messageBoxOpen = true;
    const int result = platform::showMessageBox(request);
    g_messageBoxOpen = false;
    return result;
}

int showCopyableMessageBox(std::u16string_view caption, std::u16string_view text) {
    // The note must be appended, so the text is copied into a string that outlives the call.
    std::u16string full(text);
    full += u"\n※このダイアログの内容はCtrl+Cでコピーできます。\n";
    return showPlatformMessageBox(u"OK", full, caption, platform::MessageBoxIcon::Error);
}

bool messageBoxOpen() {
    return g_messageBoxOpen;
}
