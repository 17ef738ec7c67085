/*
 * Runs the quest list from its fade-in to a choice or the way back. start() takes the play type's
 * rule from questSelectRule(), has the save's quest list filled and puts the cursor on a row;
 * after that update() moves a state machine on. Keys are read only in the list state, while the
 * waits before and after it come from the kQuestSteps table. Rows, texts and icons are drawn anew
 * when the cursor differs from the one drawn last, so moving the cursor is enough to refresh them.
 * Leaving stores the chosen stage in the play state before the next mode is requested.
 */
#include "game/menus/quest_select.h"

#include "engine/core/input/key_bits.h"
#include "engine/core/text/string_format.h"
#include "game/anime/anime_sprite.h"
#include "game/app/game_app.h"
#include "game/menus/chara_screen_frame.h"
#include "game/menus/menu_context.h"
#include "game/menus/menu_cursor.h"
#include "game/menus/menu_mode_kit.h"
#include "game/menus/quest_flow_mode_ids.h"
#include "game/save/progress.h"
#include "game/stage/stage_tables.h"
#include "game/ui/anime_layer.h"
#include "game/ui/layer_behavior.h"

namespace quest_select {
constexpr std::uint16_t kRowSet = 38, kFaceSet = 77, kMarkSet = 40;
// These are frame numbers within kMarkSet and go to showFrame() unchanged.
constexpr int kMarkNone = 0, kMarkNew = 1, kMarkCleared = 2;
constexpr int kMaxDifficulty = 5;
constexpr int kRowPriority = 19, kIconPriority = 10;
constexpr RColor kWhite{1.0f, 1.0f, 1.0f, 1.0f};
constexpr RColor kGrey{128.0f / 255.0f, 128.0f / 255.0f, 128.0f / 255.0f, 1.0f};
constexpr RColor kGold{240.0f / 255.0f, 208.0f / 255.0f, 0.0f, 1.0f};

bool versus(int playType) {
    // A range test, so the versus play types must keep consecutive values; another play type
    // numbered between them would lose its difficulty line and record faces.
    return playType >= kPlayVersusFree && playType <= kPlayVersusUltimate;
}

// The face of the character who set a best time: its list icon, the one the character lists show
// (frame 0, nobody's face, when no one has).
std::uint16_t faceFrame(int charaId) {
    return charaId > 0 ? charaListIconFrame(charaId) : 0;
}

// The layer starts hidden and appears through showFrame(), so a row's icons stay off until that
// row is drawn.
RRef<LAnimeLayer> iconLayer(std::uint16_t set, int priority) {
    RRef<LAnimeLayer> layer = makeRef<LAnimeLayer>(0, priority);
    layer->sprite()->animeId = set;
    layer->setVisible(false);
    return layer;
}

// The set and the frame go into the sprite before applyFrame(), which works on what the sprite
// holds at that moment.
void showFrame(LAnimeLayer& layer, std::uint16_t set, int frame, float x, float y) {
    layer.sprite()->animeId = set;
    layer.sprite()->position = float(frame);
    layer.sprite()->applyFrame();
    layer.setPosition(x, y, 0.0f);
    layer.setVisible(true);
}
using Quest = LGameMode_selectQuest;
// The states that update() does not handle itself and hands to runMenuStep(). Going back, for
// example, passes from kBack through kBackWait to kBackLeave, where update() takes over again and
// requests the mode.
constexpr std::array kQuestSteps{
    LMenuStep{.state = Quest::kBegin, .kind = LMenuStepKind::openMenu, .next = Quest::kFadedIn},
    LMenuStep{.state = Quest::kFadedIn, .kind = LMenuStepKind::pass, .next = Quest::kList},
    LMenuStep{
        .state = Quest::kChosenWait, .kind = LMenuStepKind::afterFade, .next = Quest::kChosenLeave},
    LMenuStep{.state = Quest::kBack, .kind = LMenuStepKind::afterFade, .next = Quest::kBackWait},
    LMenuStep{.state = Quest::kBackWait, .kind = LMenuStepKind::pass, .next = Quest::kBackLeave}};
}  // namespace quest_select

// The results are filled by position, so a change in the order of QuestSelectRule's fields must be
// made here too. kPlayTestStage, for instance, lists kinds 5 and 4, shows unopened quests, has the
// random row, goes back to the title and on to the character select.
QuestSelectRule questSelectRule(int playType) {
    using namespace quest_select;
    constexpr int kAlways = kQuestKindAlwaysOffered;
    const int title = GAMEMODE_TITLE, stage = GAMEMODE_STAGE, chara = kModeSelectChara;
    const int matching = kModeMatchingTopMenu, netInit = GAMEMODE_NET_INIT;
    switch (playType) {
        case kPlayCampaign:
            return {0, kAlways, false, false, kModeEquip, stage};
        case kPlayBonusQuests:
            return {1, kAlways, true, false, title, chara};
        case kPlayFreePlay:
            return {2, kAlways, false, false, title, chara};
        case kPlayTutorial:
            return {3, kAlways, true, false, title, chara};
        case kPlayTestStage:
            return {5, 4, true, true, title, chara};
        case kPlayOnlineQuestOther:
            return {6, kAlways, true, false, matching, netInit};
        case kPlayOnlineBonus2:
            return {7, kAlways, true, false, matching, netInit};
        case kPlayOnlineFree2:
            return {10, kAlways, true, false, matching, netInit};
        case kPlayOnlineBonus3:
            return {8, kAlways, true, false, matching, netInit};
        case kPlayOnlineBonus4:
            return {9, kAlways, true, false, matching, netInit};
        case kPlayVersusFree:
        case kPlayVersusRanked:
        case kPlayVersusUltimate:
            return {12, kAlways, true, true, matching, netInit};
        // Any other play type gets the campaign's kinds and modes, but with the unopened quests
        // listed as well.
        default:
            return {0, kAlways, true, false, kModeEquip, stage};
    }
}

// Sixty steps make a second. 7,505 steps are 2 minutes and 5 seconds with 5 steps over, and 5
// times 16 gives 80, so the English text is " 2m 05.080s". Hours are not split off: 216,000 steps
// read as 60 minutes.
std::u16string formatQuestTime(std::uint32_t steps, bool japanese) {
    const auto minutes = int(steps / 3600), seconds = int((steps / 60) % 60);
    const int fraction = std::min(int(steps % 60) * 16, 999);
    return formatWString(japanese ? u"%2d分%02d秒%03d" : u"%2dm %02d.%03ds", minutes, seconds,
                         fraction);
}

LGameMode_selectQuest::LGameMode_selectQuest(GameApp& app, LMenuContext& menu)
    : app_(app), menu_(menu) {
    using namespace quest_select;
    for (std::size_t r = 0; r < faces_.size(); ++r) {
        faces_[r] = iconLayer(kFaceSet, kIconPriority);
        marks_[r] = iconLayer(kMarkSet, kIconPriority);
    }
    difficulty_.setPriority(2);
}

LGameMode_selectQuest::~LGameMode_selectQuest() = default;

LGameData& LGameMode_selectQuest::data() const {
    return app_.services().save->gameData();
}

bool LGameMode_selectQuest::japanese() const {
    return menu_.japanese();
}

// Turns a list entry into its stage number, or -1 outside the rows. Entry 0 is valid for the
// random row too and gives the quest drawn for it, which is how a random choice needs no code of
// its own when leaving.
int LGameMode_selectQuest::stageAt(int entry) const {
    if (entry < 0 || entry >= rowCount_) return -1;
    return data().play.questList[std::size_t(entry)];
}

void LGameMode_selectQuest::start() {
    using namespace quest_select;
    state_ = kBegin;
    delay_ = 0;
    LGameData& d = data();
    PlayState& play = d.play;
    const QuestSelectRule rule = questSelectRule(play.playType);
    backMode_ = rule.backMode;
    nextMode_ = rule.nextMode;
    random_ = rule.randomEntry;
    // The list is built into the play state, so rowCount_ and stageAt() are valid only from here
    // on.
    buildQuestList(d, rule.kindA, rule.kindB, play.chosenChara, rule.unopenedListed, random_);
    rowCount_ = play.questListCount;
    // An empty list offers no random row: there is nothing it could draw.
    if (random_ && rowCount_ == 1) rowCount_ = 0;
    cursor_ = 0;
    // The slots are tried from the first, and the first stage that is also listed takes the
    // cursor. With slots 0, 12, 30 and a list of 7, 30, 12, the empty slot is passed over and
    // stage 12 puts the cursor on entry 2. When nothing matches it stays on entry 0.
    for (std::int32_t stage : play.newQuests) {
        if (stage == 0) continue;
        bool found = false;
        // The random row is left out of the search because its entry also holds a real stage
        // number; a match there would put the cursor on "Random" and give the draw away.
        for (int e = random_ ? 1 : 0; e < rowCount_ && !found; ++e) {
            if (play.questList[std::size_t(e)] != stage) continue;
            cursor_ = e;
            found = true;
        }
        if (found) break;
    }
    // No row has this number, so the first update() that reaches its end draws the list.
    drawnCursor_ = -1;
    firstRow_ = scrollListWindow(cursor_, 0, kListVisibleRows, rowCount_).first;
    // The bar starts right of the marks and the random row's picture, under the names and the
    // best times, and ends inside the list's frame, at x 382.
    screen_.build({.sidePanelFrame = std::uint16_t(versus(play.playType) ? 24 : 2),
                   .barWidth = 340.0f,
                   .barX = float(kQuestListX + 10)},
                  d.record.gold);
    // The difficulty line below the description's two lines, above the window's bottom rim (from
    // y 232).
    difficulty_.setOrigin(36, 216);
}

int LGameMode_selectQuest::update() {
    // While the delay runs nothing else happens, neither keys nor drawing.
    if (spendWaitStep(delay_)) return 0;
    const LMenuModeKit kit(app_);
    PlayState& play = data().play;
    switch (state_) {
        case kList:
            // A request to finish is heeded only here; once a quest is chosen or B is pressed, the
            // leaving states run to their end.
            if (finishRequested) return 1;
            listStep();
            break;
        case kChosen:
            // Only a direct start of the stage fades to black here. The other modes get a delay of
            // 20 instead, spent at the top of update() before kChosenWait is looked at.
            if (nextMode_ == GAMEMODE_STAGE)
                kit.fadeToBlack(10);
            else
                delay_ = 20;
            state_ = kChosenWait;
            break;
        case kChosenLeave: {
            const int stage = stageAt(cursor_);
            play.chosenStage = stage;
            // The chosen stage goes into the last slot of an emptied list. As start() searches
            // from the first slot, quests entered in lower slots later take the cursor before it.
            play.newQuests.fill(0);
            play.newQuests[kNewQuestSlots - 1] = stage;
            app_.requestGameMode(nextMode_, stage);
            return 1;
        }
        case kBackLeave:
            app_.requestGameMode(backMode_, 0);
            return 1;
        default:
            runMenuStep(quest_select::kQuestSteps, kit, state_);
    }
    // Placed after the switch so that a cursor moved by listStep() is drawn in the same step.
    if (cursor_ != drawnCursor_) redraw();
    return 0;
}

void LGameMode_selectQuest::listStep() {
    // The range check makes A do nothing on an empty list, where B still works. A press on a row
    // ends the step even if the quest is refused, so B and the cursor keys are not looked at.
    if (menu_.pressed(KEY_A) && cursor_ >= 0 && cursor_ < rowCount_) {
        if (isQuestOpen(data(), stageAt(cursor_))) {
            menu_.playSoundEffect(kSeDecide);
            state_ = kChosen;
        } else {
            menu_.playSoundEffect(kSeError);
        }
        return;
    }
    if (menu_.pressed(KEY_B)) {
        menu_.playSoundEffect(kSeCancel);
        // The fade is started only on the way to the title; for other modes kBack is entered
        // without one.
        if (backMode_ == GAMEMODE_TITLE) LMenuModeKit(app_).fadeToBlack(kMenuFadeSteps);
        state_ = kBack;
        return;
    }
    // The first row is worked out again only after a real move, starting from the present one so
    // that the window follows the cursor.
    if (!stepMenuCursor(menu_, cursor_, rowCount_, kListVisibleRows)) return;
    firstRow_ = scrollListWindow(cursor_, firstRow_, kListVisibleRows, rowCount_).first;
}

void LGameMode_selectQuest::redraw() {
    drawnCursor_ = cursor_;
    const LListWindow window = scrollListWindow(cursor_, firstRow_, kListVisibleRows, rowCount_);
    firstRow_ = window.first;
    screen_.setMoreArrows(window.moreAbove, window.moreBelow);
    screen_.placeCursor(-1);
    // The texts are built by appending, so the screen's texts and the strings kept beside them
    // must be emptied together; otherwise the old rows would remain and the two would differ.
    screen_.listText.clear();
    screen_.timeText.clear();
    screen_.descriptionText.clear();
    difficulty_.clear();
    names_.clear();
    times_.clear();
    description_.clear();
    difficultyText_.clear();
    int cursorRow = -1;
    for (int r = 0; r < kListVisibleRows; ++r) {
        const int e = firstRow_ + r;
        // A list shorter than the window leaves rows over. Their layers may still show an earlier
        // drawing and are hidden one by one.
        if (e >= rowCount_) {
            screen_.row(r)->setVisible(false);
            faces_[std::size_t(r)]->setVisible(false);
            marks_[std::size_t(r)]->setVisible(false);
            continue;
        }
        drawRow(r, e);
        if (e == cursor_) cursorRow = r;
    }
    // With an empty list no row matches the cursor, cursorRow stays -1 and the description remains
    // empty.
    if (cursorRow >= 0) describe(cursor_);
    screen_.placeCursor(cursorRow);
}

void LGameMode_selectQuest::drawRow(int r, int e) {
    using namespace quest_select;
    const LGameData& d = data();
    const int s = stageAt(e);
    const float x = float(kQuestListX), y = LQuestListScreen::rowY(r);
    const bool jp = japanese();
    LAnimeLayer& row = *screen_.row(r);
    LAnimeLayer& mark = *marks_[std::size_t(r)];
    LAnimeLayer& face = *faces_[std::size_t(r)];
    // Writes a name to the screen and to names_ alike, so that drawnNames() matches what is shown.
    // The colour is set before the text it applies to.
    auto writeName = [&](std::u16string_view name, const RColor& colour) {
        screen_.listText.setColor(colour);
        screen_.listText.setPen(x + 18.0f, y - 1.0f, 0.0f);
        screen_.listText.append(name);
        names_.append(name).push_back(u'\n');
    };
    // The face layer is reused as the list scrolls, and campaign, tutorial and versus rows do not
    // show it again below.
    face.setVisible(false);
    if (randomRow(e)) {
        // The random row's picture stands on the row's icon layer, over the highlight bar, whose
        // left end reaches under the picture's right side.
        row.setVisible(false);
        showFrame(face, kFaceSet, 1, x - 2.0f, y - 2.0f);
        showFrame(mark, kMarkSet, kMarkNone, x - 4.0f, y);
        writeName(jp ? u"？？？？？？？？" : u"Random", kWhite);
        return;
    }
    // May be null for a stage without a row; such an entry gets frame 1 and is written like a
    // closed quest.
    const LStageRow* stage = stageRow(s);
    showFrame(row, kRowSet, stage && stage->questKind != 0 ? 2 : 1, x, y);
    const int playType = d.play.playType;
    if (playType != kPlayCampaign && playType != kPlayTutorial && !versus(playType)) {
        // A stage outside the record counts as having no best time holder, which gives face frame
        // 0.
        const int chara =
            s >= 0 && s < kSaveStageCount ? d.record.bestTimeChara[std::size_t(s)] : 0;
        showFrame(face, kFaceSet, faceFrame(chara), x + 236.0f, y);
    }
    // The test for s below zero keeps -1 from stageAt() out of the bit sets.
    const bool cleared = s >= 0 && d.record.questsCleared.test(s);
    const bool isNew = s >= 0 && d.record.questsNew.test(s);
    // Cleared wins over new when both bits are set.
    showFrame(mark, kMarkSet, cleared ? kMarkCleared : isNew ? kMarkNew : kMarkNone, x - 4.0f, y);
    // The bar and mark are already drawn at this point, so a closed quest still shows them and
    // hides only its name and time.
    if (!isQuestOpen(d, s) || !stage) {
        writeName(jp ? u"？？？？？？？？" : u"???", kGrey);
        return;
    }
    writeName(jp ? stage->nameJa : stage->nameEn, kWhite);
    const std::uint32_t best = d.record.bestTime[std::size_t(s)];
    // A best time of 0 means none is recorded.
    if (!cleared || best == 0) return;
    const std::u16string time = formatQuestTime(best, jp);
    screen_.timeText.setColor(kWhite);
    screen_.timeText.setPen(x + 252.0f, y - 1.0f, 0.0f);
    screen_.timeText.append(time);
    times_.append(time).push_back(u'\n');
}

void LGameMode_selectQuest::describe(int e) {
    using namespace quest_select;
    const bool jp = japanese();
    if (randomRow(e)) {
        description_ = jp ? u"ランダムでステージを選択します" : u"Select a stage at random.";
        screen_.descriptionText.setText(description_);
        return;
    }
    const int s = stageAt(e);
    const LStageRow* stage = stageRow(s);
    // redraw() has emptied the texts already, so returning here leaves the description and
    // difficulty blank and does not reveal a closed quest.
    if (!stage || !isQuestOpen(data(), s)) return;
    description_ = jp ? stage->descriptionJa : stage->descriptionEn;
    screen_.descriptionText.setText(description_);
    if (versus(data().play.playType)) return;
    // The clamp also keeps the count of white stars from going negative, which as a size would ask
    // for an enormous string. A difficulty of 3 gives three gold stars and two white ones.
    const int d = std::clamp(int(stage->difficulty), 0, kMaxDifficulty);
    const std::u16string label = jp ? u"難易度：" : u"Difficulty:";
    difficulty_.setColor(kWhite);
    difficulty_.append(label);
    difficulty_.setColor(kGold);
    difficulty_.append(std::u16string(std::size_t(d), u'★'));
    difficulty_.setColor(kWhite);
    difficulty_.append(std::u16string(std::size_t(kMaxDifficulty - d), u'☆'));
    difficultyText_ = label + std::u16string(std::size_t(d), u'★') +
                      std::u16string(std::size_t(kMaxDifficulty - d), u'☆');
}
