// The start functions that several character types share, as descriptors under their full
// names: the first block is the family every action set builds on (the first attacks and
// recoveries of the button chains and the common follow-ups), the second the further shared
// starts. A type names what it borrows; start(c, startAction65Anim2010TurnStopCombo1) runs one.
// Constant data.
#pragma once

#include <array>

#include "game/actions/start_descriptor.h"

// The shared family.
inline constexpr LStart startAction65Anim2010TurnStopCombo1{
    65, 2010, kStartTurn | kStartStop | kStartCombo, 1};
// The name repeats the values in order: action, animation, flags and the number that goes with
// them. Changing a value here therefore means renaming the constant, its uses and its entry in
// kSharedStarts.
inline constexpr LStart startAction66Anim2020ComboIfHit1{66, 2020, kStartComboIfHit, 1};
inline constexpr LStart startAction96Anim2030TurnCombo2{96, 2030, kStartTurn | kStartCombo, 2};
// Differs from the next start only by lacking kStartAlways. Types choose between the two by name,
// so editing one leaves users of the other as they were.
inline constexpr LStart startAction98Anim2040ComboIfHit2{98, 2040, kStartComboIfHit, 2};
inline constexpr LStart startAction98Anim2040AlwaysComboIfHit2{98, 2040,
                                                               kStartAlways | kStartComboIfHit, 2};
inline constexpr LStart startAction99Anim2050TurnCombo3{99, 2050, kStartTurn | kStartCombo, 3};
// Action 100 has the same pair as action 98: one start without kStartAlways and one with it, both
// with the number 3.
inline constexpr LStart startAction100Anim2060ComboIfHit3{100, 2060, kStartComboIfHit, 3};
inline constexpr LStart startAction100Anim2060AlwaysComboIfHit3{100, 2060,
                                                                kStartAlways | kStartComboIfHit, 3};
// An action number does not fix the animation. Action 79 plays 4020 here but 4110 in the second
// block, where it also trades the combo flag for kStartStop.
inline constexpr LStart startAction79Anim4020ComboIfHit1{79, 4020, kStartComboIfHit, 1};
// The number 9 stands apart; the other starts here that give one use 1 to 4.
inline constexpr LStart startAction111Anim2460AlwaysComboIfHit9{111, 2460,
                                                                kStartAlways | kStartComboIfHit, 9};
// Action 124 appears again below with animation 2210 and a turn. Animation 2310 in turn also
// belongs to action 132, so neither number alone identifies a start.
inline constexpr LStart startAction124Anim2310Stop{124, 2310, kStartStop};
// Action 133 plays 2520 here and 2320 in the second block, both without flags, so only the
// animation part of the name tells them apart.
inline constexpr LStart startAction133Anim2520{133, 2520, 0};
inline constexpr LStart startAction134Anim2330{134, 2330, 0};
inline constexpr LStart startAction137Anim2410TurnStop{137, 2410, kStartTurn | kStartStop};
// A start without flags passes 0 and leaves the last number to the default of LStart. Many
// follow-ups take this form, such as 138 and 139 after the flagged 137.
inline constexpr LStart startAction138Anim2420{138, 2420, 0};
inline constexpr LStart startAction139Anim2430{139, 2430, 0};
// Stops without turning; the second block has the version of action 142 that also turns.
inline constexpr LStart startAction142Anim2210Stop{142, 2210, kStartStop};
// Does not turn. The second block has the same action and animation with kStartTurnAfter, so check
// which of the two a chain names before changing either.
inline constexpr LStart startAction144Anim2230{144, 2230, 0};
inline constexpr LStart startAction145Anim2240{145, 2240, 0};
inline constexpr LStart startAction146Anim2250{146, 2250, 0};
// Continues a run of animations whose first two parts stand in the second block: 147 with 2510,
// 148 with 2520, then 149 with 2530.
inline constexpr LStart startAction149Anim2530{149, 2530, 0};
// One of three starts for action 186 with the same animation: this one turns and stops, and the
// second block has one that only stops and one with no flags.
inline constexpr LStart startAction186Anim3410TurnStop{186, 3410, kStartTurn | kStartStop};
inline constexpr LStart startAction187Anim3420{187, 3420, 0};
inline constexpr LStart startAction188Anim3430{188, 3430, 0};
inline constexpr LStart startAction191Anim3510TurnStop{191, 3510, kStartTurn | kStartStop};
// The same as the start before it but without the turn, so the character keeps the facing it had.
inline constexpr LStart startAction191Anim3510Stop{191, 3510, kStartStop};
inline constexpr LStart startAction192Anim3520{192, 3520, 0};
inline constexpr LStart startAction193Anim3530{193, 3530, 0};
// The only start here with kStartVariantBA or kStartCounted. The second block's start for action
// 199 has neither and turns instead, so the two are not interchangeable.
inline constexpr LStart startAction199Anim3610StopVariantCounted{
    199, 3610, kStartStop | kStartVariantBA | kStartCounted};
inline constexpr LStart startAction212Anim4410TurnStop{212, 4410, kStartTurn | kStartStop};
// Uses kStartStopZ in place of kStartStop, and kStartVariantB rather than the kStartVariantBA of
// action 199, although both names just say Variant.
inline constexpr LStart startAction212Anim4410StopZVariant{212, 4410, kStartStopZ | kStartVariantB};
// Uses kStartStopZ and no turn; the version of action 217 in the second block turns and uses
// kStartStop.
inline constexpr LStart startAction217Anim4510StopZ{217, 4510, kStartStopZ};
inline constexpr LStart startAction221Anim4610TurnStop{221, 4610, kStartTurn | kStartStop};
inline constexpr LStart startAction229Anim4720{229, 4720, 0};

// Further shared starts.
inline constexpr LStart startAction65Anim2010TurnStop{65, 2010, kStartTurn | kStartStop};
// The 1 goes with kStartStep here, while in the first start of the header the same action and
// animation use it with kStartCombo. The number has to be read together with its flag.
inline constexpr LStart startAction65Anim2010TurnStopStep1{65, 2010,
                                                           kStartTurn | kStartStop | kStartStep, 1};
inline constexpr LStart startAction66Anim2020{66, 2020, 0};
inline constexpr LStart startAction67Anim2030{67, 2030, 0};
// Equal to the first block's action 98 start in animation, flag and number; only the action
// differs, and with it the row of the action table that runs.
inline constexpr LStart startAction68Anim2040ComboIfHit2{68, 2040, kStartComboIfHit, 2};
// Pairs with action 100 in the same way: animation 2060, kStartComboIfHit and 3 in both.
inline constexpr LStart startAction70Anim2060ComboIfHit3{70, 2060, kStartComboIfHit, 3};
// Shares animation 2070 and the number 4 with action 101 below, but as a step instead of a combo
// and without kStartAlways.
inline constexpr LStart startAction71Anim2070TurnStep4{71, 2070, kStartTurn | kStartStep, 4};
// Plays the same animation as action 66 with the same combo number, under its own action number
// and with kStartAlways added.
inline constexpr LStart startAction75Anim2020AlwaysComboIfHit1{75, 2020,
                                                               kStartAlways | kStartComboIfHit, 1};
inline constexpr LStart startAction78Anim4010AlwaysTurnStopZ{
    78, 4010, kStartAlways | kStartTurn | kStartStopZ};
// Action 78 has two starts: the one above uses kStartStopZ and has no combo number, this one has
// combo 1 and no stop flag.
inline constexpr LStart startAction78Anim4010AlwaysTurnCombo1{
    78, 4010, kStartAlways | kStartTurn | kStartCombo, 1};
inline constexpr LStart startAction79Anim4110Stop{79, 4110, kStartStop};
inline constexpr LStart startAction80Anim4030{80, 4030, 0};
// Adds kStartAlways and kStartStop to the first block's action 96 start, keeping its animation,
// turn and combo 2.
inline constexpr LStart startAction96Anim2030AlwaysTurnStopCombo2{
    96, 2030, kStartAlways | kStartTurn | kStartStop | kStartCombo, 2};
// Together with action 101 this is the only use of kStartStopYZ. The first block's action 99 start
// has the same combo 3 but neither a stop flag nor kStartAlways.
inline constexpr LStart startAction99Anim2050AlwaysTurnStopYZCombo3{
    99, 2050, kStartAlways | kStartTurn | kStartStopYZ | kStartCombo, 3};
inline constexpr LStart startAction101Anim2070AlwaysTurnStopYZCombo4{
    101, 2070, kStartAlways | kStartTurn | kStartStopYZ | kStartCombo, 4};
// Actions 124 to 126 play 2210 to 2230, the same animations as actions 142 to 144.
inline constexpr LStart startAction124Anim2210TurnStop{124, 2210, kStartTurn | kStartStop};
inline constexpr LStart startAction125Anim2220{125, 2220, 0};
inline constexpr LStart startAction126Anim2230{126, 2230, 0};
inline constexpr LStart startAction132Anim2310Stop{132, 2310, kStartStop};
// The two starts of action 132 differ only in the turn.
inline constexpr LStart startAction132Anim2310TurnStop{132, 2310, kStartTurn | kStartStop};
inline constexpr LStart startAction133Anim2320{133, 2320, 0};
inline constexpr LStart startAction137Anim2410{137, 2410, 0};
// With the plain start above and the turning one in the first block, action 137 has three starts
// that share animation 2410.
inline constexpr LStart startAction137Anim2410Stop{137, 2410, kStartStop};
inline constexpr LStart startAction142Anim2210TurnStop{142, 2210, kStartTurn | kStartStop};
inline constexpr LStart startAction143Anim2220{143, 2220, 0};
// Differs from the plain action 143 start only by kStartTurnAfter, which is a flag separate from
// kStartTurn.
inline constexpr LStart startAction143Anim2220TurnAfter{143, 2220, kStartTurnAfter};
inline constexpr LStart startAction144Anim2230TurnAfter{144, 2230, kStartTurnAfter};
inline constexpr LStart startAction147Anim2510Stop{147, 2510, kStartStop};
// Action 147 has three starts: stop alone, stop with kStartTurnAfter, and stop with kStartTurn.
inline constexpr LStart startAction147Anim2510StopTurnAfter{147, 2510,
                                                            kStartStop | kStartTurnAfter};
inline constexpr LStart startAction147Anim2510TurnStop{147, 2510, kStartTurn | kStartStop};
inline constexpr LStart startAction148Anim2520{148, 2520, 0};
inline constexpr LStart startAction156Anim2610Stop{156, 2610, kStartStop};
inline constexpr LStart startAction156Anim2610TurnStop{156, 2610, kStartTurn | kStartStop};
inline constexpr LStart startAction157Anim2620{157, 2620, 0};
inline constexpr LStart startAction158Anim2630{158, 2630, 0};
// Animation 4110 also belongs to action 79 above, which does not turn.
inline constexpr LStart startAction174Anim4110TurnStop{174, 4110, kStartTurn | kStartStop};
inline constexpr LStart startAction186Anim3410{186, 3410, 0};
inline constexpr LStart startAction186Anim3410Stop{186, 3410, kStartStop};
// Follows the first block's actions 191 to 193, whose animations run 3510, 3520 and 3530.
inline constexpr LStart startAction194Anim3540{194, 3540, 0};
inline constexpr LStart startAction199Anim3610TurnStop{199, 3610, kStartTurn | kStartStop};
inline constexpr LStart startAction200Anim3620{200, 3620, 0};
inline constexpr LStart startAction201Anim3630{201, 3630, 0};
inline constexpr LStart startAction204Anim3710TurnStop{204, 3710, kStartTurn | kStartStop};
inline constexpr LStart startAction205Anim3720{205, 3720, 0};
inline constexpr LStart startAction206Anim3730{206, 3730, 0};
// The third start for action 212: kStartStop alone, without the turn or the variant of the two in
// the first block.
inline constexpr LStart startAction212Anim4410Stop{212, 4410, kStartStop};
inline constexpr LStart startAction213Anim4420{213, 4420, 0};
inline constexpr LStart startAction214Anim4430{214, 4430, 0};
inline constexpr LStart startAction217Anim4510TurnStop{217, 4510, kStartTurn | kStartStop};
inline constexpr LStart startAction218Anim4520{218, 4520, 0};
inline constexpr LStart startAction219Anim4530{219, 4530, 0};
// Comes before the first block's action 229, which plays 4720.
inline constexpr LStart startAction228Anim4710TurnStop{228, 4710, kStartTurn | kStartStop};

// Every shared start, for the tests and tools that walk them.
inline constexpr std::array kSharedStarts = {
    &startAction65Anim2010TurnStopCombo1,
    &startAction66Anim2020ComboIfHit1,
    &startAction96Anim2030TurnCombo2,
    &startAction98Anim2040ComboIfHit2,
    &startAction98Anim2040AlwaysComboIfHit2,
    &startAction99Anim2050TurnCombo3,
    &startAction100Anim2060ComboIfHit3,
    &startAction100Anim2060AlwaysComboIfHit3,
    &startAction79Anim4020ComboIfHit1,
    &startAction111Anim2460AlwaysComboIfHit9,
    &startAction124Anim2310Stop,
    &startAction133Anim2520,
    &startAction134Anim2330,
    &startAction137Anim2410TurnStop,
    &startAction138Anim2420,
    &startAction139Anim2430,
    &startAction142Anim2210Stop,
    &startAction144Anim2230,
    &startAction145Anim2240,
    &startAction146Anim2250,
    &startAction149Anim2530,
    &startAction186Anim3410TurnStop,
    &startAction187Anim3420,
    &startAction188Anim3430,
    &startAction191Anim3510TurnStop,
    &startAction191Anim3510Stop,
    &startAction192Anim3520,
    &startAction193Anim3530,
    &startAction199Anim3610StopVariantCounted,
    &startAction212Anim4410TurnStop,
    &startAction212Anim4410StopZVariant,
    &startAction217Anim4510StopZ,
    &startAction221Anim4610TurnStop,
    &startAction229Anim4720,
    &startAction65Anim2010TurnStop,
    &startAction65Anim2010TurnStopStep1,
    &startAction66Anim2020,
    &startAction67Anim2030,
    &startAction68Anim2040ComboIfHit2,
    &startAction70Anim2060ComboIfHit3,
    &startAction71Anim2070TurnStep4,
    &startAction75Anim2020AlwaysComboIfHit1,
    &startAction78Anim4010AlwaysTurnStopZ,
    &startAction78Anim4010AlwaysTurnCombo1,
    &startAction79Anim4110Stop,
    &startAction80Anim4030,
    &startAction96Anim2030AlwaysTurnStopCombo2,
    &startAction99Anim2050AlwaysTurnStopYZCombo3,
    &startAction101Anim2070AlwaysTurnStopYZCombo4,
    &startAction124Anim2210TurnStop,
    &startAction125Anim2220,
    &startAction126Anim2230,
    &startAction132Anim2310Stop,
    &startAction132Anim2310TurnStop,
    &startAction133Anim2320,
    &startAction137Anim2410,
    &startAction137Anim2410Stop,
    &startAction142Anim2210TurnStop,
    &startAction143Anim2220,
    &startAction143Anim2220TurnAfter,
    &startAction144Anim2230TurnAfter,
    &startAction147Anim2510Stop,
    &startAction147Anim2510StopTurnAfter,
    &startAction147Anim2510TurnStop,
    &startAction148Anim2520,
    &startAction156Anim2610Stop,
    &startAction156Anim2610TurnStop,
    &startAction157Anim2620,
    &startAction158Anim2630,
    &startAction174Anim4110TurnStop,
    &startAction186Anim3410,
    &startAction186Anim3410Stop,
    &startAction194Anim3540,
    &startAction199Anim3610TurnStop,
    &startAction200Anim3620,
    &startAction201Anim3630,
    &startAction204Anim3710TurnStop,
    &startAction205Anim3720,
    &startAction206Anim3730,
    &startAction212Anim4410Stop,
    &startAction213Anim4420,
    &startAction214Anim4430,
    &startAction217Anim4510TurnStop,
    &startAction218Anim4520,
    &startAction219Anim4530,
    &startAction228Anim4710TurnStop,
};
// A new start needs its constant, an entry in the list and a higher count here. The check sees
// only the number of entries, so a start listed twice in place of another would still pass.
// Because the constants are inline, each pointer is the same in every source file.
static_assert(kSharedStarts.size() == 86);
