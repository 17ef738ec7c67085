/*
 * Shows a placeholder message made once in start() from the mode's table row, then waits in
 * update() for B, which requests the title and ends the mode.
 */
#include "game/menus/online_mode_not_built.h"

#include "engine/core/input/key_bits.h"
#include "game/app/game_app.h"
#include "game/app/game_mode_table.h"
#include "game/app/screen_effects.h"
#include "game/menus/menu_context.h"
#include "game/menus/menu_screen_kit.h"

namespace online_mode_not_built {}  // namespace online_mode_not_built

void LGameMode_onlineNotBuilt::start() {
    using namespace online_mode_not_built;
    // The id is used directly as the row index, so it must lie inside the mode table.
    const LGameModeRow& row = kGameModeTable[std::size_t(id_)];
    const bool jp = menu_.japanese();
    shown_ = std::u16string(jp ? row.japaneseName : row.englishName) +
             (jp ? u"\nこの画面はまだありません。\nBボタンでタイトルにもどります。"
                 : u"\nThis screen is not built yet.\nPress B to return to the title.");
    text_.setOrigin(24, 100);
    text_.setColor(RColor{1.0f, 1.0f, 1.0f, 1.0f});
    text_.setText(shown_);
    app_.services().screens->fadeIn(kAllScreens, 10);
}

int LGameMode_onlineNotBuilt::update() {
    using namespace online_mode_not_built;
    // An outside request to finish ends the mode without a sound or a mode request.
    if (finishRequested) return 1;
    if (!menu_.pressed(KEY_B)) return 0;
    menu_.playSoundEffect(kSeCancel);
    app_.requestGameMode(GAMEMODE_TITLE, 0);
    return 1;
}
