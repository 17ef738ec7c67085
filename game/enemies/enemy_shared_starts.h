// The starts that several enemy and townsfolk types share, under the names those types use:
// descriptors for starts that are data alone and second names for the soldiers' start functions
// (one function, two names). One entry a line, sorted by action number. Constant data; the
// functions run on the main thread.
//
//   startAction191Anim3510StopVariantNoB(c);  // the soldiers' 191 with the variant by B
#pragma once

#include "game/actions/start_descriptor.h"
#include "game/enemies/soldier_common.h"

inline constexpr LStart startAction174Anim4110Stop{174, 4110, kStartStop};
inline constexpr auto& startAction191Anim3510StopVariantA = startAction191Anim3510StopVariantByA;
inline constexpr auto& startAction191Anim3510StopVariantNoB = startAction191Anim3510StopVariantByB;
inline constexpr auto& startAction192Anim3520Dash = startAction192Anim3520Variant;
inline constexpr auto& startAction194Anim3540Speed = startAction194Anim3540Variant;
