/*
 * Maps play types to matchmaking codes and back, and tells which stage kinds a code admits. The
 * way back is not an exact inverse, since several play types share the party code and the match
 * size has to choose among them.
 */
#include "game/online/session/net_game_code.h"

std::uint8_t gameCodeOf(std::uint32_t playType) {
    using namespace net_game_code;
    if (playType == 6) return kCoop;
    if ((playType >= 7 && playType <= 11) || playType == 16) return kParty;
    switch (playType) {
        case 12:
            return kVersusFree;
        case 13:
            return kRanked;
        case 14:
            return kVersusUltimate;
        case 15:
            return kSpecial;
        default:
            return kNone;
    }
}

std::uint32_t gameCodeToPlayType(std::uint8_t code, int matchSize) {
    using namespace net_game_code;
    switch (code) {
        case kCoop:
            return 6;
        case kParty:
            // Types 8 and 16 never come back: both encode to 34, which with a match size of 3
            // gives 9.
            return matchSize == 2 ? 7 : matchSize == 3 ? 9 : matchSize == 4 ? 10 : 11;
        case kVersusFree:
            return 12;
        case kRanked:
            return 13;
        case kVersusUltimate:
            return 14;
        case kSpecial:
            return 15;
        default:
            return 0;
    }
}

bool stageKindFitsGameCode(std::uint8_t kind, std::uint8_t code) {
    using namespace net_game_code;
    constexpr std::uint8_t kAlwaysOffered = 13;
    // Decided before the switch, as no case there accepts kind 13.
    if (kind == kAlwaysOffered) return code != kSpecial;
    switch (code) {
        case kCoop:
            return kind == 6;
        case kParty:
            return kind >= 7 && kind <= 10;
        case kVersusFree:
        case kRanked:
        case kVersusUltimate:
            return kind == 12;
        default:
            return false;
    }
}
