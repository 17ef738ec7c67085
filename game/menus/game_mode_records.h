// What each of the 42 game modes holds from its construction to its destruction: the dialog
// and service listeners it answers to, its counted references (as a rule its UI layers, built
// by its start), rson values, reference lists, fixed-capacity texts, wide strings, plain lists
// and counters.
// LGameMode_record builds a mode's members from its row, and each mode's class
// (game_mode_classes.h) adds its listener bases; a mode whose screen is built keeps its members
// as fields of its own class, the others run as records until then. Members start empty
// (counters at 0) and are dropped in reverse order when the mode is deleted. Main thread only.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/memory/ref_counted.h"
#include "engine/core/rson/rson_value.h"
#include "engine/graphics/font_text.h"
#include "game/app/game_mode_table.h"

enum LModeListenerBit : std::uint8_t {
    kListensToDialogs = 1,       // LVoskDialogListener
    kListensToRoomSearch = 2,    // LDialogListener_net_dialogRoomSearch
    kListensToRoomWish = 4,      // LDialogListener_net_dialogRoomWish
    kListensToPassword = 8,      // LInputPasswordListener
    kListensToRanking = 16,      // steam_leaderboard::IRankingErrorReciever
    kListensToInvitations = 32,  // InvitationMan::Listener
};

// Texts of one capacity (glyph slots) and how many of them.
struct LModeTexts {
    std::uint16_t capacity = 0;
    std::uint8_t count = 0;
};

struct LGameModeMembers {
    const char* className;
    std::uint8_t listeners;
    std::uint16_t countedRefs;
    std::uint8_t refLists;
    std::array<LModeTexts, 5> texts;
    std::uint8_t wideStrings;
    std::uint8_t plainLists;
    std::uint8_t counters;
    bool headGauges;  // the stage's overhead gauge set, destroyed before the world is released
    std::uint8_t rsonValues = 0;    // made first, null
    std::int32_t firstCounter = 0;  // the first counter's starting value; the others start at 0
};

extern const std::array<LGameModeMembers, kGameModeCount> kGameModeMembers;

// A fixed-capacity font-1 text of one of the capacities the modes use (16, 24, 32, 64, 128,
// 256, 1024); null for another. The deleter knows the text's own class.
using LModeTextPtr = std::unique_ptr<RFontText, void (*)(RFontText*)>;
LModeTextPtr makeModeText(std::uint16_t capacity);

class LGameMode_record : public LGameMode {
public:
    explicit LGameMode_record(int id);
    ~LGameMode_record() override;

    const LGameModeMembers& members() const { return *row_; }
    std::vector<RsonValue> rsonValues;
    std::vector<RRef<RRefCounted>> refs;
    std::vector<std::vector<RRef<RRefCounted>>> refLists;
    std::vector<LModeTextPtr> texts;
    std::vector<std::u16string> wideStrings;
    std::vector<std::vector<std::int32_t>> plainLists;
    std::vector<std::int32_t> counters;

private:
    const LGameModeMembers* row_;
};

// The class of the id (game_mode_classes.h) with its record; null outside 0..41 and for the
// modes that have no record (hasGameModeRecord).
std::unique_ptr<LGameMode> createGameModeRecord(int id);
// False for the modes the program always runs as classes of their own because they listen to
// dialogs, passwords, rooms or invitations (their rows' listeners); true for every other id.
bool hasGameModeRecord(int id);
