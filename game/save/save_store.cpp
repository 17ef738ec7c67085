#include "game/save/save_store.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <ctime>

#include "engine/core/cloud/cloud_save.h"
#include "engine/core/cloud/stored_file.h"
#include "game/save/save_record_codec.h"
#include "game/save/save_sanitizer.h"

namespace cloud = savedata_steam;

namespace save_store {
constexpr int kNoSavedData = 2;
constexpr int kNoValidRecord = 4;
constexpr int kOtherFailure = 7;
// Names tried for one kept copy before giving up.
constexpr int kKeptNameTries = 1000;

std::uint64_t systemSeconds() {
    return std::uint64_t(std::time(nullptr));
}

// The main file through the service's own checks; its result is only reported.
int serviceLoadResult() {
    std::array<std::uint8_t, kSaveRecordBytes> bytes{};
    cloud::SaveFileEntry entry{kSaveFileName, bytes.data(), kSaveRecordBytes, 0};
    cloud::steamSaveRead({&entry, 1}, kSaveFolder);
    // A refused request answers the running one's result; every caller waits, so none runs.
    return cloud::waitSteamSaveResult();
}
}  // namespace save_store

LSaveStore::LSaveStore(std::function<std::uint64_t()> clock)
    : clock_(clock ? std::move(clock) : save_store::systemSeconds) {}

int LSaveStore::writeFolder(Folder& folder, const Bytes& bytes) {
    // While the write runs the folder may hold the old file, the new one or none.
    folder.held = Held::Nothing;
    cloud::SaveFileEntry entry{kSaveFileName, const_cast<std::uint8_t*>(bytes.data()),
                               kSaveRecordBytes, 0};
    if (!cloud::steamSaveWrite({&entry, 1}, folder.name)) {
        cloud::waitSteamSaveResult();
        return save_store::kOtherFailure;
    }
    return cloud::waitSteamSaveResult();
}

bool LSaveStore::keepDamaged(const std::vector<std::uint8_t>& bytes, std::string& folder) {
    if (bytes.empty()) return true;  // an empty file holds nothing to lose
    std::string stem = kSaveKeptFolderPrefix + std::to_string(clock_()) + "_";
    for (int n = 0; n < save_store::kKeptNameTries; ++n) {
        std::string name = stem + std::to_string(n);
        if (cloud::storedFolderInUse(name, kSaveFileName)) continue;
        cloud::SaveFileEntry copy{kSaveFileName, const_cast<std::uint8_t*>(bytes.data()),
                                  std::uint32_t(bytes.size()), 0};
        if (!cloud::steamSaveWrite({&copy, 1}, name)) {
            cloud::waitSteamSaveResult();
            return false;
        }
        if (cloud::waitSteamSaveResult() != 0) return false;
        folder = std::move(name);
        return true;
    }
    return false;
}

bool LSaveStore::examine(Folder& folder, Bytes& record, bool& valid, LLoadOutcome& outcome) {
    valid = false;
    std::vector<std::uint8_t> stored;
    cloud::StoredFileRead read = cloud::readStoredFile(folder.name, kSaveFileName, stored);
    folder.held = Held::Nothing;
    if (read == cloud::StoredFileRead::Missing) return false;
    if (read == cloud::StoredFileRead::Failed) {
        std::fprintf(stderr, "The save file of %s could not be read; it is left as it is.\n",
                     folder.name);
        folder.held = Held::Unreadable;
        return true;
    }
    if (stored.size() >= kSaveRecordBytes) {
        std::memcpy(record.data(), stored.data(), kSaveRecordBytes);
        valid = isValidSaveRecord(record);
    }
    if (valid && stored.size() == kSaveRecordBytes) return true;
    // Not exactly a record: its bytes go aside before anything may replace them.
    std::string kept;
    if (!keepDamaged(stored, kept)) {
        folder.held = Held::Unreadable;
        return true;
    }
    if (!kept.empty()) {
        outcome.keptDamaged = true;
        if (outcome.keptFolder.empty()) outcome.keptFolder = kept;
        outcome.keptFolders.push_back(kept);
    }
    return true;
}

void LSaveStore::examineAll(LLoadOutcome& outcome) {
    Bytes mainBytes{}, backupBytes{};
    bool mainValid = false, backupValid = false;
    bool mainExists = examine(main_, mainBytes, mainValid, outcome);
    bool backupExists = examine(backup_, backupBytes, backupValid, outcome);
    haveLastGood_ = mainValid || backupValid;
    outcome.fromBackup = !mainValid && backupValid;
    if (haveLastGood_) lastGood_ = mainValid ? mainBytes : backupBytes;
    if (mainValid) main_.held = Held::LastGood;
    if (backupValid && backupBytes == lastGood_) backup_.held = Held::LastGood;
    if (haveLastGood_) {
        outcome.code = 0;
    } else if (main_.held == Held::Unreadable || backup_.held == Held::Unreadable) {
        outcome.code = save_store::kOtherFailure;
    } else {
        outcome.code =
            mainExists || backupExists ? save_store::kNoValidRecord : save_store::kNoSavedData;
    }
}

int LSaveStore::write(const SaveRecord& record) {
    Bytes bytes{};
    encodeSaveRecord(record, bytes);
    // A store that has not looked yet, or could not read a file, looks (again) first: nothing
    // it has not seen is replaced.
    if (main_.held == Held::Unknown || backup_.held == Held::Unknown ||
        main_.held == Held::Unreadable || backup_.held == Held::Unreadable) {
        LLoadOutcome seen;
        examineAll(seen);
    }
    if (main_.held == Held::Unreadable || backup_.held == Held::Unreadable) {
        return save_store::kOtherFailure;
    }
    // The backup takes the last good record while the main file still holds it; when only the
    // backup holds it, the main file is written first and the backup follows at the next save.
    if (main_.held == Held::LastGood && backup_.held != Held::LastGood) {
        int code = writeFolder(backup_, lastGood_);
        if (code != 0) return code;
        backup_.held = Held::LastGood;
    }
    int code = writeFolder(main_, bytes);
    if (code != 0) return code;
    if (!haveLastGood_ || bytes != lastGood_) {
        if (backup_.held == Held::LastGood) backup_.held = Held::Nothing;
    }
    lastGood_ = bytes;
    haveLastGood_ = true;
    main_.held = Held::LastGood;
    return 0;
}

LLoadOutcome LSaveStore::read(SaveRecord& out) {
    LLoadOutcome outcome;
    int serviceCode = save_store::serviceLoadResult();
    examineAll(outcome);
    if (outcome.code != 0) return outcome;
    if (serviceCode != 0 && !outcome.fromBackup) {
        std::fprintf(stderr,
                     "The save folder reported result %d, but its data.sav holds a whole record: "
                     "loaded.\n",
                     serviceCode);
    }
    if (outcome.fromBackup) {
        std::fputs("The save file holds no valid record: its backup was loaded.\n", stderr);
    }
    SaveRecord loaded;
    decodeSaveRecord(lastGood_, loaded);
    outcome.sanitized = sanitizeSaveRecord(loaded);
    out = loaded;
    return outcome;
}
