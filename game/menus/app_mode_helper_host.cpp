#include "game/menus/app_mode_helper_host.h"

#include <algorithm>

#include "engine/core/util/random.h"
#include "game/app/game_app.h"
#include "game/app/menu_sounds.h"
#include "game/objects/item_table.h"
#include "game/ui/dialog_launchers.h"

namespace {
bool isMedal(int medal) {
    return medal >= 0 && medal < 32;
}
}  // namespace

bool LAppModeHelperHost::japanese() const {
    return app_.language() == GameApp::kLanguageJapanese;
}

bool LAppModeHelperHost::medalFlag(int medal) const {
    return isMedal(medal) && record_.medals.test(std::size_t(medal));
}

void LAppModeHelperHost::setMedalFlag(int medal) {
    if (isMedal(medal)) record_.medals.set(std::size_t(medal));
}

bool LAppModeHelperHost::medalNew(int medal) const {
    return isMedal(medal) && record_.newMedals.test(std::size_t(medal));
}

void LAppModeHelperHost::setMedalNew(int medal, bool isNew) {
    if (isMedal(medal)) record_.newMedals.set(std::size_t(medal), isNew);
}

bool LAppModeHelperHost::itemObtained(int itemId) const {
    const auto& items = record_.obtainedItems;
    return std::find(items.begin(), items.end(), itemId) != items.end();
}

void LAppModeHelperHost::obtainItem(int itemId) {
    if (!itemObtained(itemId)) record_.obtainedItems.push_back(itemId);
}

std::u16string LAppModeHelperHost::itemName(int itemId, bool jp) const {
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
