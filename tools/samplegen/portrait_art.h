// The bust-up portraits that the event sequences show beside the message window: the guide's,
// picture 1 of the portrait table ("/spec_win/bu/BUP_01_sora.rani"). The portrait layer shows a
// picture at a third of its size, so it is drawn at three pixels a screen unit; the file's one
// part puts the picture's bottom centre on the layer's position, on the foot of the screen, where
// the message window and the name plate are drawn over its lower part and her head and shoulders
// stand above them.
#pragma once

#include "tools/samplegen/rgba_image.h"

inline constexpr int kPortraitPixelsPerUnit = 3;
// The guide's picture, in screen units: her hair's top stands 184 above its foot, so that her
// head, scarf and shoulders show above the name plate (whose top is 84 above the screen's foot).
inline constexpr int kGuidePortraitUnitsWide = 96, kGuidePortraitUnitsHigh = 196;
// The guide's animations: each a still of one expression.
enum GuideExpression : int { kGuideCalm = 0, kGuideSmiling = 1, kGuideExpressionCount = 2 };

// The guide in that expression, kPortraitPixelsPerUnit pixels a unit, clear around her.
RgbaImage drawGuidePortrait(int expression);
