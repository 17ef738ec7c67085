// The sample cast's colours as they reach the window, taken from samplegen's own descriptions of
// their art: what a player tells a hero from the foes by. Each set leaves out every colour the
// other side shows too; both leave out the near whites of the heroes' rings and slashes and the
// weather's snow, and the foes' their dark outlines, which shadows and scenery share.
//
//   ProgramFight fight(program, sampleHeroColoursOnScreen(hero), sampleFoeColoursOnScreen());
#pragma once

#include <vector>

#include "support/program_driver.h"

// The campaign hero's colour 0 (hero ids 1-4: the heroine, the thief, the zozoko, the jester),
// plain and under each status's tint; empty for another id.
const std::vector<ProgramPicture::Rgb>& sampleHeroColoursOnScreen(int hero);
// Every foe the sample campaign shows, in each of its colour variants.
const std::vector<ProgramPicture::Rgb>& sampleFoeColoursOnScreen();
