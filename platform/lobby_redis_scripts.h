// The Lua scripts of the Redis lobby store, each run atomically by the server: what two
// front-ends must never interleave (a join against the member limit, a leave with its hand-over,
// an owner's write) happens inside one script. Every script takes the key prefix as its first
// argument.
#pragma once

#include "platform/lobby_redis.h"

namespace platform::lobby::redis {
// ARGV: prefix, owner, type, limit, token, ttl ms. The new lobby's number.
extern const Script kCreateScript;
// ARGV: prefix, numbers... One entry per number: the lobby (see readLobby) or 0 when gone.
extern const Script kReadScript;
// ARGV: prefix, number, owner, key, value, key count bound, ttl ms. The lobby, or 0.
extern const Script kSetDataScript;
// ARGV: prefix, number, owner, field ("t", "j" or "l"), value, ttl ms. The lobby, or 0.
extern const Script kSetPropertyScript;
// ARGV: prefix, number, user, ttl ms. {response, was a member, lobby}.
extern const Script kJoinScript;
// ARGV: prefix, number, user, ttl ms. {was a member, deleted, lobby}.
extern const Script kLeaveScript;
// ARGV: prefix, number. Drops the lobby from the list of lobbies when it has expired.
extern const Script kCountScript;
// ARGV: prefix, user, persona, app id, address, port, front-end, ttl ms. 1 when signed on.
extern const Script kSignOnScript;
// ARGV: prefix, user, front-end. Signs off only the front-end's own sign-on.
extern const Script kSignOffScript;
// ARGV: prefix, user, lobby id, front-end.
extern const Script kSetUserLobbyScript;
// ARGV: prefix, user, lobby number or 0, ttl ms.
extern const Script kRenewScript;
// ARGV: board key, user, force (0 or 1), points, details, persona. {success, changed, rank,
// previous}; the persona is kept at every success.
extern const Script kUploadScript;
}  // namespace platform::lobby::redis
