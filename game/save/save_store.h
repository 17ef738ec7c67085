// Where the save record is kept: the cloud file "data.sav" of folder "vosk00", through the
// engine's cloud-save service (engine/core/cloud/cloud_save.h), which writes each file through
// a temporary file, flushed and renamed over the old one. On top of that the store keeps:
// - a backup: before the main file is replaced, the last record known good (read or written
//   by this store) is written to folder "vosk00_bak", so a save cut short leaves one of the two
//   whole; a load whose main file is missing or damaged falls back to the backup and says so;
// - damaged bytes: a main file that holds no valid record (another version, another size, a
//   broken header, a cut-off file) is copied as stored to a folder of its own
//   ("vosk00_k<seconds>_<n>") before anything may replace it.
// Main thread only: each call waits for the cloud-save thread while the main thread's task
// queue keeps running; the engine's shutdown waits for a running request.
//
//   LSaveStore store;
//   LLoadOutcome loaded = store.read(record);      // record untouched unless loaded.code == 0
//   int code = store.write(record);                // 0 saved; 2, 4, 5, 7 failed
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>

#include "game/save/save_record.h"

// Cloud names.
inline constexpr const char* kSaveFileName = "data.sav";
inline constexpr const char* kSaveFolder = "vosk00";
inline constexpr const char* kSaveBackupFolder = "vosk00_bak";
inline constexpr const char* kSaveKeptFolderPrefix = "vosk00_k";

// Result codes: 0 success, 2 no saved data, 4 unreadable or not a valid record, 5 no room in
// the cloud, 7 any other failure.
struct LLoadOutcome {
    int code = 7;
    bool fromBackup = false;   // the main file was missing or damaged; the backup was loaded
    bool keptDamaged = false;  // the main file's damaged bytes were copied aside
    std::string keptFolder;    // where, when keptDamaged
    int sanitized = 0;         // fields of the loaded record brought into range
};

class LSaveStore {
public:
    // clock: seconds used to name the folders of damaged copies (default: the system clock).
    explicit LSaveStore(std::function<std::uint64_t()> clock = {});

    // Writes the backup (when a good record is known), then the main file.
    int write(const SaveRecord& record);
    // Reads, validates and sanitises; `out` is replaced only on success.
    LLoadOutcome read(SaveRecord& out);

private:
    using Bytes = std::array<std::uint8_t, kSaveRecordBytes>;
    int readFolder(const char* folder, Bytes& bytes);
    int writeFolder(const std::string& folder, const Bytes& bytes);
    bool keepDamaged(std::string& folder);

    std::function<std::uint64_t()> clock_;
    Bytes lastGood_{};
    bool haveLastGood_ = false;
    int keptCount_ = 0;
};
