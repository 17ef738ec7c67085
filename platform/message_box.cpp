/*
 * Shows a request as a modal SDL box, unless a recorder is set and answers in its place. The
 * UTF-16 strings become local UTF-8 copies that SDL's structures point into until the box closes.
 */
#include "platform/message_box.h"

#include <SDL.h>

#include <cstdio>

#include "platform/utf8.h"

namespace platform {
namespace {
MessageBoxRecorder g_recorder;

Uint32 iconFlag(MessageBoxIcon icon) {
    switch (icon) {
        case MessageBoxIcon::Error: return SDL_MESSAGEBOX_ERROR;
        case MessageBoxIcon::Warning: return SDL_MESSAGEBOX_WARNING;
        case MessageBoxIcon::Information: return SDL_MESSAGEBOX_INFORMATION;
    }
    return SDL_MESSAGEBOX_ERROR;
}
}  // namespace

int showMessageBox(const MessageBoxRequest& request) {
    if (g_recorder) return g_recorder(request);

    const std::string caption = toUtf8(request.caption);
    const std::string text = toUtf8(request.text);
    std::vector<std::string> labels;
    for (const auto& label : request.buttons) labels.push_back(toUtf8(label));
    if (labels.empty()) labels.emplace_back("OK");

    // The labels are complete before their c_str() pointers are taken; adding one later could move
    // the strings and leave earlier buttons dangling.
    std::vector<SDL_MessageBoxButtonData> buttons(labels.size());
    for (std::size_t i = 0; i < labels.size(); ++i) {
        buttons[i].flags = i == 0 ? SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT : 0;
        // Numbering from 1 keeps 0 free for "no answer".
        buttons[i].buttonid = static_cast<int>(i + 1);
        buttons[i].text = labels[i].c_str();
    }
    SDL_MessageBoxData data{};
    data.flags = iconFlag(request.icon);
    data.title = caption.c_str();
    data.message = text.c_str();
    data.numbuttons = static_cast<int>(buttons.size());
    data.buttons = buttons.data();

    int chosen = 0;
    if (SDL_ShowMessageBox(&data, &chosen) != 0) {
        std::fprintf(stderr, "%s\n%s\n", caption.c_str(), text.c_str());
        return 0;
    }
    // SDL reports -1 when the box is closed without a button, which becomes 0 here.
    return chosen > 0 ? chosen : 0;
}

void setMessageBoxRecorderForTesting(MessageBoxRecorder recorder) { g_recorder = std::move(recorder); }
}  // namespace platform
