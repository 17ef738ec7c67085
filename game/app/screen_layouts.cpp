/*
 * Holds the fixed table of screen layouts and hands one row to the render context.
 * applyScreenLayout passes on the rectangle, draw order, kind and excluded flag; the hidden and
 * enabled flags stay in the table, where LScreenCovers reads them.
 */
#include "game/app/screen_layouts.h"

#include "engine/graphics/render_context.h"

namespace {
constexpr LDisplayEntry kOff{0, 0, 0, 0, 0, 0, false, false, false, 1.0f, 1.0f};
}  // namespace

// In rows 1 to 4 only displays 0 and 1 are enabled, so whole-screen fades cover just those two. In
// row 4 display 0 is 540 by 324, which is 400 by 240 times its content scale of 1.35. Row 3 sets
// its own bounds of 820 by 260, leaving 10 pixels around displays 0 and 3 side by side.
const std::array<LScreenLayout, kScreenLayoutCount> kScreenLayoutTable{{
    {{kOff, kOff, kOff, kOff}, false, false, {0, 0, 0, 0}},
    {{{
         {0, 0, 400, 240, 3, 0, false, true, false, 1.0f, 1.0f},
         {40, 240, 360, 480, 2, 0, false, true, false, 1.0f, 1.0f},
         {-227, 0, 627, 480, 0, 1, false, false, true, 1.0f, 1.0f},
         {0, 240, 400, 480, 1, 0, false, false, false, 1.0f, 1.0f},
     }},
     true,
     false,
     {0, 0, 0, 0}},
    {{{
         {0, 0, 400, 240, 3, 2, false, true, false, 1.0f, 1.0f},
         {40, 245, 360, 485, 1, 0, true, true, true, 1.0f, 1.0f},
         {0, 0, 854, 480, 2, 1, false, false, true, 1.0f, 1.0f},
         {0, 245, 400, 485, 0, 0, true, false, true, 1.0f, 1.0f},
     }},
     true,
     false,
     {0, 0, 0, 0}},
    {{{
         {10, 10, 410, 250, 2, 0, false, true, false, 1.0f, 1.0f},
         {450, 10, 770, 250, 1, 0, false, true, false, 1.0f, 1.0f},
         {-17, -110, 837, 370, 0, 1, false, false, true, 1.0f, 1.0f},
         {410, 10, 810, 250, 1, 0, false, false, false, 1.0f, 1.0f},
     }},
     true,
     true,
     {0, 0, 820, 260}},
    {{{
         {1, 1, 541, 325, 2, 0, false, true, false, 1.35f, 1.35f},
         {0, 0, 0, 0, 1, 0, false, true, false, 0.7791666f, 0.7791666f},
         {0, 0, 854, 480, 0, 1, false, false, false, 1.0f, 1.0f},
         {0, 0, 0, 0, 1, 0, false, false, false, 1.0f, 1.0f},
     }},
     true,
     false,
     {0, 0, 0, 0}},
}};
static_assert(kScreenLayoutTable.size() == kScreenLayoutCount);

void applyScreenLayout(int row) {
    RRenderContext* context = RRenderContext::instance();
    // Without a context or with a row outside 0 to 4, the displays keep their present set-up.
    if (!context || !isScreenLayout(row)) return;
    const LScreenLayout& layout = kScreenLayoutTable[row];
    // One display at a time: the context sorts its draw order again after each whose order
    // changed, so displays of equal order keep the order the last row drew them in (in layout 3
    // the lower display over its backdrop, as layouts 1 and 2 leave them).
    for (int i = 0; i < RRenderContext::kDisplayCount; ++i) {
        const LDisplayEntry& e = layout.displays[i];
        RDisplaySettings s;
        s.order = e.order;
        // Kinds 1, 2 and 3 become the flag bits 1, 2 and 4; kind 0 sets none of them.
        if (e.kind >= 1 && e.kind <= 3) s.flags |= 1u << (e.kind - 1);
        if (e.excluded) s.flags |= RDisplaySettings::kExcluded;
        context->setUpDisplay(i, RDisplayRect{e.x0, e.y0, e.x1, e.y1}, s);
    }
    if (layout.explicitBounds) {
        context->setContentBounds(
            RDisplayRect{layout.bounds[0], layout.bounds[1], layout.bounds[2], layout.bounds[3]});
    }
}
