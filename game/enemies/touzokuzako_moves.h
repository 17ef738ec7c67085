// The bandit henchmen's own moves: the hop (191 winds up, 192 rises, 193 falls, 194 lands),
// whose forward speed the variant chose; the air dive (217 into 218); and touzokuzako1's slide
// (199 into 200, 201 and the recovery 202), which moves the slide step count x 0.03 a step. The
// per-action word keeps the variant (1: started by A without B); the second word the slide's
// step count. Main thread only.
#pragma once

class LCharacter;

// 192: x velocity 0.1 (variant) or 0.05 toward the facing, y velocity 0.1, depth kept.
void touzokuzako1_startHop192(LCharacter& c);
// 200 with the step count 6 (variant) or 4; 201 with 3 or 2.
void touzokuzako1_startSlide200(LCharacter& c);
void touzokuzako1_startSlideEnd201(LCharacter& c);

void touzokuzako1_updateWindup191(LCharacter& c);
void touzokuzako1_updateHop192(LCharacter& c);
void touzokuzako1_updateHopFall193(LCharacter& c);
void touzokuzako1_updateAirDive217(LCharacter& c);
void touzokuzako1_updateSlideStart199(LCharacter& c);
void touzokuzako1_updateSlide200(LCharacter& c);
void touzokuzako1_updateSlideEnd201(LCharacter& c);

inline constexpr float kHopFar = 0.1f, kHopNear = 0.05f, kHopRise = 0.1f;
