// Where the save record is kept: the cloud file "data.sav" of folder "vosk00", through the
// engine's cloud-save service (engine/core/cloud/cloud_save.h), which writes each file through
// a temporary file, flushed and renamed over the old one. On top of that the store keeps:
// - a backup in folder "vosk00_bak". Saves are ordered so that at every instant one folder holds
//   the last good record whole: the backup is refreshed first while the main file holds it, and
//   the main file is written first when the backup is the only good copy (after a load from it).
// - the files themselves: a load reads each folder's "data.sav" as it lies (any length, whatever
//   the folder's directory file says, since an interrupted save leaves it marked over a whole
//   file) and takes the first that holds a valid record header, main first.
// - damaged bytes: a "data.sav" that holds no exact record (another version, another size, a
//   broken header, a cut or grown file) is copied as it lies to a folder of its own
//   ("vosk00_k<seconds>_<n>", a name not in use yet) before anything may replace it.
// - unread files: a file that could not be read (a device or permission error) is never
//   replaced; saves fail with 7 until a read of it succeeds.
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
#include <vector>

#include "game/save/save_record.h"

// Cloud names.
inline constexpr const char* kSaveFileName = "data.sav";
inline constexpr const char* kSaveFolder = "vosk00";
inline constexpr const char* kSaveBackupFolder = "vosk00_bak";
inline constexpr const char* kSaveKeptFolderPrefix = "vosk00_k";

// Result codes: 0 loaded; 2 no "data.sav" exists; 4 the files hold no valid record (each was
// copied aside); 7 a file could not be read or kept aside, so nothing may replace it.
struct LLoadOutcome {
    int code = 7;
    bool fromBackup = false;   // the main file was missing or damaged; the backup was loaded
    bool keptDamaged = false;  // damaged bytes were copied aside
    std::string keptFolder;    // the first folder they went to, when keptDamaged
    std::vector<std::string> keptFolders;  // every folder they went to
    int sanitized = 0;                     // fields of the loaded record brought into range
};

class LSaveStore {
public:
    // clock: seconds used to name the folders of damaged copies (default: the system clock).
    explicit LSaveStore(std::function<std::uint64_t()> clock = {});

    // Writes whichever folder does not hold the only good copy first, then the other.
    int write(const SaveRecord& record);
    // Reads, validates and sanitises; `out` is replaced only on success.
    LLoadOutcome read(SaveRecord& out);

private:
    using Bytes = std::array<std::uint8_t, kSaveRecordBytes>;
    // What a folder's "data.sav" holds as far as this store knows.
    enum class Held {
        Unknown,     // not looked at yet
        Nothing,     // no file, a record older than the last good one, or bytes kept aside
        LastGood,    // the last good record
        Unreadable,  // a file that could not be read or kept aside: never replaced
    };
    struct Folder {
        const char* name;
        Held held = Held::Unknown;
    };
    // Reads a folder's file as it lies, keeps damaged bytes aside; `record` receives a valid
    // record's bytes. Answers whether a file existed.
    bool examine(Folder& folder, Bytes& record, bool& valid, LLoadOutcome& outcome);
    void examineAll(LLoadOutcome& outcome);
    int writeFolder(Folder& folder, const Bytes& bytes);
    bool keepDamaged(const std::vector<std::uint8_t>& bytes, std::string& folder);

    std::function<std::uint64_t()> clock_;
    Bytes lastGood_{};
    bool haveLastGood_ = false;
    Folder main_{kSaveFolder};
    Folder backup_{kSaveBackupFolder};
};
