#include "platform/lobby_redis_scripts.h"

namespace platform::lobby::redis {
namespace lobby_redis_scripts {
// Shared by the lobby scripts. A lobby numbered n is the hash <prefix>L:n (o owner, t type,
// j joinable, l member limit, k token, r revision: one more at each change, g its game mode as
// indexed), its member list L:n:m, its data L:n:d and the order its keys were first written,
// L:n:k; all four live for the ttl.
// Under a game mode, each data key has a sorted set of the lobbies whose value is a number (the
// score; numbers of more than 15 digits score +inf) and one of those whose value is not.
const std::string kPrelude = R"lua(
local P = ARGV[1]
local function touch(base, ttl)
  redis.call('PEXPIRE', base, ttl)
  redis.call('PEXPIRE', base .. ':m', ttl)
  redis.call('PEXPIRE', base .. ':d', ttl)
  redis.call('PEXPIRE', base .. ':k', ttl)
end
local function normal(v)
  if not string.match(v, '^%d+$') then return nil end
  local s = string.gsub(v, '^0+', '')
  if s == '' then s = '0' end
  return s
end
local function index(n, mode, key, value)
  local tail = #mode .. ':' .. mode .. ':' .. key
  local s = normal(value)
  if s then
    local score = s
    if #s > 15 then score = '+inf' end
    redis.call('ZADD', P .. 'ix:' .. tail, score, n)
    redis.call('ZREM', P .. 'is:' .. tail, n)
  else
    redis.call('ZADD', P .. 'is:' .. tail, 0, n)
    redis.call('ZREM', P .. 'ix:' .. tail, n)
  end
end
local function readLobby(base)
  local h = redis.call('HMGET', base, 'o', 't', 'j', 'l', 'k', 'r')
  if not h[1] then return 0 end
  local keys = redis.call('LRANGE', base .. ':k', 0, -1)
  local values = {}
  if #keys > 0 then values = redis.call('HMGET', base .. ':d', unpack(keys)) end
  local members = redis.call('LRANGE', base .. ':m', 0, -1)
  return {h[1], h[2], h[3], h[4], h[5], keys, values, members, h[6] or '0'}
end
local function changed(base, ttl)
  redis.call('HINCRBY', base, 'r', 1)
  touch(base, ttl)
end
)lua";

Script withPrelude(const char* body) {
    return Script{kPrelude + body};
}
}  // namespace lobby_redis_scripts
using namespace lobby_redis_scripts;

const Script kCreateScript = withPrelude(R"lua(
local n = redis.call('INCR', P .. 'seq')
local base = P .. 'L:' .. n
redis.call('HSET', base, 'o', ARGV[2], 't', ARGV[3], 'j', '1', 'l', ARGV[4], 'k', ARGV[5], 'r', '1')
redis.call('RPUSH', base .. ':m', ARGV[2])
touch(base, ARGV[6])
redis.call('ZADD', P .. 'lobbies', n, n)
return n
)lua");

const Script kReadScript = withPrelude(R"lua(
local out = {}
for i = 2, #ARGV do out[i - 1] = readLobby(P .. 'L:' .. ARGV[i]) end
return out
)lua");

const Script kSetDataScript = withPrelude(R"lua(
local base = P .. 'L:' .. ARGV[2]
if redis.call('HGET', base, 'o') ~= ARGV[3] then return 0 end
local d = base .. ':d'
if redis.call('HEXISTS', d, ARGV[4]) == 0 then
  if redis.call('HLEN', d) >= tonumber(ARGV[6]) then return 0 end
  redis.call('RPUSH', base .. ':k', ARGV[4])
end
redis.call('HSET', d, ARGV[4], ARGV[5])
if ARGV[4] == 'GameMode' then
  local mode = normal(ARGV[5]) or ARGV[5]
  redis.call('HSET', base, 'g', mode)
  for _, k in ipairs(redis.call('LRANGE', base .. ':k', 0, -1)) do
    local v = redis.call('HGET', d, k)
    if v then index(ARGV[2], mode, k, v) end
  end
else
  local mode = redis.call('HGET', base, 'g')
  if mode then index(ARGV[2], mode, ARGV[4], ARGV[5]) end
end
changed(base, ARGV[7])
return readLobby(base)
)lua");

const Script kSetPropertyScript = withPrelude(R"lua(
local base = P .. 'L:' .. ARGV[2]
if redis.call('HGET', base, 'o') ~= ARGV[3] then return 0 end
redis.call('HSET', base, ARGV[4], ARGV[5])
changed(base, ARGV[6])
return readLobby(base)
)lua");

const Script kJoinScript = withPrelude(R"lua(
local base = P .. 'L:' .. ARGV[2]
local h = redis.call('HMGET', base, 't', 'j', 'l')
if not h[1] then return {2} end
local m = base .. ':m'
if redis.call('LPOS', m, ARGV[3]) then return {1, 1, readLobby(base)} end
if h[1] == '0' or h[2] ~= '1' then return {3} end
if redis.call('LLEN', m) >= tonumber(h[3]) then return {4} end
redis.call('RPUSH', m, ARGV[3])
changed(base, ARGV[4])
return {1, 0, readLobby(base)}
)lua");

const Script kLeaveScript = withPrelude(R"lua(
local base = P .. 'L:' .. ARGV[2]
local m = base .. ':m'
if redis.call('EXISTS', base) == 0 or redis.call('LREM', m, 0, ARGV[3]) == 0 then return {0} end
if redis.call('LLEN', m) == 0 then
  redis.call('DEL', base, m, base .. ':d', base .. ':k')
  redis.call('ZREM', P .. 'lobbies', ARGV[2])
  return {1, 1}
end
if redis.call('HGET', base, 'o') == ARGV[3] then
  redis.call('HSET', base, 'o', redis.call('LINDEX', m, 0))
end
changed(base, ARGV[4])
return {1, 0, readLobby(base)}
)lua");

const Script kCountScript = withPrelude(R"lua(
for _, n in ipairs(redis.call('ZRANGE', P .. 'lobbies', 0, -1)) do
  if redis.call('EXISTS', P .. 'L:' .. n) == 0 then redis.call('ZREM', P .. 'lobbies', n) end
end
return redis.call('ZCARD', P .. 'lobbies')
)lua");

const Script kSignOnScript = withPrelude(R"lua(
local key = P .. 'U:' .. ARGV[2]
if redis.call('EXISTS', key) == 1 then return 0 end
redis.call('HSET', key, 'n', ARGV[3], 'a', ARGV[4], 'd', ARGV[5], 'p', ARGV[6], 'f', ARGV[7],
  'b', '0')
redis.call('PEXPIRE', key, ARGV[8])
redis.call('ZADD', P .. 'online', 0, ARGV[2])
return 1
)lua");

const Script kSignOffScript = withPrelude(R"lua(
local key = P .. 'U:' .. ARGV[2]
if redis.call('HGET', key, 'f') ~= ARGV[3] then return 0 end
redis.call('DEL', key)
redis.call('ZREM', P .. 'online', ARGV[2])
return 1
)lua");

const Script kSetUserLobbyScript = withPrelude(R"lua(
local key = P .. 'U:' .. ARGV[2]
if redis.call('HGET', key, 'f') ~= ARGV[4] then return 0 end
redis.call('HSET', key, 'b', ARGV[3])
return 1
)lua");

const Script kRenewScript = withPrelude(R"lua(
redis.call('PEXPIRE', P .. 'U:' .. ARGV[2], ARGV[4])
if ARGV[3] ~= '0' then
  local base = P .. 'L:' .. ARGV[3]
  if redis.call('HGET', base, 'o') == ARGV[2] then touch(base, ARGV[4]) end
end
return 1
)lua");

// A board is the sorted set <key> of users, its details <key>:d, its uploaders' personas <key>:p
// (set at every successful upload, the kept score's too) and its upload count <key>:s.
// A score is (points + 2^31) * 2^21 + (2^21 - 1 - sequence): points first, then the earlier
// upload, in 53 bits. When the sequences run out every entry is renumbered best first.
const Script kUploadScript{R"lua(
local z, d, s, p = ARGV[1], ARGV[1] .. ':d', ARGV[1] .. ':s', ARGV[1] .. ':p'
local unit = 2097152
local offset = 2147483648
local function pointsOf(score) return math.floor(tonumber(score) / unit) - offset end
local before = redis.call('ZREVRANK', z, ARGV[2])
local previous = redis.call('ZSCORE', z, ARGV[2])
local points = tonumber(ARGV[4])
if previous and ARGV[3] == '0' and pointsOf(previous) >= points then
  redis.call('HSET', p, ARGV[2], ARGV[6])
  return {1, 0, before + 1, before + 1}
end
local seq = redis.call('INCR', s)
if seq >= unit then
  local all = redis.call('ZREVRANGE', z, 0, -1, 'WITHSCORES')
  for i = 1, #all, 2 do
    local rank = (i + 1) / 2
    redis.call('ZADD', z, (pointsOf(all[i + 1]) + offset) * unit + (unit - 1 - rank), all[i])
  end
  seq = #all / 2 + 1
  if seq >= unit then return {0, 0, 0, 0} end
  redis.call('SET', s, seq)
end
redis.call('ZADD', z, (points + offset) * unit + (unit - 1 - seq), ARGV[2])
redis.call('HSET', d, ARGV[2], ARGV[5])
redis.call('HSET', p, ARGV[2], ARGV[6])
local rank = redis.call('ZREVRANK', z, ARGV[2])
local was = 0
if before then was = before + 1 end
return {1, 1, rank + 1, was}
)lua"};
}  // namespace platform::lobby::redis
