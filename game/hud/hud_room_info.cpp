// The online room's line on the lower screen: the host's character and the room's conditions.
#include "game/hud/hud_chara_param.h"
#include "game/hud/hud_host.h"
#include "game/hud/hud_panel_texts.h"

// Hiding empties the host line and all four condition rows, so nothing old is left when the line
// is shown again.
void LBgTask_charaParam::setRoomInfo(bool show, int typeId, int level, bool random) {
    roomInfoShown_ = show;
    if (!show) {
        hostLine_.clear();
        for (int row = 0; row < 4; ++row) {
            conditionLabels_[row].clear();
            conditionValues_[row].clear();
        }
        return;
    }
    const LHudHost& host = hudHost();
    const int language = host.language(), play = host.playType();
    // Conditions are written only in connect mode 2. A play type without conditions returns no
    // rows, and the texts already there stay.
    if (host.connectMode() == 2) {
        if (const auto rows = roomConditionTexts(play, host.roomWishes(), language)) {
            for (std::size_t row = 0; row < rows->size() && row < 4; ++row) {
                conditionLabels_[row].set((*rows)[row].label);
                conditionValues_[row].set((*rows)[row].value);
            }
        }
    }
    // A type of -1 leaves the host line as it was; the conditions above are already updated.
    if (typeId == -1) return;
    hostLine_.set(hostLineText(typeId, level, random, play, language));
}
