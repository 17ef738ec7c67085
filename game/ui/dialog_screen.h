// The screen the dialogs lay themselves out on (px) and the layer priority they draw at.
#pragma once

#include <cstdint>

inline constexpr float kDialogScreenW = 400, kDialogScreenH = 240;
inline constexpr std::int32_t kDialogPriority = 2;
