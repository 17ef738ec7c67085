/*
 * Passes each live setting on to its owner: the sound player for volumes, the application for
 * language, layout and frame pacing, the graphics adapter for full screen and the input code for
 * controllers and keys. The application and input manager are looked up on every call and nothing
 * is cached, so a read reflects their present state.
 */
#include "game/app/app_live_settings.h"

#include "engine/core/app/graphic_api_adapter.h"
#include "engine/core/input/input_manager.h"
#include "engine/core/input/key_config.h"
#include "game/app/game_app.h"
#include "game/app/game_sound_player.h"
#include "game/save/key_config_normalizer.h"

namespace {
// The position here is the group number that volumes and setVolume use, so the order must not
// change.
constexpr std::array<LSoundVolume, kVolumeCount> kGroups{
    LSoundVolume::Master, LSoundVolume::Music, LSoundVolume::Effects, LSoundVolume::Narration};
}  // namespace

// The adapter given at construction wins over the application's.
RGraphicApiAdapter* LAppLiveSettings::graphics() const {
    if (adapter_) return adapter_;
    GameApp* app = GameApp::instance();
    return app ? app->adapter() : nullptr;
}

std::array<float, kVolumeCount> LAppLiveSettings::volumes() const {
    // Defaults in group order: master 0.3, music 0.4, effects and narration 1.
    std::array<float, kVolumeCount> out{0.3f, 0.4f, 1.0f, 1.0f};
    if (!sound_) return out;
    for (std::size_t i = 0; i < out.size(); ++i) out[i] = sound_->volume(kGroups[i]);
    return out;
}

void LAppLiveSettings::setVolume(int group, float volume) {
    if (!sound_ || group < 0 || group >= kVolumeCount) return;
    sound_->setVolume(kGroups[std::size_t(group)], volume);
    // Only master (0) and music (1) bear on the music being played, and id 0 means there is none
    // to refresh.
    if (group <= 1 && sound_->currentBgmId() != 0) sound_->refreshBgmVolume(group);
}

void LAppLiveSettings::setMovieVolume(float volume) {
    if (sound_) sound_->setVolume(LSoundVolume::Movie, volume);
}

int LAppLiveSettings::language() const {
    GameApp* app = GameApp::instance();
    return app && app->language() == kLanguageJapanese ? 1 : 0;
}

// 1 selects Japanese and any other value English, matching the 1 and 0 that language returns.
void LAppLiveSettings::setLanguage(int language) {
    if (GameApp* app = GameApp::instance()) {
        app->setLanguage(language == 1 ? kLanguageJapanese : kLanguageEnglish);
    }
}

int LAppLiveSettings::screenLayout() const {
    GameApp* app = GameApp::instance();
    // Layout 2 is what is read while there is no application.
    return app ? app->screenLayout() : 2;
}

void LAppLiveSettings::setScreenLayout(int layout) {
    if (GameApp* app = GameApp::instance()) app->setScreenLayout(layout);
}

bool LAppLiveSettings::hasAdapter() const {
    return graphics() != nullptr;
}

void LAppLiveSettings::setVerticalSync(bool on) {
    if (GameApp* app = GameApp::instance()) app->setPacingMode(on ? kPacingVSync : kPacingSleep);
}

bool LAppLiveSettings::isFullScreen() const {
    RGraphicApiAdapter* adapter = graphics();
    return adapter && adapter->isFullScreen();
}

void LAppLiveSettings::enterFullScreen() {
    if (RGraphicApiAdapter* adapter = graphics()) adapter->enterFullScreen();
}

void LAppLiveSettings::leaveFullScreen() {
    if (RGraphicApiAdapter* adapter = graphics()) {
        adapter->setScreenMode(adapter->logicalWidth(), adapter->logicalHeight(),
                               adapter->windowScaleY(), adapter->windowScaleY());
    }
}

std::vector<int> LAppLiveSettings::controllerIds() const {
    RInputManager* input = RInputManager::instance();
    return input ? presentControllerIds(*input) : std::vector<int>{};
}

// The leading :: picks the free function of the same name; without it this method would call
// itself without end.
void LAppLiveSettings::applyKeyConfig(const RsonValue& document) {
    ::applyKeyConfig(document);
}
