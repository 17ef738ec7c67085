// Drives the shipped `ambrelle` program as a player would: starts it as a child process on the
// test's X display over a sample data root (made by samplegen in a temporary folder), finds its
// window, presses and releases keys through the X test extension, reads the window's pixels and
// ends the process by closing its window. One driver runs one program; use it from one thread.
// Kept free of Xlib's headers, whose macros clash with GoogleTest.
//
//   ProgramDriver program(ProgramDriver::testFolder());
//   ASSERT_TRUE(program.start()) << program.error();
//   ASSERT_TRUE(program.waitForWindow(60s)) << program.error();
//   program.tapKey("Return");                     // held long enough for a slow frame to see it
//   const ProgramPicture picture = program.picture();
//   program.holdKeyForFrames("z", 3);             // lockstep: the program waits between calls
//   program.runFreely();
//   EXPECT_EQ(program.stop(), 0);                 // the exit status; -1 when it had to be killed
#pragma once

#include <sys/types.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <utility>
#include <vector>

struct SaveRecord;

// The window's client area as shown, top row first.
struct ProgramPicture {
    struct Rgb {
        std::uint8_t r = 0, g = 0, b = 0;
    };
    int width = 0;
    int height = 0;
    std::vector<Rgb> pixels;

    Rgb at(int x, int y) const {
        return pixels[std::size_t(y) * std::size_t(width) + std::size_t(x)];
    }
};

// Whether each channel of c lies within tolerance of to's.
bool near(ProgramPicture::Rgb c, ProgramPicture::Rgb to, int tolerance);
// How many pixels of the box [x0, x1) x [y0, y1) lie near the colour; 0 when the picture is
// smaller than the box.
int countNear(const ProgramPicture& p, int x0, int x1, int y0, int y1, ProgramPicture::Rgb to,
              int tolerance);
// The title's cursor arrows on the menu row whose arrows are centred at y.
bool titleCursorOn(const ProgramPicture& p, int y);
// The save record as the game stores it, read with the game's own reader; false when the file is
// missing or holds no valid record.
bool readProgramSave(const std::filesystem::path& file, SaveRecord& record);
// Writes the record as the game stores it, making the file's folder: a save laid before the
// program starts (ProgramDriver::prepare, then startAgain).
bool writeProgramSave(const std::filesystem::path& file, const SaveRecord& record);

// One line of what the program reports of how far it has run (the driver starts it with
// AMBRELLE_STEP_REPORT=1): the game's fixed steps since its start, its game mode and the stage
// row it plays (0 outside a stage).
struct ProgramProgress {
    long step = -1;
    int mode = -1;
    int stage = -1;
    long modeChanges = 0;  // reports whose mode differed from the one before, since the start
};

class ProgramDriver {
public:
    // The program runs in folder (made when missing), which gets the data root fsroot/ and the
    // Steam stand-in's data folder. fsroot/ links the one sample root of sharedDataRoot.
    explicit ProgramDriver(std::filesystem::path folder);
    // Each name=value of `environment` is set in every start's environment besides the driver's
    // own (a value replaces the test's): a profile, a lobby directory, a trace file.
    using Environment = std::vector<std::pair<std::string, std::string>>;
    ProgramDriver(std::filesystem::path folder, Environment environment);
    ~ProgramDriver();  // ends a program still running (killed when it does not close)
    ProgramDriver(const ProgramDriver&) = delete;
    ProgramDriver& operator=(const ProgramDriver&) = delete;

    // A folder for the running test below AMBRELLE_TEST_TMP (else the system's temporary folder),
    // named after its suite and name.
    static std::filesystem::path testFolder();

    // Generates the data root, empties the saves and starts the program with the null audio
    // driver and an English locale. False with error() set on failure.
    bool start();
    // What start() does before it starts the program: generates the data root and empties the
    // saves, so that a test can lay a save there first and then startAgain(). False with error()
    // set on failure.
    bool prepare();
    // Starts the program again after stop(), over the same data root and saves (a player's next
    // start). False with error() set when it is still running or cannot start.
    bool startAgain();
    // Waits for the program's own mapped window (matched by process id). False when the limit
    // passes or the program ends first.
    bool waitForWindow(std::chrono::milliseconds limit);

    // Key names are X keysym names: "Return", "Left", "x". Keys go to the program's window.
    bool pressKey(const char* name);
    bool releaseKey(const char* name);
    // Holds a key for hold: the game polls key state once a frame, so a shorter tap can fall
    // between two frames.
    bool tapKey(const char* name, std::chrono::milliseconds hold = std::chrono::milliseconds(200));

    // Starts held (before start() or startAgain()): the program runs no frame before the first
    // stepFrames, so that every frame it runs is one the test granted.
    void setHeldAtStart(bool held) { heldAtStart_ = held; }
    // Lockstep keys, through the program's step gate with the grants: the key is down (up) from
    // the next frame the program runs, whatever the machine's pace. Names as for pressKey. The
    // program reads them as keys of its keyboard, without the window's focus.
    bool pressKeyAtNextFrame(const char* name);
    bool releaseKeyAtNextFrame(const char* name);
    // Lockstep play, through the program's step gate: the program runs exactly `frames` more
    // frames of one fixed step each, then waits for the next call. Answers the program's
    // fixed-step count since its start once those frames are shown; -1 with error() set when it
    // ends or gives no answer within limit (a guard against a hung program, far beyond any
    // machine's pace).
    long stepFrames(int frames, std::chrono::milliseconds limit = std::chrono::seconds(300));
    // As stepFrames for frames the test will not look at: none of them is drawn, the last
    // neither, so a picture before the next grant shows an older frame. Drawing is most of a
    // frame's cost.
    long stepUnseenFrames(int frames);
    // Holds the key over that many lockstep frames (pressKeyAtNextFrame) and releases it; answers
    // as stepFrames.
    long holdKeyForFrames(const char* name, int frames);
    // Holds the key over that many lockstep frames as the keyboard does (pressKey: an X key event
    // to the window, read through SDL's own events) and releases it the same way; answers as
    // stepFrames. The key is down in every granted frame and up from the next grant on.
    long holdWindowKeyForFrames(const char* name, int frames);
    // Lets the program run freely again after lockstep play.
    bool runFreely();
    // Tells the program through its step gate whether the test looks at its window: one that
    // reads only the program's reports says it does not, and the program then draws no frame,
    // each sleeping out its period instead. False when the gate is closed.
    bool watchWindow(bool watched);

    // The window's pixels now; empty when there is no window.
    ProgramPicture picture();
    // Writes a picture as a binary PPM file, for the report of a failed check.
    static bool writePicture(const ProgramPicture& picture, const std::filesystem::path& path);

    // Plays from the boot logo to the first bonus quest's stage as a new player does: skips the
    // logo and the opening movie, chooses Single Play, Bonus Quests, the first quest, the offered
    // character and the equipment as it is, then answers the guide (Return takes the first
    // choice) until `arrived` holds for a picture, which is left in `picture`. Each menu step
    // waits for its screen to show. False with error() naming the step that did not show within
    // limit in all.
    bool playToFirstQuest(std::chrono::milliseconds limit,
                          const std::function<bool(const ProgramPicture&)>& arrived,
                          ProgramPicture& picture);
    // The same road in lockstep (setHeldAtStart): every wait is a count of the program's frames,
    // `frames` of them in all.
    bool playToFirstQuestInSteps(long frames,
                                 const std::function<bool(const ProgramPicture&)>& arrived,
                                 ProgramPicture& picture);

    // Asks the window to close as a window manager would and waits up to limit for the process
    // to end. Answers its exit status, or -1 when it was killed or did not end by itself.
    int stop(std::chrono::milliseconds limit = std::chrono::seconds(60));
    // The sample root that every test run of the build shares, made by the first that needs it
    // (empty, with the error told, when it cannot be made). samplegen writes the same files each
    // time and the programs only read them, and the root costs some eight seconds of the
    // processor's time, which each suite would spend again. It lies in the build's test folder
    // (AMBRELLE_TEST_BUILD_TMP, else AMBRELLE_TEST_TMP, else `fallback`), named by the samplegen
    // build that wrote it; the roots of earlier builds are removed.
    static std::filesystem::path sharedDataRoot(const std::filesystem::path& fallback,
                                                std::string& error);
    // Ends the program at once, as a crash or a pulled plug would (SIGKILL), and reaps it.
    void kill();

    // Every report of the program started last, oldest first (empty before its first), and the
    // last one (step -1 before the first). Read from its log, which each start empties.
    std::vector<ProgramProgress> progressReports() const;
    ProgramProgress progress() const;

    bool running();
    pid_t pid() const { return pid_; }
    const std::filesystem::path& folder() const { return folder_; }
    const std::string& error() const { return error_; }

private:
    struct XState;
    struct Pace;

    bool playToFirstQuestAt(const Pace& pace,
                            const std::function<bool(const ProgramPicture&)>& arrived,
                            ProgramPicture& picture);

    bool makeDataRoot();
    bool launch();
    bool focus();
    void closeGate();
    bool sendToGate(const std::string& line);
    // Sends the grant and waits for its reply, as stepFrames.
    long grant(const std::string& command, std::chrono::milliseconds limit);

    std::filesystem::path folder_;
    Environment environment_;
    pid_t pid_ = -1;
    int exitStatus_ = -1;
    XState* x_ = nullptr;
    int gate_ = -1;  // the driver's end of the program's step gate
    bool heldAtStart_ = false;
    std::string gateReply_;                 // a reply's start, before its line ends
    mutable long logRead_ = 0;              // the log's bytes progress() has read
    mutable ProgramProgress lastProgress_;  // the last report among them
    std::string error_;
};
