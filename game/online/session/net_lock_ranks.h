// The ranks of online play's locks, outer first. A thread takes them only in rising rank (the
// ranked mutex aborts on the first inversion). Gaps leave room for locks still to come.
//
//   scene        the tick thread's current scene; held while a scene ticks
//   receive      around the handling of one received session message
//   room message the room message pump of a ticking scene
//   lock-step    outer, then inner
//   room         the room table
//   send         around every send of a session message
//   client       the matchmaking client's request lock, then its own lock
//   mailbox      status, request and rooms of the scene mailbox
//   invitations  the invitation queue
#pragma once

namespace net_lock_rank {
inline constexpr int kScene = 10;
inline constexpr int kReceive = 14;
inline constexpr int kRoomMessage = 16;
inline constexpr int kLockStepOuter = 20;
inline constexpr int kLockStepInner = 30;
inline constexpr int kRoom = 40;
inline constexpr int kSend = 50;
inline constexpr int kClientRequest = 60;
inline constexpr int kClient = 70;
inline constexpr int kMailbox = 80;
inline constexpr int kInvitations = 90;
}  // namespace net_lock_rank
