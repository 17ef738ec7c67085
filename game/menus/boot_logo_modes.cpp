/*
 * Runs the boot logo and then the opening movie, each as a small state machine that update() moves
 * along by one step per call. A return of 1 ends the mode, and on the normal path the next mode is
 * requested just before it: logo to movie, movie to title. If finishRequested is set, the mode
 * ends at once without requesting another.
 */
#include "game/menus/boot_logo_modes.h"

#include "engine/core/files/file_system.h"
#include "engine/core/input/input_manager.h"
#include "engine/graphics/screen.h"
#include "engine/graphics/texture_loader.h"
#include "game/app/game_app.h"
#include "game/app/game_mode_table.h"
#include "game/app/screen_effects.h"
#include "game/ui/image_layer.h"

namespace boot_logo_modes {
constexpr std::u16string_view kLogoPath = u"/spec_win/ui/boot_rogo.rtex";
// The picture is stored at three times its shown size: the top screen's 400 x 240 image above
// the lower screen's 320 x 240 image, centred under it.
constexpr float kLogoScale = 3.0f;
constexpr int kMenuPort = 0;
constexpr int kLogoPriority = 10;
constexpr int kMusicStopFadeMs = 30;
constexpr std::array<float, 4> kBlack{0.0f, 0.0f, 0.0f, 1.0f};
}  // namespace boot_logo_modes

LGameMode_boot_logo::LGameMode_boot_logo(GameApp& app) : app_(app) {}
LGameMode_boot_logo::~LGameMode_boot_logo() = default;

// True only when both halves were built; a missing or unreadable picture leaves both null.
bool LGameMode_boot_logo::logoShown() const {
    return top_ && bottom_;
}

// Leaving early is harmless to the flow: update() never looks at the layers, so without a picture
// the same fades and waits run over an empty screen.
void LGameMode_boot_logo::buildLogo() {
    using namespace boot_logo_modes;
    constexpr std::uint32_t kRead = fileMode(FILE_LOCATION_DATA, FILE_ACCESS_READ);
    if (!fileExists(kLogoPath, kRead)) return;
    texture_ = loadTexture(kLogoPath, TEXTURE_FORMAT_FROM_FILE, 1, kRead, nullptr, nullptr);
    if (!texture_) return;
    struct Part {
        RRef<LImageLayer>& layer;
        std::int16_t screen;
        int x, y, w, h;
    };
    // Part holds a reference to the member, so although the loop copies each Part, the assignment
    // at its end fills top_ or bottom_ itself.
    for (Part part : {Part{top_, SCREEN_UI_WORLD0, 0, 0, 400, 240},
                      Part{bottom_, SCREEN_UI_WORLD1, 40, 240, 320, 240}}) {
        RRef<LImageLayer> layer(new LImageLayer(part.screen, kLogoPriority));
        if (!layer) continue;
        // For the lower screen the cut is x 120, y 720, 960 x 720 texels; the scale of 1/3 then
        // shows it at 320 x 240.
        layer->setTextureRect(texture_, int(part.x * kLogoScale), int(part.y * kLogoScale),
                              int(part.w * kLogoScale), int(part.h * kLogoScale));
        layer->setScale(1.0f / kLogoScale, 1.0f / kLogoScale);
        layer->setPosition(0.0f, 0.0f, 0.0f);
        layer->setVisible(true);
        part.layer = layer;
    }
}

void LGameMode_boot_logo::start() {
    state_ = 0;
    wait_ = kBootLogoSteps;
    logoIndex_ = 0;
    buildLogo();
}

int LGameMode_boot_logo::update() {
    using namespace boot_logo_modes;
    if (finishRequested) return 1;
    LScreenEffects& screens = *app().services().screens;
    switch (state_) {
        case 0:
            // Black is set in 0 steps first, so the fade-in starts from a black screen.
            screens.fadeOut(kAllScreens, kBlack, 0);
            screens.fadeIn(kAllScreens, kBootFadeSteps);
            wait_ = kBootLogoSteps;
            state_ = 1;
            break;
        case 1:
            if (!screens.isFading(kAllScreens)) state_ = 10;
            break;
        case 10:
            state_ = 20;
            break;
        case 20:
            // Counts from 120 and leaves when the count falls below 0, which is on the 121st call
            // in this state.
            if (--wait_ < 0) {
                state_ = 100;
            } else if (inputTriggered(kMenuPort, kBootSkipKeys)) {
                // The press does not leave at once: the next call takes the count to -1 and moves
                // on to the fade-out.
                wait_ = 0;
            }
            break;
        case 100:
            screens.fadeOut(kAllScreens, kBlack, kBootFadeSteps);
            state_ = 101;
            break;
        case 101:
            if (screens.isFading(kAllScreens)) break;
            logoIndex_ = 1;
            app().requestGameMode(GAMEMODE_OP_MOVIE, 0);
            return 1;
        default:
            break;
    }
    return 0;
}

void LGameMode_op_movie::start() {
    using namespace boot_logo_modes;
    state_ = 0;
    app().services().sound->stopBgm(kMusicStopFadeMs);
}

int LGameMode_op_movie::update() {
    using namespace boot_logo_modes;
    if (finishRequested) return 1;
    if (state_ == 0) {
        app().playMovieById(LMovieTargets{}, kOpeningMovieRow, kBootSkipKeys);
        state_ = 100;
        return 0;
    }
    // Reached from the second call on, as the first one only starts the movie.
    if (app().services().sound->isMoviePlaying()) return 0;
    app().skipMovie();
    app().services().screens->fadeOut(kAllScreens, kBlack, 0);
    app().requestGameMode(GAMEMODE_TITLE, 0);
    return 1;
}

// Stops a movie still running when the mode is ended from outside through finishRequested.
void LGameMode_op_movie::finish() {
    if (app().services().sound->isMoviePlaying()) app().skipMovie();
}
