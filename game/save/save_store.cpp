#include "game/save/save_store.h"

#include <algorithm>
#include <ctime>
#include <vector>

#include "engine/core/cloud/cloud_save.h"
#include "game/save/save_record_codec.h"
#include "game/save/save_sanitizer.h"

namespace cloud = savedata_steam;

namespace {
constexpr int kNoSavedData = 2;
constexpr int kUnreadable = 4;
// The largest damaged file that is copied aside, in bytes.
constexpr std::uint32_t kSalvageBytes = 64 * 1024;

std::uint64_t systemSeconds() {
    return std::uint64_t(std::time(nullptr));
}
}  // namespace

LSaveStore::LSaveStore(std::function<std::uint64_t()> clock)
    : clock_(clock ? std::move(clock) : systemSeconds) {}

int LSaveStore::readFolder(const char* folder, Bytes& bytes) {
    bytes.fill(0);
    cloud::SaveFileEntry entry{kSaveFileName, bytes.data(), kSaveRecordBytes, 0};
    cloud::steamSaveRead({&entry, 1}, folder);
    // A refused request answers the running one's result; every caller waits, so none runs.
    int code = cloud::waitSteamSaveResult();
    if (code != 0) return code;
    return isValidSaveRecord(bytes) ? 0 : kUnreadable;
}

int LSaveStore::writeFolder(const std::string& folder, const Bytes& bytes) {
    cloud::SaveFileEntry entry{kSaveFileName, const_cast<std::uint8_t*>(bytes.data()),
                               kSaveRecordBytes, 0};
    if (!cloud::steamSaveWrite({&entry, 1}, folder)) {
        cloud::waitSteamSaveResult();
        return 7;
    }
    return cloud::waitSteamSaveResult();
}

bool LSaveStore::keepDamaged(std::string& folder) {
    // Read again, accepting any stored size up to the salvage buffer's.
    std::vector<std::uint8_t> salvage(kSalvageBytes);
    std::uint32_t got = 0;
    cloud::SaveFileEntry entry{kSaveFileName, salvage.data(), kSalvageBytes,
                               cloud::kReadSmallerFileBit, &got};
    cloud::steamSaveRead({&entry, 1}, kSaveFolder);
    if (cloud::waitSteamSaveResult() != 0 || got == 0) return false;
    folder = kSaveKeptFolderPrefix + std::to_string(clock_()) + "_" + std::to_string(keptCount_++);
    cloud::SaveFileEntry copy{kSaveFileName, salvage.data(), std::min(got, kSalvageBytes), 0};
    if (!cloud::steamSaveWrite({&copy, 1}, folder)) {
        cloud::waitSteamSaveResult();
        return false;
    }
    return cloud::waitSteamSaveResult() == 0;
}

int LSaveStore::write(const SaveRecord& record) {
    Bytes bytes{};
    encodeSaveRecord(record, bytes);
    // The backup first: while the main file is being replaced, the backup holds the last good
    // record whole.
    if (haveLastGood_ && lastGood_ != bytes) {
        int code = writeFolder(kSaveBackupFolder, lastGood_);
        if (code != 0) return code;
    }
    int code = writeFolder(kSaveFolder, bytes);
    if (code != 0) return code;
    lastGood_ = bytes;
    haveLastGood_ = true;
    return 0;
}

LLoadOutcome LSaveStore::read(SaveRecord& out) {
    LLoadOutcome outcome;
    Bytes bytes{};
    outcome.code = readFolder(kSaveFolder, bytes);
    if (outcome.code != 0 && outcome.code != kNoSavedData) {
        // Whatever of the main file can be read is copied aside before anything replaces it.
        outcome.keptDamaged = keepDamaged(outcome.keptFolder);
    }
    if (outcome.code != 0) {
        Bytes backup{};
        if (readFolder(kSaveBackupFolder, backup) != 0) return outcome;
        bytes = backup;
        outcome.code = 0;
        outcome.fromBackup = true;
    }
    SaveRecord loaded;
    decodeSaveRecord(bytes, loaded);
    outcome.sanitized = sanitizeSaveRecord(loaded);
    out = loaded;
    lastGood_ = bytes;
    haveLastGood_ = true;
    return outcome;
}
