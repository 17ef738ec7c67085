// The online game probe of the multi-process tests: the whole program (its entry, services,
// application modes and netplay wiring) in a process of its own, over the sample data root in
// FOLDER/fsroot, on the test's X display. Before each frame it reads lines from standard input
// and drives online play as the online modes would, through the netplay helpers' mailbox and mode
// requests, and answers on standard output. Its pad (input port 0) is played by a script: walk to
// the nearest living enemy and strike it. The program's environment settings apply as usual
// (AMBRELLE_LOBBY, AMBRELLE_PROFILE, AMBRELLE_NET_TRACE, AMBRELLE_NET_FAULTS).
//
//   quest_peer FOLDER                   prints "started" once the program's start-up is done
//
// Each command runs every frame until it answers, beside the commands given before it.
//
//   host STAGE TYPE SIZE     a room of SIZE players for the stage and play type: "room" once in it
//   join TYPE SIZE           searches (again while none is found) and joins the first room: "room"
//                            (both choose once the title shows, as a player does, so a command
//                            read during the start-up outlives its new save data; "failed choice"
//                            when the play state lost the choice before the entry began)
//   title                    once the title has shown for ten frames: "title"
//   members N                once the room lists N members: "members N"
//   start                    request 4 (the host's start)
//   play                     plays the game to its end: the game set-up mode (23) at status 13,
//                            request 15 at status 17 and 23 at status 20 when no mode posted them;
//                            "over STATUSES" once back at the service menu after the game, or
//                            "failed STATUSES error E exited active|ended" once the mailbox
//                            showed status 30 and the network exit mode (20) ran and ended
//   again                    the next entry on the session as the network entry would start it:
//                            "service STATUSES" (those seen since) once at the service menu
//   entry                    the network entry mode (19) itself, as the player enters it again
//                            from the menu where the last game's way out settled, with the
//                            play state that game left (a host creates, a guest searches), its
//                            dialogs confirmed with A as they open: "message TEXT" with the
//                            words the message dialog of the network exit mode (20) lays out on
//                            the screen once online play ended there, "no message" when the
//                            exit went on without one, or "room" / "rooms" when the room or the
//                            room list came
//   party                    "party N O:C:K:T ..." the party's entries (order, character, colour,
//                            team) by order
//   wait STATUS              once the mailbox shows the status: "status STATUS"
//   stepping                 once the lock-step game has stepped since the command came:
//                            "stepping"; "stepping ended" once no lock-step game runs
//   calm                     once the lock-step game has stepped 60 times since the command came
//                            with the busy indicator hidden: "calm"; "calm ended" as above
//   fighting                 once the versus fight is on (the stage's versus timer runs):
//                            "fighting"
//   forge                    as a hostile member: sends every forgery of the hostile peer's table
//                            that a room member can send (support/hostile_messages.h) to each
//                            other member of the room, through the program's own peer session:
//                            "forged N to M from ID" (N messages to each of M members, ID its own)
//   versus                   once the network exit mode ran after the last play:
//                            "versus O P slot S order T,T,.. modes M,M,.." the last versus game's
//                            outcome and place (the play state's; -1 -1 when the last play
//                            recorded none), the local player's slot, the teams in the order the
//                            stage ranked them, and the game modes run since the last play began
//   quit                     asks the program to quit
#include "app/program_entry.h"
#include "engine/core/app/app_base.h"
#include "engine/core/input/input.h"
#include "engine/core/input/input_manager.h"
#include "engine/core/input/key_bits.h"
#include "engine/core/text/text_encoding.h"
#include "engine/graphics/font.h"
#include "engine/graphics/font_text.h"
#include "game/actions/action_numbers.h"
#include "game/app/game_app.h"
#include "game/app/game_mode_table.h"
#include "game/app/play_type.h"
#include "game/netplay/netplay.h"
#include "game/objects/character.h"
#include "game/objects/object_handle.h"
#include "game/online/peer/net_session.h"
#include "game/online/scenes/net_scene_status.h"
#include "game/online/scenes/online_play.h"
#include "game/online/session/net_play_session_data.h"
#include "game/online/session/net_scene_mailbox.h"
#include "game/save/game_data.h"
#include "game/stage/stage_field.h"
#include "game/stage/stage_groups.h"
#include "game/stage/stage_state.h"
#include "game/stage/versus_ranking.h"
#include "game/ui/vosk_dialog.h"
#include "support/hostile_messages.h"

#include <unistd.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cmath>
#include <cstdio>
#include <deque>
#include <functional>
#include <iostream>
#include <mutex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace quest_peer {
constexpr std::int32_t kNoVersusRecord = -1;  // the versus outcome and place of no record

void say(const std::string& text) {
    std::fprintf(stderr, "quest_peer: > %s\n", text.c_str());
    std::printf("%s\n", text.c_str());
    std::fflush(stdout);
}

// The script's keys for port 0, read on whichever thread captures the port's samples.
std::atomic<std::uint32_t> gPadKeys{0};
void playScriptedPad(InputFrame& frame) {
    frame.keys = KeyBits(gPadKeys.load());
}

// Standard input, read on a thread of its own so that the frames never wait for it.
struct Lines {
    std::mutex mutex;
    std::deque<std::string> lines;
};

class Driver final : public RFrameGate {
public:
    Driver(GameApp& app, LNetplay& netplay) : app_(app), netplay_(netplay) {
        auto lines = lines_;
        std::thread([lines] {
            std::string line;
            while (std::getline(std::cin, line)) {
                std::lock_guard lock(lines->mutex);
                lines->lines.push_back(line);
            }
        }).detach();
    }

    bool admitFrame(bool& lockstep) override {
        lockstep = false;
        turn();
        return true;
    }
    void frameShown(std::uint32_t) override {}
    // The test reads the probe's answers and traces, never its window: no frame is drawn.
    bool looksAtWindow() const override { return false; }

private:
    using Step = std::function<bool()>;

    LNetplay& netplay() const { return netplay_; }
    LGameData& data() const { return app_.services().save->gameData(); }
    NetSceneMailbox* mailbox() const { return netplay().mailbox(); }
    std::int32_t status() const { return netplay().sceneStatus(); }
    std::int32_t errorKind() const {
        NetPlaySessionData* record = netplay().session();
        return record ? record->status().errorKind.load() : 0;
    }

    void turn() {
        const std::int32_t now = status();
        if (statuses_.empty() || statuses_.back() != now) {
            statuses_.push_back(now);
            std::fprintf(stderr, "quest_peer: status %d mode %d error %d request %d\n", now,
                         app_.currentModeId(), errorKind(), mailbox() ? mailbox()->request() : -1);
        }
        if (app_.currentModeId() != mode_) {
            mode_ = app_.currentModeId();
            modes_.push_back(mode_);
            std::fprintf(stderr, "quest_peer: mode %d status %d\n", mode_, now);
        }
        {
            std::lock_guard lock(lines_->mutex);
            for (; !lines_->lines.empty(); lines_->lines.pop_front()) {
                if (Step step = parse(lines_->lines.front())) steps_.push_back(std::move(step));
            }
        }
        // Every pending command runs each turn, so a wait can run beside a game's play.
        std::erase_if(steps_, [](Step& step) { return step(); });
        steerPad();
        if (stageState().mode && isVersusPlay(data().play.playType)) ranking_ = versusRanking();
        if (!stageState().mode && turns_ % 600 == 0)
            std::fprintf(stderr, "quest_peer: turn %llu status %d mode %d request %d\n",
                         static_cast<unsigned long long>(turns_), now, mode_,
                         mailbox() ? mailbox()->request() : -1);
        if (stageState().mode) {
            const LStageRuleState& r = stageState().rules;
            const std::array<int, 6> now{r.stageState,        r.areaIndex,        r.players,
                                         r.playerTeamPlayers, r.otherTeamPlayers, r.enemies};
            if (now != logged_ || turns_ % 1200 == 0) logStage();
            logged_ = now;
        }
    }

    // Where the stage stands, for the log: its rule counters and every fighter on it.
    void logStage() const {
        const LStageRuleState& r = stageState().rules;
        std::fprintf(stderr,
                     "quest_peer: turn %llu stage state %d area %d step %d players %d/%d/%d "
                     "enemies %d bodies %d\n",
                     static_cast<unsigned long long>(turns_), r.stageState, r.areaIndex, r.ruleStep,
                     r.players, r.playerTeamPlayers, r.otherTeamPlayers, r.enemies, r.bodies);
        for (const LStageGroup group : {LStageGroup::Players, LStageGroup::Enemies}) {
            for (ObjectHandle h : stageGroups().collect(group)) {
                const LCharacter* c = asCharacter(lookupObject(h));
                if (!c) continue;
                std::fprintf(stderr,
                             "quest_peer:   type %d team %d/%d slot %d controller %d hp %d x %.2f "
                             "z %.2f action %d target %u\n",
                             c->typeId, c->team, c->currentTeam, c->playerSlot, c->controller,
                             int(c->hp), c->position.x, c->position.z, c->actionNumber,
                             unsigned(c->ai.aiTarget));
            }
        }
    }

    // The statuses seen, from the one at index from on.
    std::string seen(std::size_t from = 0) const {
        std::string out;
        for (std::size_t i = from; i < statuses_.size(); ++i)
            out += std::to_string(statuses_[i]) + ",";
        if (!out.empty()) out.pop_back();
        return out.empty() ? "-" : out;
    }

    // What a host or guest command asks for, chosen once the title shows, as a player chooses it.
    struct Choice {
        int role = kRoomNone, stage = 0, type = 0, size = 0;
    };

    // The play state an online mode would have set before the entry.
    void choose(int role, int stage, int type, int size) {
        PlayState& play = data().play;
        play.connectMode = kConnectInternet;
        play.roomRole = role;
        play.playType = type;
        play.chosenStage = stage;
        play.matchSize = size;
        play.chosenChara = 1;
        play.chosenColour = 0;
        play.randomChara = 0;
        play.passwordFlag = 0;
        play.computerAllies = 1;  // the host's byte: free slots get computer allies
    }

    // Whether the title has shown for ten frames running, counted in quiet.
    bool titleSettled(int& quiet) {
        quiet = app_.currentModeId() == GAMEMODE_TITLE ? quiet + 1 : 0;
        return quiet >= 10;
    }

    // The network entry's start of online play, then the room's creation or search.
    Step enter(Choice choice) {
        const bool host = choice.role == kRoomHost;
        return [this, choice, host, phase = -2, quiet = 0]() mutable {
            if (status() == net_status::kError) return say("failed " + seen()), true;
            switch (phase) {
                case -2:
                    // The title ends any online play as it begins, so play starts from the
                    // play-mode select after it, where a player would start it.
                    if (!titleSettled(quiet)) return false;
                    // Only from the title on, as a player chooses: the start-up's new save data
                    // resets the play state, so a choice made while a command arrives during the
                    // start-up would be lost and the entry would go on offline, with no role.
                    choose(choice.role, choice.stage, choice.type, choice.size);
                    app_.requestGameMode(GAMEMODE_SELECT_PLAYMODE, 0);
                    phase = -1;
                    return false;
                case -1:
                    if (app_.currentModeId() != GAMEMODE_SELECT_PLAYMODE) return false;
                    phase = 0;
                    return false;
                case 0:
                    if (data().play.roomRole != choice.role) return say("failed choice"), true;
                    if (netplay().pollNetServiceReady() != net_result::kDone) return false;
                    if (!netplay().startNetPlay()) return say("failed start"), true;
                    phase = 1;
                    return false;
                case 1:
                    if (netplay().pollNetServiceMenu() != net_result::kDone) return false;
                    if (host) netplay().setupRoomCreate({}, data().play.matchSize, 2, -1);
                    if (!host) netplay().setupRoomSearch({}, 2, 2, 3, -1);
                    phase = 2;
                    return false;
                default:
                    return host ? created() : joined();
            }
        };
    }
    bool created() {
        const int polled = netplay().pollRoomCreate();
        if (polled == net_result::kFailed) return say("failed " + seen()), true;
        if (polled != net_result::kDone) return false;
        say("room");
        return true;
    }
    bool joined() {
        const std::int32_t s = status();
        // Status 9 also shows while the lobby's join is under way, before the session's (8).
        const bool sessionJoined = std::find(statuses_.begin(), statuses_.end(),
                                             net_status::kJoiningSession) != statuses_.end();
        if (sessionJoined && (s == net_status::kInRoom || s == net_status::kRoomChanged))
            return say("room"), true;
        if (s != net_status::kRoomList || mailbox()->request() != 0) return false;
        // The host's lobby may not be listed yet: search again, as the room list would.
        if (mailbox()->roomCount() == 0) {
            mailbox()->postRequest(net_request::kSearchRooms);
        } else if (mailbox()->chooseRoom(0)) {
            mailbox()->postRequest(net_request::kJoinRoom);
        }
        return false;
    }

    // The game from the room to the service menu, standing in for the room mode and the
    // result modes where they would post.
    Step play() {
        playModesFrom_ = modes_.empty() ? 0 : modes_.size() - 1;
        // No versus result yet: one this game records shows as such.
        data().play.versus = {.outcome = kNoVersusRecord, .place = kNoVersusRecord};
        return [this, setUp = false, quitPosted = false, waited = 0, error = 0,
                exiting = false]() mutable {
            const std::int32_t s = status();
            if (s == net_status::kError && error == 0) error = std::max(errorKind(), 1);
            if (error != 0) {
                // The modes end online play through the network exit mode.
                exiting |= app_.currentModeId() == GAMEMODE_NET_EXIT;
                if (!exiting || app_.currentModeId() == GAMEMODE_NET_EXIT) return false;
                say("failed " + seen() + " error " + std::to_string(error) + " exited " +
                    (netplay().isNetSessionActive() ? "active" : "ended"));
                return true;
            }
            if (s == net_status::kWaitingReady && !setUp) {
                app_.requestGameMode(GAMEMODE_NET_SETUP_GAME, 0);
                setUp = true;
            }
            // A request the session refused leaves the mailbox free for the next.
            const std::int32_t pending = mailbox()->request();
            waited =
                pending == net_request::kNone || pending == net_request::kRefused ? waited + 1 : 0;
            if (s == net_status::kRoundOver && !quitPosted && waited > 2) {
                mailbox()->postRequest(net_request::kRoundQuit);
                quitPosted = true;
            }
            // Again whenever the mailbox is free once more: a scene may have let the request go.
            if (s == net_status::kLeftLobby && waited > 2) {
                mailbox()->postRequest(net_request::kServiceMenu);
                waited = 0;
            }
            if (s != net_status::kServiceMenu || !setUp) return false;
            say("over " + seen());
            return true;
        };
    }

    // The network entry's start of online play again, after an exit: it keeps a session the
    // exit kept, or starts a new one (logging in), and goes to the service menu.
    Step again() {
        return [this, started = false, from = statuses_.size() - 1]() mutable {
            if (!started) {
                if (netplay().pollNetServiceReady() != net_result::kDone) return false;
                if (!netplay().startNetPlay()) return say("failed start"), true;
                started = true;
                return false;
            }
            if (netplay().pollNetServiceMenu() != net_result::kDone) return false;
            say("service " + seen(from));
            return true;
        };
    }

    // The network entry mode as the player enters it from the menus; what the screen then says.
    Step entry() {
        return [this, quiet = 0, entered = false, exiting = false]() mutable {
            const int mode = app_.currentModeId();
            // Once the last game's way out has settled in a menu for ten frames, from which the
            // player goes online again.
            if (quiet < kSettledTurns) {
                const bool settled = mode != GAMEMODE_NET_EXIT && mode != kNoGameMode;
                quiet = settled ? quiet + 1 : 0;
                if (quiet == kSettledTurns) app_.requestGameMode(GAMEMODE_NET_INIT, 0);
                return false;
            }
            entered |= mode == GAMEMODE_NET_INIT;
            if (!entered) return false;
            if (mode == kModeRoom) return say("room"), true;
            if (mode == kModeRoomList) return say("rooms"), true;
            if (mode == GAMEMODE_NET_EXIT) {
                exiting = true;
                const auto* dialog = dynamic_cast<const LSubMode_vosk_dialog*>(app_.topSubMode());
                if (!dialog) return false;
                return say("message " + wideToUtf8(shownText(dialog->messageText()))), true;
            }
            if (exiting) return say("no message"), true;
            return false;
        };
    }

    // The characters a text's glyphs show on the screen, read back by the font's glyph pictures
    // (printable ASCII: the probe's program speaks English).
    static std::u16string shownText(const RFontText& text) {
        std::u16string shown;
        if (!text.font()) return shown;
        RFont& font = *text.font();
        const RRef<RSprite> probe = makeRef<RSprite>();
        for (std::uint32_t i = 0; i < text.glyphCount(); ++i) {
            const RRef<RSprite> glyph = text.glyphSprite(i);
            if (!glyph) continue;
            char16_t read = u'?';
            for (char16_t c = u' '; c <= u'~'; ++c) {
                if (!font.setGlyph(probe, c)) continue;
                if (probe->texture() == glyph->texture() && probe->rect() == glyph->rect()) {
                    read = c;
                    break;
                }
            }
            shown += read;
        }
        return shown;
    }

    std::string party() const {
        const PlayState& play = data().play;
        std::vector<std::string> rows;
        for (int i = 0; i < play.partyCount && i < kPartyCapacity; ++i) {
            const PartyEntry& e = play.party[std::size_t(i)];
            rows.push_back(std::to_string(e.order) + ":" + std::to_string(e.charaId) + ":" +
                           std::to_string(e.colour) + ":" + std::to_string(e.teamValue));
        }
        std::sort(rows.begin(), rows.end());
        std::string out = "party " + std::to_string(rows.size());
        for (const std::string& row : rows) out += " " + row;
        return out;
    }

    // The hostile peer's room forgeries, each copy of each to every other member, reliably (the
    // order kept): the flood comes last, as the table has it.
    bool forge() {
        NetPlaySessionData* record = netplay().session();
        if (!record) return say("failed forge: no session"), true;
        NetRoom& room = record->room();
        std::vector<std::uint64_t> others;
        for (int i = 0; i < NetRoom::kEntries; ++i) {
            const std::uint64_t id = room.member(i).userId;
            if (id != 0 && id != room.ownId()) others.push_back(id);
        }
        int sent = 0;
        for (const hostile_messages::HostileMessage& m : hostile_messages::hostileMessages()) {
            if (!hostile_messages::roomMemberSends(m)) continue;
            const std::vector<std::uint8_t> bytes = m.bytes();
            bool delivered = true;
            for (int copy = 0; copy < m.copies; ++copy)
                for (const std::uint64_t to : others) {
                    bool queued = false;
                    LOnlinePlay* online = onlinePlay();
                    const bool attached = online && online->session().with([&](LPeerSession& s) {
                        queued = s.sendReliable(to, bytes);
                    });
                    delivered = delivered && attached && queued;
                }
            if (!delivered) return say(std::string("failed forge: ") + m.message), true;
            ++sent;
        }
        say("forged " + std::to_string(sent) + " to " + std::to_string(others.size()) + " from " +
            std::to_string(room.ownId()));
        return true;
    }

    // The lock-step's next frame; 0 without a session.
    std::uint32_t lockStepFrame() const {
        NetPlaySessionData* record = netplay().session();
        return record ? record->lockStep().frame() : 0;
    }

    // The last versus game as the stage and the play state left it.
    std::string versus() const {
        const LVersusResult& v = data().play.versus;
        std::string out = "versus " + std::to_string(v.outcome) + " " + std::to_string(v.place) +
                          " slot " + std::to_string(netplay().localPlayerSlot());
        const auto list = [](auto begin, auto end) {
            std::string text;
            for (auto i = begin; i != end; ++i)
                text += (text.empty() ? "" : ",") + std::to_string(*i);
            return text.empty() ? std::string("-") : text;
        };
        out += " order " + list(ranking_.teams.begin(),
                                ranking_.teams.begin() + std::clamp(ranking_.count, 0, 4));
        return out + " modes " + list(modes_.begin() + long(playModesFrom_), modes_.end());
    }

    Step parse(const std::string& line) {
        std::istringstream in(line);
        std::string verb;
        int a = 0, b = 0, c = 0;
        in >> verb;
        std::fprintf(stderr, "quest_peer: < %s\n", line.c_str());
        if (verb == "host") {
            in >> a >> b >> c;
            return enter({kRoomHost, a, b, c});
        }
        if (verb == "join") {
            in >> a >> b;
            return enter({kRoomGuest, 0, a, b});
        }
        if (verb == "title") {
            return [this, quiet = 0]() mutable {
                if (!titleSettled(quiet)) return false;
                return say("title"), true;
            };
        }
        if (verb == "members") {
            in >> a;
            return [this, a] {
                NetPlaySessionData* record = netplay().session();
                if (!record || record->room().memberCount() != a) return false;
                say("members " + std::to_string(a));
                return true;
            };
        }
        if (verb == "start") return [this] { return post(net_request::kStartGame); };
        if (verb == "wait") {
            in >> a;
            return [this, a] {
                if (status() != a) return false;
                say("status " + std::to_string(a));
                return true;
            };
        }
        if (verb == "play") return play();
        if (verb == "stepping" || verb == "calm") {
            const std::uint32_t steps = verb == "calm" ? 60 : 1;
            return [this, verb, steps, from = lockStepFrame()] {
                const NetPlaySessionData* record = netplay().session();
                if (!record || !record->isNetGameRunning()) return say(verb + " ended"), true;
                if (lockStepFrame() < from + steps) return false;
                if (verb == "calm" && netplay().host().busyShown()) return false;
                return say(verb), true;
            };
        }
        if (verb == "fighting") {
            return [] {
                if (!stageState().mode || stageState().rules.versusEndMode != kVersusTimerRunning)
                    return false;
                return say("fighting"), true;
            };
        }
        if (verb == "forge") return [this] { return forge(); };
        if (verb == "again") return again();
        if (verb == "entry") return entry();
        if (verb == "party") return [this] { return say(party()), true; };
        if (verb == "versus") {
            return [this] {
                // The stage hands on to the network exit mode once its result is shown.
                const auto from = modes_.begin() + long(playModesFrom_);
                if (std::find(from, modes_.end(), GAMEMODE_NET_EXIT) == modes_.end()) return false;
                return say(versus()), true;
            };
        }
        if (verb == "quit") return [this] { return app_.requestQuit(), true; };
        std::fprintf(stderr, "quest_peer: unknown command \"%s\"\n", line.c_str());
        return {};
    }
    bool post(std::int32_t request) {
        if (mailbox()) mailbox()->postRequest(request);
        return true;
    }

    // The pad's script, played as a good player plays: at the nearest living foe, into its lane,
    // up to it facing it, and the sword's chain. It presses the d-pad's directions, as a pad does:
    // the lock-step carries those and rebuilds the merged directions from them. In co-op the foes
    // are the enemies, the nearest counting a lane as a few steps along the field; a player steps
    // into a near foe's lane (guard held with up or down until the world shows the move begun,
    // and then let go, as the lock-step hands the keys on some steps late). In versus the other
    // players are the foes, those in the own lane first; with none there, the player of the lower
    // slot changes lanes toward the nearest, so that two players never swap lanes at once for
    // ever. Once in reach and facing the foe it presses B one turn in four: every press after a
    // hit runs the chain on to its next attack, and the releases between make each one a press.
    void steerPad() {
        ++turns_;
        std::uint32_t keys = 0;
        const int slot = netplay().localPlayerSlot();
        const LCharacter* me = nullptr;
        for (ObjectHandle h : stageGroups().collect(LStageGroup::Players)) {
            if (LCharacter* c = asCharacter(lookupObject(h)); c && c->playerSlot == slot) me = c;
        }
        const bool versus = isVersusPlay(data().play.playType);
        const auto lane = [](const LCharacter* c) {
            return nearestLane(stageField().lanes, c->position.z);
        };
        const auto distance = [&](const LCharacter* c) {
            return std::fabs(c->position.x - me->position.x) +
                   (versus ? 0.0f : kLaneWeight * float(std::abs(lane(c) - lane(me))));
        };
        const auto fartherThan = [&](const LCharacter* c, const LCharacter* other) {
            if (versus && (lane(c) == lane(me)) != (lane(other) == lane(me)))
                return lane(c) != lane(me);
            return distance(c) > distance(other);
        };
        const LCharacter* foe = nullptr;
        for (ObjectHandle h :
             stageGroups().collect(versus ? LStageGroup::Players : LStageGroup::Enemies)) {
            LCharacter* c = asCharacter(lookupObject(h));
            if (!c || c == me || c->hp <= 0 || !me) continue;
            if (!foe || fartherThan(foe, c)) foe = c;
        }
        const bool changingLane =
            me && me->actionNumber >= kActLaneBack && me->actionNumber <= kActLaneFrontArrive;
        if (changingLane) laneTurns_ = 0;
        if (me && foe && !changingLane) {
            const float dx = foe->position.x - me->position.x;
            const int lanes = lane(foe) - lane(me);
            const std::uint32_t toward = dx > 0 ? KEY_D_RIGHT : KEY_D_LEFT;
            // In versus the lower slot of the two changes lanes. In co-op a player changes lanes
            // once near the foe along the field, and gives up a change the world never begins
            // (its way blocked) until the foe or the player changes lanes.
            if (lanes == 0) laneTurns_ = 0;
            const bool coopLane = std::fabs(dx) < kLaneReach && laneTurns_ < kLaneTurns;
            const bool intoLane =
                lanes != 0 && (versus ? me->playerSlot < foe->playerSlot : coopLane);
            if (intoLane) {
                keys = KEY_R | (lanes > 0 ? KEY_D_UP : KEY_D_DOWN);
                ++laneTurns_;
            } else if (std::fabs(dx) > kSwordReach || (dx < 0) != me->facingLeft()) {
                keys = toward;
            } else if (lanes == 0 && turns_ % kChainTurns == 0) {
                keys = KEY_B;
            }
        }
        // The network exit tells why online play ended in a message the player closes, and the
        // network entry asks for the room's conditions in dialogs: the player taps A (held ten
        // turns, then let go ten) until the exit goes on, and confirms each dialog as it is.
        const int mode = app_.currentModeId();
        if (mode == GAMEMODE_NET_EXIT || (mode == GAMEMODE_NET_INIT && app_.subModeCount() > 0))
            keys = (turns_ / 10) % 2 ? std::uint32_t(KEY_A | KEY_CONFIRM) : 0u;
        gPadKeys = keys;
        // A port's reset clears its hook, so it is given again while it is missing.
        if (RInputManager* inputs = RInputManager::instance()) {
            RInput* pad = inputs->port(0);
            if (pad && pad->captureHook() != playScriptedPad) pad->setCaptureHook(playScriptedPad);
        }
    }

    static constexpr int kModeRoomList = 21, kModeRoom = 22;
    static constexpr int kSettledTurns = 10;
    static constexpr float kSwordReach = 1.6f;  // x within which the sword reaches a foe
    static constexpr float kLaneReach = 6.0f;   // x within which a player steps into a foe's lane
    static constexpr float kLaneWeight = 2.0f;  // x a lane counts as when choosing the nearest foe
    static constexpr int kChainTurns = 4;       // B is pressed one turn in so many
    static constexpr int kLaneTurns = 40;       // turns the lane keys are held at most

    GameApp& app_;
    LNetplay& netplay_;  // the program's helpers
    std::shared_ptr<Lines> lines_ = std::make_shared<Lines>();
    std::vector<Step> steps_;
    std::vector<std::int32_t> statuses_;
    std::uint64_t turns_ = 0;
    int laneTurns_ = 0;            // turns the lane keys were held with no lane change begun
    std::array<int, 6> logged_{};  // the stage's counters logged last
    int mode_ = -1;
    std::vector<int> modes_;         // every game mode run, in order
    std::size_t playModesFrom_ = 0;  // where the modes of the last play begin
    LVersusRanking ranking_;         // the running versus stage's, last seen
};

Driver* gDriver = nullptr;

void onStarted(GameApp& app, LNetplay& netplay) {
    gDriver = new Driver(app, netplay);
    app.setFrameGate(gDriver);
    say("started");
}
}  // namespace quest_peer

int main(int argc, char** argv) {
    if (argc != 2 || chdir(argv[1]) != 0) {
        std::fprintf(stderr, "usage: quest_peer FOLDER (holding fsroot/)\n");
        return 2;
    }
    setStartupProbeForTesting(quest_peer::onStarted);
    const int status = programEntry();
    delete quest_peer::gDriver;
    return status;
}
