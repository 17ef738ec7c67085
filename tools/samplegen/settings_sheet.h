// The settings screen's two sheets ("vsk_STM_setting_body.rtex" and "vsk_STM_setting_casol.rtex",
// one pair per language folder): the body sheet's two 1200 x 720 pictures and the cursor sheet's
// bands, choices, controller marks and key-row glow bar, cut by the settings mode's sheet table
// (game/menus/setting_mode.cpp).
#pragma once

#include "tools/samplegen/rgba_image.h"

RgbaImage drawSettingsBodySheet(bool japanese);
RgbaImage drawSettingsCursorSheet(bool japanese);
