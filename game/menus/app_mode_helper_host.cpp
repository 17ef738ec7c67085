/*
 * Answers the mode helpers from the running application. Save-backed queries and setters go
 * through data(), which fetches the game data anew on each call, so a value written by a setter is
 * what the next query reads. The setters change that data in memory; none of them writes the save
 * out. Names, sounds, dialogs and random numbers are passed on to the game's shared functions.
 */
#include "game/menus/app_mode_helper_host.h"

#include <algorithm>

#include "engine/core/util/random.h"
#include "game/app/game_app.h"
#include "game/app/menu_sounds.h"
#include "game/objects/item_table.h"
#include "game/save/achievements.h"
#include "game/save/progress.h"
#include "game/ui/dialog_launchers.h"

LGameData& LAppModeHelperHost::data() const {
    return app_.services().save->gameData();
}

bool LAppModeHelperHost::japanese() const {
    return app_.language() == GameApp::kLanguageJapanese;
}

std::uint8_t LAppModeHelperHost::versusRank() const {
    return data().record.rankTitleGrade;
}

// The helpers keep the new bits themselves: the flag alone is set here.
bool LAppModeHelperHost::medalFlag(int medal) const {
    // The range test comes first, so a medal at or past kMedalFlagCount reads as not held and its
    // bit is never looked up.
    return medal < kMedalFlagCount && data().record.medals.test(medal);
}

void LAppModeHelperHost::setMedalFlag(int medal) {
    if (medal < kMedalFlagCount) data().record.medals.set(medal);
}

bool LAppModeHelperHost::medalNew(int medal) const {
    return medal < kMedalFlagCount && data().record.medalsNew.test(medal);
}

void LAppModeHelperHost::setMedalNew(int medal, bool isNew) {
    if (medal < kMedalFlagCount) data().record.medalsNew.set(medal, isNew);
}

bool LAppModeHelperHost::itemObtained(int itemId) const {
    return isItemObtained(data(), itemId);
}

// The :: is needed: inside the class the member hides the free function of the same name, and the
// call with two arguments would not compile.
void LAppModeHelperHost::obtainItem(int itemId) {
    ::obtainItem(data(), itemId);
}

void LAppModeHelperHost::unlockAchievement(int row) {
    app_.services().save->achievements().unlock(row);
}

bool LAppModeHelperHost::leaderboardEntry() const {
    return data().record.rankingKnown != 0;
}

void LAppModeHelperHost::setLeaderboardUpdate() {
    data().record.rankingUploadPending = 1;
}

bool LAppModeHelperHost::characterUnlocked(int charaId) const {
    return isCharacterUnlocked(data(), charaId);
}

float LAppModeHelperHost::previewTime() const {
    return data().play.previewTime;
}

std::u16string LAppModeHelperHost::itemName(int itemId, bool jp) const {
    // The range is tested before the cast: 65536 cut to 16 bits would become 0 and name the wrong
    // item.
    const LItemRow* row =
        itemId >= 0 && itemId <= 0xFFFF ? itemRow(std::uint16_t(itemId)) : nullptr;
    if (!row) return {};
    return jp ? row->nameJp : row->nameEn;
}

void LAppModeHelperHost::playSoundEffect(int id) {
    menuSounds().playSoundEffect(id);
}

void LAppModeHelperHost::openMessageDialog(std::u16string_view text, LHelperDialogSkin skin) {
    if (skin == LHelperDialogSkin::Plain)
        openDialog(nullptr, formatDialogMessage(text), 0, -1);
    else
        openChoiceDialog(nullptr, formatDialogMessage(text), 0);
}

float LAppModeHelperHost::randomUnit() {
    return generalRandom().nextFloat();
}
