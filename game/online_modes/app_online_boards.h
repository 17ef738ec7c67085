// The leaderboard client of the program as the network entry drives it: board 0 over the
// process's leaderboard client (game/online/lobby/steam_leaderboards.h). Main thread only.
#pragma once

#include "game/online/lobby/steam_leaderboards.h"
#include "game/online_modes/online_mode_host.h"

class LAppOnlineBoards final : public LOnlineBoards,
                               private steam_leaderboard::IRankingErrorReciever {
public:
    ~LAppOnlineBoards() override;

    bool started() const override;
    Find findState() override;
    bool findIdle() override;
    void restartFind() override;
    std::uint64_t handle() override;
    bool clientError() const override { return error_; }
    void downloadAroundPlayer() override;
    bool downloadDone() const override;
    bool ownRow(std::int32_t& rank, std::int32_t& entries) override;
    void upload(std::int32_t score, std::int32_t detail) override;
    bool uploadDone() const override;
    void setErrorListener(LOnlineBoardErrors* listener) override;

private:
    void onRankingError(std::int32_t code) override;

    LOnlineBoardErrors* listener_ = nullptr;
    bool error_ = false;
};
