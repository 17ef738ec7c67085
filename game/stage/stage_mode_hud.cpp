// The stage mode's overhead gauges, in the sheet of the game's language.
#include "game/anime/anime_sets.h"
#include "game/app/language_setting.h"
#include "game/shots/effect_texture_table.h"
#include "game/stage/stage_mode.h"
#include "game/stage/stage_mode_services.h"

namespace {

constexpr std::uint32_t kSheetEnglish = 223, kSheetJapanese = 238;

}  // namespace

// The nodes hang under the scene root until the gauges are destroyed with the mode.
void LGameMode_stage::attachHeadGauges() {
    const RRef<RNode> root = stageModeServices().sceneRoot();
    if (!root) return;
    LEffectTextureService* effects = effectTextureService();
    const std::uint32_t sheet =
        stageModeServices().language() == kLanguageJapanese ? kSheetJapanese : kSheetEnglish;
    headGauges_.attachNodes(
        root, effects ? effects->getEffectTexture(sheet, true, kTextureLanguageCurrent) : nullptr);
}
