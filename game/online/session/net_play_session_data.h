// The state of one machine's online game: whether a session runs and why it ended, the room
// of up to four players, and the lock-step input exchange, with the requests the game modes
// post to the network scenes and the room and input messages sent to and received from the
// other players. The program holds one for its life; tests hold two to four side by side.
//
// Threads: the main thread (frames, modes), the scene tick thread (sends, acknowledgements)
// and the peer receiver (onP2PMessage) all come here. Locks, outer first: lock-step outer,
// lock-step inner, room; the mailbox's lock, the guard's lock and the send lock are taken alone.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <mutex>
#include <span>

#include "game/online/peer/net_peer_link.h"
#include "game/online/session/net_lock_step.h"
#include "game/online/session/net_member_check.h"
#include "game/online/session/net_message_guard.h"
#include "game/online/session/net_room.h"
#include "game/online/session/net_scene_mailbox.h"
#include "game/online/session/net_session_seams.h"
#include "game/online/session/net_session_status.h"

struct NetSessionServices {
    NetSceneMailbox& mailbox;
    LNetManagerControl& manager;
    LNetLobbyState& lobby;
    LNetGameHost& game;
    // The receiver's millisecond clock, for the per-peer rate limit.
    std::function<std::uint64_t()> nowMs;
};

class NetPlaySessionData : public LNetMessageHandler {
public:
    static constexpr std::size_t kMessageBytesMax = 1324;

    explicit NetPlaySessionData(const NetSessionServices& services);

    NetSessionStatus& status() { return status_; }
    NetRoom& room() { return room_; }
    NetLockStep& lockStep() { return lockStep_; }
    NetMessageGuard& guard() { return guard_; }
    NetMemberBounds& bounds() { return bounds_; }
    // The link the session's messages leave through (null: nothing is sent).
    void setPeerLink(LNetPeerLink* link);

    // Session: connectMode 1 never starts one.
    bool start(std::uint32_t connectMode, std::uint32_t playType);
    void reset();
    void stop();
    void setInGame(bool on, bool force) { lockStep_.setInGame(on, force); }
    bool isNetGameRunning() const { return status_.active && status_.inGame; }
    // The fixed step's gate: false means the step does not run.
    // localKeys: this machine's held keys for the step, queued as its own slot's word.
    bool advanceFrame(std::uint32_t localKeys) { return lockStep_.advanceFrame(localKeys); }
    // Before advanceFrame in a frame nothing paces: waits a paced frame's length at most for the
    // peers' words it needs (NetLockStep::awaitPeers).
    bool awaitPeers() { return lockStep_.awaitPeers(NetLockStep::kPacedFrame); }
    // Once per drawn frame, before its steps: waits out the network threads' lock-step locks
    // (NetLockStep::frameBarrier).
    void frameBarrier() { lockStep_.frameBarrier(); }
    // The words the last advanceFrame applied, for the step it let run (NetLockStep::stepRecord).
    bool stepRecord(NetStepRecord& out) const { return lockStep_.stepRecord(out); }
    RInput* getPlayerInputDevice(int slot) { return lockStep_.playerInputDevice(slot); }

    // Shared random numbers.
    void hostRollRandomValues();
    // False (and the generator left alone) when no session runs or the host's state is 0.
    bool seedGameRandomFromHost();
    std::uint32_t getSharedRandomSeed();

    // Requests to the network scenes.
    void requestRoom(NetRoom::Role role);
    bool requestJoinRoom(int i);
    void requestStartGame();
    void setOwnReady(std::uint8_t allies);
    void requestSyncMid();
    void requestLocalLeave();
    void requestRoundQuit();
    void requestLeaveRoom();
    void requestCloseRoom();
    void requestServiceMenu();
    // The own record (name, character, stats...): allies 1, countdown -1.
    void setOwnMemberData(const NetRoomMember& data);
    void setOwnCountdown(std::int32_t seconds);

    // Room operations that may take a slot out of the lock-step.
    bool removeMember(std::uint64_t id);
    bool markMemberGone(std::uint64_t id);
    int countEntered(bool dropLate);
    int countReady(bool dropLate);
    int countChoice(bool dropLate);

    // Sending.
    bool sendStateKind(std::uint8_t kind);
    bool sendStateKindTo(std::uint8_t kind, std::uint64_t target);
    bool sendStateMessage(std::uint8_t kind, std::uint64_t target);
    bool sendMemberRecord(std::uint8_t kind, const NetRoomMember& own);
    bool sendRoomTable(std::uint8_t kind, const std::array<NetRoomMember, 4>& table);
    bool sendInputBroadcast(const NetInputPayload& payload);
    // The scene tick's pump of the exchange: send, acknowledgements, end of the fill.
    void tickInput();

    // Receiving (the peer receiver thread).
    void onP2PMessage(platform::net::UserId sender, std::span<const std::uint8_t> message) override;

private:
    // The status bytes, counters and lock-step of a session between games.
    void clearGameState();
    bool sendReady() const;
    bool sendReliableTo(std::uint64_t to, std::span<const std::uint8_t> bytes);
    bool broadcastReliable(std::span<const std::uint8_t> bytes);
    void dropSlots(std::uint8_t mask);
    void onInputMessage(std::uint64_t sender, std::span<const std::uint8_t> message);
    void onRoomMessage(std::uint64_t sender, std::span<const std::uint8_t> message);
    void onDropMessage(std::uint64_t sender, std::span<const std::uint8_t> message);
    void sendDropNotices();
    bool admitKind(std::uint64_t sender, std::uint8_t& kind);
    bool refuseRecord(std::uint64_t sender);
    bool recordAcceptable(std::uint64_t sender, const NetRoomMember& record, bool terminated);
    bool tableAcceptable(std::uint64_t sender, const struct NetRoomMessage& message);
    void endOnlinePlay(NetPlayError error);

    NetSessionServices services_;
    NetSessionStatus status_;
    NetRoom room_{status_};
    NetLockStep lockStep_{status_, room_, services_.game};
    NetMessageGuard guard_;
    NetMemberBounds bounds_;
    std::mutex sendLock_;
    LNetPeerLink* link_ = nullptr;
};
