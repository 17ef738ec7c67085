/*
 * Runs one leaderboard client through find, upload and download, each started by a call and
 * finished by a platform callback. Starting an operation stores its call id; the matching callback
 * clears the id, keeps the answer and raises a done flag for the caller to poll. A successful find
 * must come first, because upload and download need the board handle it stores. The free functions
 * at the end reach the client through shared process state and give fixed answers while none is
 * started. Failures go to the error listener, if one is set.
 */
#include "game/online/lobby/steam_leaderboards.h"

#include "engine/core/text/text_encoding.h"
#include "platform/steam_api.h"
#include "platform/steam_callbacks.h"
#include "platform/steam_friends.h"
#include "platform/steam_leaderboards.h"

#include <algorithm>
#include <mutex>
#include <new>
#include <span>

namespace steam_leaderboard {
namespace {
namespace steam = platform::steam;

// The detail room offered per row must stay within the platform's limit, so raising kMaxDetails
// past it stops the build.
static_assert(kMaxDetails <= static_cast<int>(steam::kLeaderboardDetailsMax));

// One leaderboard: its handle, the last download's rows and the pending calls.
class CSteamLeaderboards {
public:
    CSteamLeaderboards();
    ~CSteamLeaderboards();
    CSteamLeaderboards(const CSteamLeaderboards&) = delete;
    CSteamLeaderboards& operator=(const CSteamLeaderboards&) = delete;

    bool find(const char* name);
    bool upload(std::int32_t score, std::int32_t detail);
    bool download(int kind, int start, int end);

    // 0 until a find succeeds; upload() and download() refuse while it is 0.
    std::uint64_t handle = 0;
    IRankingErrorReciever* errorListener = nullptr;
    std::int32_t downloadedCount = 0;
    bool downloadDone = false;
    bool uploadDone = false;
    bool findDone = true;
    bool findFailed = false;
    std::array<steam::LeaderboardEntry, kMaxRows> rows{};
    std::array<std::array<std::int32_t, kMaxDetails>, kMaxRows> details{};
    std::int32_t detailsMax = 0;

private:
    void report(std::int32_t code) const {
        if (errorListener) errorListener->onRankingError(code);
    }
    void onFound(const steam::LeaderboardFindResult& result);
    void onUploaded(const steam::LeaderboardScoreUploaded& result);
    void onDownloaded(const steam::LeaderboardScoresDownloaded& result);

    // Ids of the calls still awaiting an answer, 0 for none. A newer call overwrites the id, so
    // the answer to the older one no longer matches and is ignored.
    steam::CallId findCall_ = 0;
    steam::CallId uploadCall_ = 0;
    steam::CallId downloadCall_ = 0;
    std::array<steam::CallbackHandle, 3> callbacks_{};
};

CSteamLeaderboards::CSteamLeaderboards() {
    // The callbacks hold this object's address, which is why it cannot be copied and why the
    // destructor unregisters them.
    callbacks_ = {
        steam::registerCallback<steam::LeaderboardFindResult>(
            [this](const steam::LeaderboardFindResult& r) { onFound(r); }),
        steam::registerCallback<steam::LeaderboardScoreUploaded>(
            [this](const steam::LeaderboardScoreUploaded& r) { onUploaded(r); }),
        steam::registerCallback<steam::LeaderboardScoresDownloaded>(
            [this](const steam::LeaderboardScoresDownloaded& r) { onDownloaded(r); }),
    };
}

CSteamLeaderboards::~CSteamLeaderboards() {
    for (steam::CallbackHandle callback : callbacks_) steam::unregisterCallback(callback);
}

// Answers true even when the call could not start; that failure shows in findFailed and at the
// listener.
bool CSteamLeaderboards::find(const char* name) {
    steam::Leaderboards* boards = steam::leaderboards();
    findFailed = false;
    // Dropping the old handle makes getLeaderboardState() answer 0 while the new find runs.
    handle = 0;
    findCall_ = boards && name ? boards->findLeaderboard(name) : 0;
    if (findCall_ == 0) {  // the call could not start: as a failed find
        findFailed = true;
        report(kErrorFind);
        return true;
    }
    findDone = false;
    return true;
}

void CSteamLeaderboards::onFound(const steam::LeaderboardFindResult& result) {
    if (findCall_ == 0 || result.call != findCall_) return;
    findCall_ = 0;
    if (result.ioFailure || result.board == 0) {
        report(kErrorFind);
        findFailed = true;
    } else {
        handle = result.board;
    }
    findDone = true;
}

// True means the upload was attempted, not that it succeeded: when no call id comes back, the
// error is reported and uploadDone is set at once, so a poller does not wait for an answer that
// never comes.
bool CSteamLeaderboards::upload(std::int32_t score, std::int32_t detail) {
    steam::Leaderboards* boards = steam::leaderboards();
    if (handle == 0 || !boards) return false;
    const std::int32_t one[] = {detail};
    uploadCall_ = boards->uploadScore(handle, steam::UploadMethod::ForceUpdate, score, one);
    uploadDone = uploadCall_ == 0;
    if (uploadDone) report(kErrorUpload);
    return true;
}

void CSteamLeaderboards::onUploaded(const steam::LeaderboardScoreUploaded& result) {
    if (uploadCall_ == 0 || result.call != uploadCall_) return;
    uploadCall_ = 0;
    if (!result.success || result.ioFailure) report(kErrorUpload);
    uploadDone = true;
}

bool CSteamLeaderboards::download(int kind, int start, int end) {
    steam::Leaderboards* boards = steam::leaderboards();
    if (handle == 0 || !boards || kind < kGlobal || kind > kFriends) return false;
    // Subtracted in 64 bits, because end - start can exceed the int range: 2147483647 - (-1) would
    // overflow.
    const std::int64_t length = std::int64_t{end} - start;
    if (length < 1) return false;
    // The detail room per row follows the range: 1 to 10 gives 9, 0 to 1 gives 1, and 1 to 101
    // gives 100, cut to 64.
    detailsMax = static_cast<std::int32_t>(std::min<std::int64_t>(length, kMaxDetails));
    details = {};
    downloadCall_ =
        boards->downloadEntries(handle, static_cast<steam::EntriesRequest>(kind), start, end);
    downloadDone = downloadCall_ == 0;
    if (downloadDone) {
        downloadedCount = 0;
        report(kErrorDownload);
    }
    return true;
}

void CSteamLeaderboards::onDownloaded(const steam::LeaderboardScoresDownloaded& result) {
    if (downloadCall_ == 0 || result.call != downloadCall_) return;
    downloadCall_ = 0;
    downloadedCount = 0;
    steam::Leaderboards* boards = steam::leaderboards();
    if (result.ioFailure || !boards) {
        report(kErrorDownload);
    } else {
        // The answer's count may not exceed the row storage: 150 entries are cut to 100, a
        // negative count to 0.
        const int count = std::clamp(result.entryCount, 0, kMaxRows);
        for (int row = 0; row < count; ++row) {
            auto& values = details[static_cast<std::size_t>(row)];
            std::span<std::int32_t> room(values.data(), static_cast<std::size_t>(detailsMax));
            if (!boards->getDownloadedEntry(result.entries, row,
                                            rows[static_cast<std::size_t>(row)], room)) {
                break;
            }
            // Counted row by row, so when reading row 3 fails, rows 0 to 2 stay readable and the
            // count is 3.
            downloadedCount = row + 1;
        }
    }
    downloadDone = true;
}

// Process-wide state; `lock` guards the start only, the rest is the main thread's.
struct Leaderboards {
    std::mutex lock;
    bool started = false;
    bool startInProgress = false;
    std::array<CSteamLeaderboards*, kLeaderboardNameTable.size()> table{};
    CSteamLeaderboards* current = nullptr;
};

Leaderboards& leaderboards() {
    static Leaderboards state;
    return state;
}

CSteamLeaderboards* current() {
    return leaderboards().started ? leaderboards().current : nullptr;
}

// The entry getters go through this check, so rows left in the array from an earlier, longer
// download are not returned.
const steam::LeaderboardEntry* downloadedRow(int row) {
    CSteamLeaderboards* client = current();
    if (!client || row < 0 || row >= client->downloadedCount) return nullptr;
    return &client->rows[static_cast<std::size_t>(row)];
}
}  // namespace

bool startLeaderboards(const char* name) {
    Leaderboards& state = leaderboards();
    std::lock_guard guard(state.lock);
    if (state.started) return true;
    // Checked before anything is created, so a refused start leaves the state unchanged and can be
    // tried again.
    if (!steam::user() || !steam::utils() || !steam::leaderboards()) return false;
    auto* client = new (std::nothrow) CSteamLeaderboards;
    if (!client) return false;
    state.started = true;
    state.table[0] = client;
    state.current = client;
    // The result is not passed on: the client counts as started even when the find fails at once.
    // No listener is set yet at this point, so such a failure shows only in getLeaderboardState()
    // as -1.
    client->find(name);
    return true;
}

// Deleting a client unregisters its callbacks, so answers still under way no longer reach it. The
// error listener goes with the client and must be set again after the next start.
void stopLeaderboards() {
    Leaderboards& state = leaderboards();
    std::lock_guard guard(state.lock);
    for (CSteamLeaderboards*& client : state.table) {
        delete client;
        client = nullptr;
    }
    state.current = nullptr;
    state.started = false;
    state.startInProgress = false;
}

void setRankingErrorListener(IRankingErrorReciever* listener) {
    Leaderboards& state = leaderboards();
    if (state.started && state.table[0]) state.table[0]->errorListener = listener;
}

void selectLeaderboard(int row) {
    Leaderboards& state = leaderboards();
    if (state.startInProgress || row < 0 || row >= static_cast<int>(state.table.size())) return;
    state.current = state.table[static_cast<std::size_t>(row)];
}

void setLeaderboardStartFlag() {
    leaderboards().startInProgress = true;
}

void clearLeaderboardStartFlag() {
    leaderboards().startInProgress = false;
}

bool isLeaderboardStartInProgress() {
    return leaderboards().startInProgress;
}

int getLeaderboardState() {
    CSteamLeaderboards* client = current();
    // A failed find also leaves the handle 0, so the failure is tested before the handle.
    if (!client || client->findFailed) return -1;
    return client->handle != 0 ? 1 : 0;
}

bool findLeaderboardAgain(int row) {
    CSteamLeaderboards* client = current();
    if (!client || row < 0 || row >= static_cast<int>(kLeaderboardNameTable.size()) ||
        !client->findDone) {
        return false;
    }
    return client->find(kLeaderboardNameTable[static_cast<std::size_t>(row)]);
}

bool isFindDone() {
    CSteamLeaderboards* client = current();
    // Without a client there is nothing to wait for, so a polling caller does not hang.
    return !client || client->findDone;
}

bool isDownloadDone() {
    CSteamLeaderboards* client = current();
    return !client || client->downloadDone;
}

bool isUploadDone() {
    CSteamLeaderboards* client = current();
    return !client || client->uploadDone;
}

bool uploadScore(std::int32_t score, const std::int32_t* detail) {
    CSteamLeaderboards* client = current();
    return client && client->upload(score, detail ? *detail : 0);
}

bool downloadEntries(int kind, int start, int end) {
    CSteamLeaderboards* client = current();
    return client && client->download(kind, start, end);
}

bool downloadAroundUser() {
    // The range 0 to 1 has length 1, the shortest download() accepts, and so makes room for one
    // detail value per row.
    return current() && downloadEntries(kAroundUser, 0, 1);
}

std::int32_t getLeaderboardEntryCount() {
    CSteamLeaderboards* client = current();
    steam::Leaderboards* boards = steam::leaderboards();
    return client && boards ? boards->entryCount(client->handle) : 0;
}

std::int32_t getDownloadedCount() {
    CSteamLeaderboards* client = current();
    return client ? client->downloadedCount : 0;
}

std::int32_t getEntryRank(int row) {
    const steam::LeaderboardEntry* entry = downloadedRow(row);
    return entry ? entry->globalRank : 0;
}

std::int32_t getEntryScore(int row) {
    const steam::LeaderboardEntry* entry = downloadedRow(row);
    return entry ? entry->score : 0;
}

std::int32_t getEntryDetail(int row) {
    const steam::LeaderboardEntry* entry = downloadedRow(row);
    // A row may have been stored without details; current() cannot be null here because
    // downloadedRow() already found a row.
    if (!entry || entry->detailCount < 1 || current()->detailsMax < 1) return 0;
    return current()->details[static_cast<std::size_t>(row)][0];
}

std::u16string getEntryName(int row) {
    const steam::LeaderboardEntry* entry = downloadedRow(row);
    steam::Friends* friends = steam::friends();
    if (!entry || !friends) return {};
    return utf8ToWide(friends->getFriendPersonaName(entry->userId));
}

int findOwnRow() {
    CSteamLeaderboards* client = current();
    steam::User* user = steam::user();
    if (!client || !user) return -1;
    const std::uint64_t own = user->steamId();
    for (int row = 0; row < client->downloadedCount; ++row) {
        if (client->rows[static_cast<std::size_t>(row)].userId == own) return row;
    }
    return -1;
}
}  // namespace steam_leaderboard
