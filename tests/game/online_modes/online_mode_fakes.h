// The online modes' host as the menu-context tests see it: the save data of one machine, and a
// record of the fades, notices, saves, dialogs and overlay the modes asked for. The leaderboard
// finds its board at once and the player on row 7 of 500; the web service answers as told.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "game/online_modes/online_mode_host.h"
#include "game/save/game_data.h"

namespace online_mode_fakes {

class Boards : public LOnlineBoards {
public:
    bool started() const override { return true; }
    Find findState() override { return kFound; }
    bool findIdle() override { return true; }
    void restartFind() override {}
    std::uint64_t handle() override { return 1; }
    bool clientError() const override { return false; }
    void downloadAroundPlayer() override { ++downloads; }
    bool downloadDone() const override { return true; }
    bool ownRow(std::int32_t& rank, std::int32_t& entries) override {
        rank = 7;
        entries = 500;
        return true;
    }
    void upload(std::int32_t score, std::int32_t) override { uploads.push_back(score); }
    bool uploadDone() const override { return true; }
    void setErrorListener(LOnlineBoardErrors* l) override { listener = l; }

    int downloads = 0;
    std::vector<std::int32_t> uploads;
    LOnlineBoardErrors* listener = nullptr;
};

class Host : public LOnlineModeHost {
public:
    explicit Host(LGameData& data) : data_(data) {}

    LGameData& gameData() override { return data_; }
    LOnlineBoards& boards() override { return boardsFake; }
    void fadeIn(int) override {}
    void fadeOut(int) override {}
    bool fading() const override { return false; }
    void playMenuMusic() override {}
    void showNotice(std::u16string_view text, int) override { notices.emplace_back(text); }
    void hideNotice() override {}
    void saveAndSayHow() override { ++saves; }
    int saveQuietly() override { return ++saves, 0; }
    bool showMedalUnlock() override { return false; }
    void openMessage(std::u16string_view text) override { messages.emplace_back(text); }
    void openRoomWishDialog(LDialogListener_net_dialogRoomWish*) override {
        dialogs.push_back(u"wish");
    }
    void openRoomSearchDialog(LDialogListener_net_dialogRoomSearch*) override {
        dialogs.push_back(u"search");
    }
    bool webServiceReachable() override { return reachable; }
    void openInviteOverlay() override { ++invites; }
    std::u16string characterName(int id, bool) const override {
        return u"Chara" + std::u16string(1, char16_t(u'0' + id % 10));
    }
    std::u16string stageName(int, bool) const override { return u"Quest"; }
    // The room line as the lower display would show it: {show, type, level, random} per call.
    void showHudRoomInfo(bool show) override { roomLines.push_back({show ? 1 : 0, -1, -1, 0}); }
    void setHudRoomInfo(bool show, int type, int level, bool random) override {
        roomLines.push_back({show ? 1 : 0, type, level, random ? 1 : 0});
    }

    Boards boardsFake;
    bool reachable = true;
    int saves = 0, invites = 0;
    std::vector<std::u16string> notices, dialogs, messages;
    std::vector<std::array<int, 4>> roomLines;

private:
    LGameData& data_;
};

}  // namespace online_mode_fakes
