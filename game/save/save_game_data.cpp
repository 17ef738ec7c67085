/*
 * Carries settings between the save record and the live services, and wraps saving, loading and
 * resetting around that. Loading and resetting both end in applySavedSettings, while saving first
 * pulls the live values into the record. Store codes are passed back to the caller, with 0 meaning
 * success.
 */
#include "game/save/save_game_data.h"

#include <algorithm>

#include "engine/core/rson/rson_text_parser.h"
#include "engine/core/rson/rson_value.h"
#include "game/save/key_config_normalizer.h"
#include "game/save/save_defaults.h"

namespace {
constexpr std::uint32_t kEncodingByByteOrderMark = 254;

void applyVolumes(const SaveRecord& r, LLiveSettings& settings) {
    for (int group = 0; group < kVolumeCount; ++group) {
        settings.setVolume(group, r.volumes[std::size_t(group)]);
    }
    // Movies have no volume of their own in the record and share that of group 1.
    settings.setMovieVolume(r.volumes[1]);
}

void applyScreen(const SaveRecord& r, LLiveSettings& settings) {
    int layout = r.screenLayout;
    // Layouts 1, 3 and 4 are kept; any other value, such as 0, becomes 2.
    settings.setScreenLayout(layout == 1 || layout == 3 || layout == 4 ? layout : 2);
    // Without an adapter the layout is still applied, but sync and full screen are left alone.
    if (!settings.hasAdapter()) return;
    settings.setVerticalSync(r.vsync != 0);
    if (r.fullScreen != 0) {
        settings.enterFullScreen();
    } else if (settings.isFullScreen()) {
        settings.leaveFullScreen();
    }
}

void applyKeyConfig(const SaveRecord& r, LLiveSettings& settings) {
    // The stored length is limited to the buffer, so parsing cannot run past its end.
    std::size_t length = std::min<std::size_t>(r.keyConfigLength, kKeyConfigBytes);
    if (length == 0) return;
    RsonValue document = rsonParseText(r.keyConfigText.data(), length, kEncodingByByteOrderMark);
    // Text that does not parse to a table leaves the live key assignment unchanged.
    if (!document.isTable()) return;
    std::vector<int> controllers = settings.controllerIds();
    // Normalizing comes first because it takes the connected controllers into account, and the
    // services should receive the adjusted document.
    normalizeKeyConfig(document, kAssignableKeys, controllers);
    settings.applyKeyConfig(document);
}

void clearOldRing(SaveRecord& r) {
    // A record whose ring is not marked ready starts with an empty one; setting the mark makes
    // this happen once per record.
    if (r.ringReady != 0) return;
    r.disconnectRate = 0.0f;
    r.onlineRing = {};
    r.ringReserved = 0;
    r.ringIndex = 0;
    r.ringCount = 0;
    r.ringReady = 1;
}
}  // namespace

void resetGameData(LGameData& data, LLiveSettings& settings, bool clearKeptValue, bool japanese) {
    resetGameRecord(data, clearKeptValue, japanese);
    applySavedSettings(data, settings);
}

void applySavedSettings(LGameData& data, LLiveSettings& settings) {
    SaveRecord& r = data.record;
    applyVolumes(r, settings);
    int language = r.language == 1 ? 1 : 0;
    if (settings.language() != language) settings.setLanguage(language);
    applyScreen(r, settings);
    applyKeyConfig(r, settings);
    clearOldRing(r);
}

void storeLiveSettings(LGameData& data, const LLiveSettings& settings) {
    SaveRecord& r = data.record;
    r.volumes = settings.volumes();
    r.language = settings.language() == 1 ? 1 : 0;
    // Full screen, vertical sync and the key assignment are not read back here; the record keeps
    // the values it has.
    r.screenLayout = std::uint8_t(settings.screenLayout());
}

int saveGameData(LGameData& data, const LLiveSettings& settings, LSaveStore& store) {
    storeLiveSettings(data, settings);
    int code = store.write(data.record);
    // A failed write leaves the unsaved mark as it was, so the changes still count as pending.
    if (code == 0) data.play.unsavedChanges = 0;
    return code;
}

LLoadOutcome loadAndApplyGameData(LGameData& data, LLiveSettings& settings, LSaveStore& store) {
    LLoadOutcome outcome = store.read(data.record);
    // After a failed read the live settings stay as they are.
    if (outcome.code == 0) applySavedSettings(data, settings);
    return outcome;
}
