/*
 * Gives the game modes their shared operations on medals, nickname, preview and language, working
 * on the save record, sounds and dialogs through the host that the caller passes in. Medals take
 * two steps: awardRankMedals raises a medal's flag and new bit, and showMedalUnlock later
 * announces one new medal and clears its bit. The test nickname goes through setNickname, so it
 * follows the same length limit and leaderboard rule. The installed host pointer at the end is the
 * one variable kept here.
 */
#include "game/menus/mode_helpers.h"

#include <algorithm>

#include "engine/core/text/string_format.h"
#include "game/menus/medal_table.h"
#include "game/menus/mode_helper_host.h"

namespace mode_helpers {
constexpr int kLastCharaType = 78;
constexpr int kMedalSound = 10;
constexpr int kRankCount = 6;

bool isCharaType(int id) {
    return id >= 1 && id <= kLastCharaType;
}
}  // namespace mode_helpers

std::u16string_view pickLangText(const LModeHelperHost& host, std::u16string_view japanese,
                                 std::u16string_view english) {
    return host.japanese() ? japanese : english;
}

// std::clamp is undefined when its low bound exceeds the high one, so the bounds are put in order
// first: clampInt(12, 9, 1) clamps to 1..9 and gives 9.
std::int32_t clampInt(std::int32_t value, std::int32_t a, std::int32_t b) {
    return a < b ? std::clamp(value, a, b) : std::clamp(value, b, a);
}

void setCharaPreviewAnime(const LModeHelperHost& host, int characterId, int variant,
                          const RRef<LRaniLayer>& layer, int offset) {
    using namespace mode_helpers;
    if (!layer || !layer->rani()) return;
    // The range test comes first, so the host is not asked about ids outside 1..78, such as the 0
    // that stands for no character.
    const bool shown = isCharaType(characterId) && host.characterUnlocked(characterId);
    // Each variant has its own block of 1000 animations: variant 2 with offset 3 plays 2003 plus
    // the character's base.
    layer->animation =
        shown ? std::uint16_t(variant * 1000 + charaTypeParam(characterId).previewAnimBase + offset)
              : 0;
    layer->time = host.previewTime();
    // Animation 0 holds no frame: the layer would keep the last character's picture, so a
    // locked or random row shows an empty panel instead.
    layer->setVisible(shown);
    layer->refresh();
    layer->playing = true;
}

void awardRankMedals(LModeHelperHost& host) {
    using namespace mode_helpers;
    const int rank = host.versusRank();
    // An unranked player gets nothing. Rank 3 awards medals 22 to 24 and rank 6 ends at 27, the
    // last medal that showMedalUnlock looks at.
    if (rank < 1 || rank > kRankCount) return;
    for (int medal = kFirstRankMedal; medal <= kFirstRankMedal - 1 + rank; ++medal) {
        // A medal already held keeps its new bit as it is, so a repeated call does not announce it
        // again.
        if (host.medalFlag(medal)) continue;
        host.setMedalFlag(medal);
        host.setMedalNew(medal, true);
    }
}

bool showMedalUnlock(LModeHelperHost& host) {
    using namespace mode_helpers;
    int medal = kFirstAnnouncedMedal;
    while (medal <= kLastAnnouncedMedal && !host.medalNew(medal)) ++medal;
    if (medal > kLastAnnouncedMedal) return false;
    // The table is indexed from medal 13, so medal 13 is row 0 and medal 27 is row 14. Its rows
    // must stay in medal order.
    const LMedalRow& row = kMedalTable[std::size_t(medal - kFirstAnnouncedMedal)];
    const bool jp = host.japanese();
    host.playSoundEffect(kMedalSound);
    // Reward item 0 means the medal has no item. An item already owned is neither announced nor
    // given again.
    if (row.rewardItem != 0 && !host.itemObtained(row.rewardItem)) {
        const std::u16string item = host.itemName(row.rewardItem, jp);
        host.openMessageDialog(formatWString(jp ? u"勲章アイテム「%ls」を\n入手しました！"
                                                : u"Medal item \"%ls\" acquired!",
                                             item),
                               LHelperDialogSkin::Choice);
        host.obtainItem(row.rewardItem);
    }
    const std::u16string name = jp ? row.japanese : row.english;
    host.openMessageDialog(
        formatWString(jp ? u"勲章「%ls」を\n解除しました！" : u"Medal \"%ls\" unlocked!", name),
        LHelperDialogSkin::Choice);
    if (row.achievementRow >= 0) host.unlockAchievement(row.achievementRow);
    // Clearing the bit lets the next call move on to the next pending medal. Without it the same
    // medal would be announced on each call.
    host.setMedalNew(medal, false);
    return true;
}

// Shorter text is stored whole, and empty text still marks the nickname as set. The leaderboard
// update is requested just for a player who has an entry.
std::u16string setNickname(LModeHelperHost& host, std::u16string_view text) {
    host.nickname().assign(text.substr(0, kNicknameLength));
    host.nicknameSet() = true;
    if (host.leaderboardEntry()) host.setLeaderboardUpdate();
    return host.nickname();
}

bool setRandomTestNickname(LModeHelperHost& host) {
    constexpr std::u16string_view kTestNames[] = {u"TEST-NICKNAME", u"WWWWWWWWWWW"};
    // An unset nickname is compared as its placeholder, which equals neither test name, so the
    // first call stores one.
    const std::u16string current =
        host.nicknameSet() ? host.nickname() : std::u16string(host.japanese() ? u"???" : u"---");
    // A draw of 0.4 gives index 0 and 0.5 gives index 1; the clamp keeps the index inside the
    // array.
    const int pick = std::clamp(int(host.randomUnit() * 2.0f), 0, 1);
    // The cut comes before the comparison because the stored name is cut too: the first name has
    // 13 characters and is kept as "TEST-NICKNA".
    const std::u16string_view name = kTestNames[pick].substr(0, kNicknameLength);
    if (name.empty() || name == current) return false;
    const std::u16string stored = setNickname(host, name);
    host.openMessageDialog(
        formatWString(host.japanese() ? u"通信用ニックネームを\n「%ls」に\n設定しました。"
                                      : u"Your nickname is now:\n%ls\n\nYou are exchanging "
                                        u"your nickname\nvia the leaderboards via online "
                                        u"play\nand local wireless communication.",
                      stored),
        LHelperDialogSkin::Plain);
    return true;
}

namespace mode_helpers {
LModeHelperHost* installedHelperHost = nullptr;
}  // namespace mode_helpers

LModeHelperHost* modeHelperHost() {
    using namespace mode_helpers;
    return installedHelperHost;
}

// The previous host is replaced, not deleted. Pass null before destroying an installed host, or
// modeHelperHost() returns a dangling pointer.
void setModeHelperHost(LModeHelperHost* host) {
    using namespace mode_helpers;
    installedHelperHost = host;
}
