/*
 * Walks the start-up sequence as a state machine, one step per update: achievements, save data,
 * leaderboards, then the request for the boot logo. A step names its successor by setting state_,
 * and a step that has to wait leaves state_ as it is. A save that cannot be read or created puts
 * state_ back to kBegin, so the steps before it run again. The numbers of the states do not give
 * their order: kLoad (700) runs before kLeaderboards (600).
 */
#include "game/menus/first_mode.h"

#include "game/app/game_app.h"
#include "game/app/game_mode_table.h"
#include "game/save/achievements.h"
#include "game/save/progress.h"
#include "game/ui/dialog_launchers.h"

#include <cstdio>

namespace first_mode {
constexpr int kNoticeStyle = 1;
// The message for a created save is the one dialog here given a frame count; the others pass -1.
constexpr int kCreatedDialogFrames = 60;
constexpr int kLowerScreen = 1;

// Shared by the two ways the rankings can be lost: a start call that fails at once, and an error
// heard while the start was in progress.
void logLeaderboardsUnavailable() {
    std::fputs("The leaderboards could not start: online play goes without rankings.\n", stderr);
}
}  // namespace first_mode

bool LGameMode_init::japanese() const {
    return app().language() == GameApp::kLanguageJapanese;
}

void LGameMode_init::start() {
    using namespace first_mode;
    // leaderboardsStarted_ is not reset here, so starting the same object again does not start the
    // leaderboards a second time.
    state_ = kBegin;
    leaderboardFailed_ = 0;
    // These choices are written before the save is read: kLoad runs on the third update at the
    // earliest.
    PlayState& play = app().services().save->gameData().play;
    addNewQuest(play, 1);
    play.chosenChara = 1;
    play.chosenColour = 0;
    play.chosenValue = 1.0f;
    play.versusLevelChoice = 0;
    play.onlineGoldEarned = 0;
    app().services().screens->fadeOut(kLowerScreen, {0.0f, 0.0f, 0.0f, 1.0f}, 0);
}

void LGameMode_init::fatal(std::u16string_view japaneseText, std::u16string_view englishText) {
    app().showMessageBox(japanese() ? u"初期化エラー\n" : u"Initialization Error\n",
                         japanese() ? japaneseText : englishText);
    app().requestQuit();
    // update() has no case for kFatal, so it does nothing and returns 0 until the requested quit
    // takes effect.
    state_ = kFatal;
}

void LGameMode_init::load() {
    LLoadOutcome loaded = app().services().save->loadAndApplyGameData();
    if (loaded.code == 0) {
        loadRetried_ = false;
        state_ = kLeaderboards;
        if (loaded.fromBackup) {
            openDialog(nullptr,
                       japanese() ? u"セーブデータが破損していたため\nバックアップを読み込みました"
                                  : u"Save data was damaged.\nThe backup was loaded.",
                       0, -1);
        }
        return;
    }
    if (loaded.code == 2 || loaded.code == 4) {
        // No save file exists, or every damaged one was copied aside: a new game is safe.
        if (loaded.code == 4) {
            openDialog(nullptr,
                       japanese() ? u"セーブデータが破損しています" : u"Save data is corrupted.", 0,
                       -1);
        }
        loadRetried_ = false;
        state_ = kCreateNotice;
        return;
    }
    // A file that could not be read is never written over: read once more, then say so and
    // run the whole sequence again once the player closes the message.
    if (!loadRetried_) {
        // state_ stays kLoad, so the next update reads again; a second failure in a row goes on to
        // the message below.
        loadRetried_ = true;
        return;
    }
    // Cleared so that the next pass through the sequence gets its two reads again.
    loadRetried_ = false;
    openDialog(nullptr,
               japanese() ? u"セーブデータを読み込めませんでした" : u"Save data could not be read.",
               0, -1);
    state_ = kBegin;
}

void LGameMode_init::create() {
    using namespace first_mode;
    LSaveData& save = *app().services().save;
    // The reset has to come before the save, since the new file is written from the game data in
    // memory.
    save.resetGameData(true);
    int code = save.saveGameData();
    // The notice comes down on both outcomes, before either dialog opens.
    app().services().ui->hideNotice();
    if (code == 0) {
        openDialog(nullptr, japanese() ? u"セーブデータを作成しました" : u"Save data created.", 0,
                   kCreatedDialogFrames);
        state_ = kLeaderboards;
    } else {
        openDialog(
            nullptr,
            japanese() ? u"セーブデータが保存できませんでした" : u"Unable to create save data.", 0,
            -1);
        state_ = kBegin;  // the whole sequence again once the message is closed
    }
}

void LGameMode_init::startLeaderboards() {
    using namespace first_mode;
    // A repeated pass only waits for a start still in progress, or goes straight on to the logo.
    if (leaderboardsStarted_) {
        state_ = steam_leaderboard::isLeaderboardStartInProgress() ? kWaitLeaderboards : kBootLogo;
        return;
    }
    leaderboardsStarted_ = true;
    if (!steam_leaderboard::startLeaderboards(steam_leaderboard::kLeaderboardNameTable[0])) {
        logLeaderboardsUnavailable();
        state_ = kBootLogo;
        return;
    }
    // The flag and the listener are set only after the start call succeeded, so a failed start
    // leaves no listener behind to remove.
    steam_leaderboard::setLeaderboardStartFlag();
    steam_leaderboard::setRankingErrorListener(this);
    state_ = kWaitLeaderboards;
}

void LGameMode_init::waitLeaderboards() {
    using namespace first_mode;
    if (steam_leaderboard::isLeaderboardStartInProgress()) return;
    // Once the start is over, ranking errors no longer come to this mode. An error heard earlier
    // changes nothing but the log line.
    steam_leaderboard::setRankingErrorListener(nullptr);
    if (leaderboardFailed_ != 0) logLeaderboardsUnavailable();
    state_ = kBootLogo;
}

int LGameMode_init::update() {
    using namespace first_mode;
    if (finishRequested) return 1;  // another mode was asked for
    LAchievements& achievements = app().services().save->achievements();
    switch (state_) {
        case kBegin:
            state_ = kAchievements;
            break;
        case kAchievements:
            // The check matters when a failed load or creation has sent the sequence back to
            // kBegin: the achievements are running by then.
            if (!achievements.started()) achievements.start();
            state_ = achievements.ready() ? kLoad : kWaitAchievements;
            break;
        case kWaitAchievements:
            if (!achievements.ready()) break;
            if (achievements.statsError() != 0) {
                fatal(u"実績が初期化できませんでした。\nゲームが起動できません。",
                      u"It is not able to initialize the achievement.\nThe game can not be "
                      u"continued.");
                break;
            }
            state_ = kLoad;
            break;
        case kLoad:
            load();
            break;
        case kCreateNotice:
            // Showing the notice and writing the file are separate states, so a frame can be drawn
            // between them before the save call holds up the update.
            app().services().ui->showNotice(
                japanese() ? u"セーブデータを作成しています..." : u"Creating save data... ",
                kNoticeStyle);
            state_ = kCreate;
            break;
        case kCreate:
            create();
            break;
        case kLeaderboards:
            startLeaderboards();
            break;
        case kWaitLeaderboards:
            waitLeaderboards();
            break;
        case kBootLogo:
            app().requestGameMode(GAMEMODE_BOOT_LOGO, 0);
            return 1;
        default:
            break;
    }
    return 0;
}
