/*
 * Builds the quest and character lists of the play state from the catalogue, the save record and
 * fixed id tables. buildQuestList rewrites its list and count in one pass, filtering stages
 * through offersQuest. buildCharaList picks ids by kind and sends them through appendChara, which
 * holds the capacity and unlock tests. Both can put a random pick first, and both take it from
 * draw, so they share one generator.
 */
#include <cmath>

#include "engine/core/util/random.h"
#include "game/save/progress.h"

namespace {
float draw(const LGameData& data) {
    RRandom32& random = data.random ? *data.random : generalRandom();
    return random.nextFloat();
}

bool offersQuest(const LGameData& data, int stage, int kindA, int kindB, int charaId, bool all) {
    LQuestRow row = data.quest(stage);
    if (!row.listed) return false;
    // A hero of 0 leaves the quest open to any character; another value must match the character
    // asked for.
    if (row.hero != 0 && row.hero != charaId) return false;
    if (!all && !data.record.questsOpen.test(stage)) return false;
    // The always-offered kind passes whichever two kinds were requested, but it still has to get
    // through the tests above.
    return row.kind == kindA || row.kind == kindB || row.kind == kQuestKindAlwaysOffered;
}

void appendChara(LGameData& data, bool onlyUnlocked, int charaId) {
    PlayState& play = data.play;
    // A full list drops further ids silently, which keeps the write below inside the array.
    if (play.charaListCount < 0 || play.charaListCount >= kSaveCharaCount) return;
    if (onlyUnlocked && !data.record.charasUnlocked.test(charaId)) return;
    play.charaList[std::size_t(play.charaListCount++)] = charaId;
}

void appendRange(LGameData& data, bool onlyUnlocked, int first, int last) {
    for (int id = first; id <= last; ++id) appendChara(data, onlyUnlocked, id);
}

template <std::size_t N>
void appendList(LGameData& data, bool onlyUnlocked, const std::array<std::uint8_t, N>& ids) {
    for (std::uint8_t id : ids) appendChara(data, onlyUnlocked, id);
}

// A random listed character: drawn until it is character 1 or unlocked.
void appendRandomListed(LGameData& data, bool onlyUnlocked) {
    for (;;) {
        auto index = std::size_t(std::floor(float(kListedCharas.size()) * draw(data)));
        // The limit keeps the index valid should the product reach the table's size. With 52 ids,
        // a draw of 0.5 gives index 26, which is character 32.
        int id = kListedCharas[std::min(index, kListedCharas.size() - 1)];
        // Accepting character 1 without an unlock lets the loop end even when no listed character
        // is unlocked.
        if (id == 1 || data.record.charasUnlocked.test(id)) {
            appendChara(data, onlyUnlocked, id);
            return;
        }
    }
}
}  // namespace

void buildQuestList(LGameData& data, int kindA, int kindB, int charaId, bool all, bool randomSlot) {
    PlayState& play = data.play;
    // A random entry reserves slot 0, so the real candidates start at slot 1.
    int n = randomSlot ? 1 : 0;
    for (int s = 0; s < kSaveStageCount && n < kSaveStageCount; ++s) {
        if (offersQuest(data, s, kindA, kindB, charaId, all)) play.questList[std::size_t(n++)] = s;
    }
    if (randomSlot) {
        // With no candidate the random entry picks nothing rather than an earlier list's stage.
        play.questList[0] = -1;
        if (n >= 2) {
            // The pick covers slots 1 to n - 1. With three candidates n is 4, and a draw of 0.5
            // gives floor(1.5) = 1, so slot 2 is copied into slot 0.
            auto pick = std::size_t(std::floor(float(n - 1) * draw(data)));
            play.questList[0] = play.questList[1 + std::min(pick, std::size_t(n - 2))];
        }
    }
    // The count includes the random slot, even when it holds -1.
    play.questListCount = n;
}

void buildCharaList(LGameData& data, bool onlyUnlocked, bool skipSome, bool randomFirst, int kind,
                    bool titleEntry) {
    const SaveRecord& r = data.record;
    switch (kind) {
        case 0:
        case 6:
            appendRange(data, onlyUnlocked, 1, 4);
            return;
        case 1:
        case 2:
            if (titleEntry && r.medals.test(4))
                return appendList(data, onlyUnlocked, kListedCharas);
            return appendRange(data, onlyUnlocked, 1, 8);
        case 3:
            return appendChara(data, onlyUnlocked, 1);
        case 4:
        case 5:
            return appendRange(data, onlyUnlocked, 1, 61);
        case 7:
        case 8:
        case 9:
        case 10:
        case 11:
            if (titleEntry && r.medals.test(13)) {
                return appendList(data, onlyUnlocked, kVeteranCharas);
            }
            return appendRange(data, onlyUnlocked, 1, 8);
        case 12:
            // The random pick is an extra entry: the loop below can add the same character again,
            // and skipSome does not filter the pick.
            if (randomFirst) appendRandomListed(data, onlyUnlocked);
            for (std::uint8_t id : kListedCharas) {
                if (skipSome && (id == 17 || id == 48 || id == 49)) continue;
                appendChara(data, onlyUnlocked, id);
            }
            return;
        default:
            return;
    }
}
