/*
 * Runs the shop screen as a state machine that takes one step per update. On start the lineup is
 * settled and the layers are built; after the fade either the list opens or the shopkeeper speaks
 * one line and the shop closes. In the list a confirmed row goes through a dialog to the result
 * handler, which buys, refreshes the row count, cursor and gold, and forces a redraw. A donation
 * skips the dialog and ends in a spoken line. The lineup is shared state outside the mode, so
 * whatever changes it must be followed by a list refresh.
 */
#include "game/menus/shop_mode.h"

#include <algorithm>
#include <utility>

#include "engine/core/input/input.h"
#include "engine/core/util/random.h"
#include "game/app/game_app.h"
#include "game/menus/chara_screen_frame.h"
#include "game/menus/menu_context.h"
#include "game/menus/menu_cursor.h"
#include "game/menus/menu_screen_kit.h"
#include "game/menus/shop_stock.h"
#include "game/objects/chara_type_param.h"
#include "game/objects/character_stats.h"
#include "game/objects/item_table.h"
#include "game/save/progress.h"
#include "game/stage/event_host_stage.h"
#include "game/ui/dialog_launchers.h"
#include "game/ui/layer_behavior.h"

namespace shop_mode {
constexpr int kBgmShop = 12;
constexpr std::uint16_t kPanelSet = 72, kIconSet = 41, kGoldGlyphs = 76;
constexpr float kListX = 32, kListY = 40, kRowHeight = 16;
// The windows, the gold and the stat texts draw at 3, the rows' icons and texts over them; the
// backdrop and the panels lie under the cursor arrow (7) and the highlight bar, as on the
// character screens (a larger number draws under a smaller one).
constexpr std::int32_t kPanelPriority = 3;
constexpr RColor kWhite{1.0f, 1.0f, 1.0f, 1.0f};
constexpr RColor kGrey{160.0f / 255.0f, 160.0f / 255.0f, 160.0f / 255.0f, 1.0f};
constexpr std::uint16_t kStatGlyphs = 56;
using Shop = LGameMode_shop;
// Holds the states update() does not handle itself: the way in, which ends in kChoose, and the way
// out from kLeave, which ends by asking for kModeEquip. kChoose, kShopkeeper and kList have their
// own cases there.
constexpr std::array kShopSteps{
    LMenuStep{.state = Shop::kFadeIn,
              .kind = LMenuStepKind::openMenu,
              .next = Shop::kOpened,
              .bgm = kBgmShop},
    LMenuStep{.state = Shop::kOpened, .kind = LMenuStepKind::pass, .next = Shop::kChoose},
    LMenuStep{.state = Shop::kLeave, .kind = LMenuStepKind::afterFade, .next = Shop::kLeft},
    LMenuStep{.state = Shop::kLeft, .kind = LMenuStepKind::askMode, .mode = kModeEquip}};
// The stat rows from top to bottom. Text k shows delta[kStatPanelOrder[k]] at y 78 + 14k, so
// vitality stands at 78 and speed at 148.
constexpr std::array<int, kStatCount> kStatPanelOrder{kStatVitality, kStatPiety, kStatAttack,
                                                      kStatDefence,  kStatMind,  kStatSpeed};
constexpr std::u16string_view kYesNoJp[] = {u"は　い", u"いいえ"};
constexpr std::u16string_view kYesNoEn[] = {u"Yes", u"No"};
// "---" for no change, else the size with an arrow up or down ("^" draws a narrow gap).
std::u16string statDeltaText(int value) {
    if (value == 0) return u"---";
    // The arrow alone carries the sign, and the number is padded to three places: -5 becomes two
    // spaces, "5^^" and the down arrow.
    return formatWString(u"%3d^^%ls", value < 0 ? -value : value, value > 0 ? u"↑" : u"↓");
}

LItemStats statsOfItem(int itemId) {
    const std::span<const LItemStats> table = itemStatsTable();
    // Id 0 stands for nothing worn in updateStatPanel, so it gets default stats here instead of
    // the table's first row; ids past the end get the same.
    if (itemId <= 0 || std::size_t(itemId) >= table.size()) return {};
    return table[std::size_t(itemId)];
}
}  // namespace shop_mode

// The shop's event host: the message window of the stage's event host, its own texts (the
// shopkeeper's name and lines) and nothing of a stage beyond them.
class LShopEventHost final : public LEventHost_stage {
public:
    static constexpr std::uint32_t kSpeakerWord = 0x4000;  // Japanese, then English
    static constexpr std::uint32_t kLineWord = 0x4002;     // line n: + 2n Japanese, + 2n + 1

    explicit LShopEventHost(bool japanese) : LEventHost_stage(japanese), japanese_(japanese) {}

    LEventSequences& sequences() { return sequences_; }

    const char16_t* eventText(std::uint32_t word) override {
        if (word == kSpeakerWord || word == kSpeakerWord + 1) {
            const char16_t* name = charaTypeParam(kShopkeeperType).shortName[word - kSpeakerWord];
            // A type without a name in this language gives an empty text, so the caller is not
            // handed a null pointer.
            return name ? name : u"";
        }
        if (word >= kLineWord && word < kLineWord + 2 * kShopkeeperLineCount) {
            const LShopkeeperLine& line = kShopkeeperLines[(word - kLineWord) / 2];
            return ((word - kLineWord) % 2 == 0 ? line.japanese : line.english).data();
        }
        return LEventHost_stage::eventText(word);
    }
    void characterAction(int, LCharacter&, const LEventArgs&) override {}
    void setHudPanelsShown(bool) override {}
    void stopSoundEffect(int) override {}
    void playNarration(int) override {}
    void stopNarration() override {}
    void progressOp(int, const LEventArgs&) override {}
    bool medalFlag(int) override { return false; }
    bool japanese() override { return japanese_; }

private:
    static constexpr int kShopkeeperType = 8;
    bool japanese_;
    // Declared last, so japanese_ is already set when the sequences are handed this host during
    // its construction.
    LEventSequences sequences_{*this};
};

namespace shop_mode {
// One sequence per line: show it, wait until it is read, end.
constexpr std::array<LEventInstruction, 3> lineSequence(std::uint32_t line) {
    const std::uint32_t word = LShopEventHost::kLineWord + 2 * line;
    return {{{60, {LShopEventHost::kSpeakerWord, LShopEventHost::kSpeakerWord + 1, word, word + 1}},
             {61},
             {kEventOpEnd, {0}}}};
}
template <std::size_t... I>
constexpr std::array<std::array<LEventInstruction, 3>, sizeof...(I)> lineSequences(
    std::index_sequence<I...>) {
    return {lineSequence(I)...};
}
constexpr auto kLineTables = lineSequences(std::make_index_sequence<kShopkeeperLineCount>());
}  // namespace shop_mode

// The index is the line number given to speak(), so the order here has to agree with the kLine
// constants. Moving an entry without them makes the shopkeeper say the wrong thing.
const std::array<LShopkeeperLine, kShopkeeperLineCount> kShopkeeperLines{{
    {u"「やりまんなー！\n　アイテムコンプリしてまっせ！\b",
     u"Your item collection is complete!\nI had a \"feline\" you'd do it!\b"},
    {u"「おめでとやっしゃー！\b", u"Congratulations!\b"},
    {u"「なんでもかんでもあんさんが買うさかい、\n　もう売るものがありまへん\b",
     u"You bought everything I had in stock!\nYou're my best customeowr!\b"},
    {u"「どや、お宝あつめはじゅんちょうけ？\b", u"How's the treasure hunting going?\b"},
    {u"「売るもんなくて、商売あがったりや……\b",
     u"I don't have anything left to sell,\nbut I do take charitable donations...\b"},
    {u"「来世では、ええことあるで～\b",
     u"May your next life be even more\npurrrfect than this one...\b"},
    {u"「信心深いやっちゃのぉ\b", u"Such a go-getter! I like that...\b"},
    {u"「神様はみとるでぇ\b", u"The gods are watching over you...\b"},
}};
static_assert(kShopkeeperLines.size() == kShopkeeperLineCount);

LGameMode_shop::LGameMode_shop(GameApp* app, LMenuContext& menu) : app_(app), menu_(menu) {}

// The arrow and the bar are made by start(), so both may still be null if the mode ends before it
// ran.
LGameMode_shop::~LGameMode_shop() {
    events_.reset();
    if (arrow_) removeLayerBehaviors(arrow_.get());
    if (bar_) removeLayerBehaviors(bar_.get());
}

LGameData& LGameMode_shop::data() const {
    return modeApp(app_).services().save->gameData();
}

void LGameMode_shop::start() {
    state_ = kFadeIn;
    wait_ = 0;
    soldOut_ = donationMode_ = false;
    LGameData& d = data();
    std::vector<std::uint16_t>& lineup = shopLineup();
    // With the shop complete, the lineup is emptied and holds at most the donation row; once the
    // donation limit is reached it stays empty and the shopkeeper only speaks. Otherwise the
    // lineup is renewed if a restock is due, or else stays as it was.
    if (hasMedalFlag(d, kMedalShopComplete)) {
        lineup.clear();
        if (d.record.donationCount >= kDonationLimit) {
            soldOut_ = true;
        } else {
            donationMode_ = true;
            lineup.push_back(kDonationId);
        }
    } else if (d.play.shopRestock) {
        // Cleared at once, so that coming back before the next restock finds the same lineup.
        d.play.shopRestock = 0;
        restockShop(d, lineup);
    }
    cursor_ = 0;
    // No row has this number, so the first redraw() in kList is sure to draw.
    drawnCursor_ = -1;
    rowCount_ = std::int32_t(lineup.size());
    firstRow_ = 0;
    buildScreen();
    showGold();
}

void LGameMode_shop::buildScreen() {
    using namespace shop_mode;
    panels_[0] = makeFrameLayer(kPanelSet, 1, kCharaScreenBackPriority, 0, 0);
    panels_[1] = makeFrameLayer(kPanelSet, 5, kCharaScreenPanelPriority, 148, 0);
    // The price column's caption, by its middle: its corner there would cover the first row.
    panels_[2] = makeCentredFrameLayer(kPanelSet, 10, kCharaScreenPanelPriority, 222, 34);
    panels_[3] = makeFrameLayer(kPanelSet, 7, kPanelPriority, 1, 162);
    panels_[4] = makeFrameLayer(kPanelSet, 22, kCharaScreenPanelPriority, 260, 34);
    // Hidden together with the description window until chooseOpening() opens the list; speak()
    // hides the pair again.
    panels_[3]->setVisible(false);
    arrow_ = makeCursorArrow();
    arrow_->setVisible(false);
    bar_ = makeHighlightBar(kCharaScreenBarPriority);
    bar_->setVisible(false);
    for (RRef<LAnimeLayer>& icon : icons_) {
        icon = makeFrameLayer(kIconSet, 0, kPanelPriority - 1, 0, 0);
        icon->setVisible(false);
    }
    descriptionWindow_ = makeDescriptionWindow(kPanelPriority);
    descriptionWindow_->setVisible(false);
    goldIcon_ = makeFrameLayer(kIconSet, 7, kPanelPriority, 18, 8);
    gold_ = makeRef<LAnimeTextLayer>(0, kPanelPriority);
    gold_->setGlyphSet(kGoldGlyphs, u" 0123456789G", -1);
    gold_->setPosition(44, 8, 0);
    listText_.setPriority(kPanelPriority - 1);
    descriptionText_.setPriority(kPanelPriority - 1);
    for (std::size_t k = 0; k < statTexts_.size(); ++k) {
        statTexts_[k] = makeRef<LAnimeTextLayer>(0, kPanelPriority);
        // Covers what statDeltaText() can produce: digits, the padding space, the dash, both
        // arrows and "^". A new character there has to be added here as well.
        statTexts_[k]->setGlyphSet(kStatGlyphs, u" 0123456789-.△%↑↓^", -2);
        statTexts_[k]->setPosition(304.0f, 78.0f + 14.0f * float(k), 0.0f);
    }
}

// The changes the item under the cursor would make against what the chosen character wears in
// its category (whether the character may wear it is not asked); hidden for the donation.
void LGameMode_shop::updateStatPanel() {
    using namespace shop_mode;
    const std::vector<std::uint16_t>& lineup = shopLineup();
    // The bounds test also covers an empty lineup, where the cursor rests on 0 without a row
    // beneath it.
    const bool item = cursor_ >= 0 && std::size_t(cursor_) < lineup.size() &&
                      lineup[std::size_t(cursor_)] != kDonationId;
    panels_[4]->setVisible(item);
    if (!item) {
        for (const RRef<LAnimeTextLayer>& text : statTexts_) text->clearText();
        return;
    }
    const LGameData& d = data();
    const std::uint16_t id = lineup[std::size_t(cursor_)];
    const int category = itemEquipCategory(id);
    // An item without an equip category is compared with id 0, which statsOfItem() answers with
    // default stats.
    const int worn = category < 0 ? 0 : getEquippedItem(d, d.play.chosenChara, category);
    StatBlock delta;
    computeEquipStatDelta(delta, statsOfItem(worn), statsOfItem(id));
    for (std::size_t k = 0; k < statTexts_.size(); ++k)
        statTexts_[k]->setText(statDeltaText(delta[kStatPanelOrder[k]]));
}

void LGameMode_shop::showGold() {
    gold_->setTextf(u"%dG", data().record.gold);
}

int LGameMode_shop::update() {
    using namespace shop_mode;
    if (wait_ > 0) --wait_;
    switch (state_) {
        case kChoose:
            chooseOpening();
            break;
        case kShopkeeper:
            stepShopkeeper();
            // Tested right after the step, so the shop starts to leave in the same update in which
            // the line ends.
            if (!shopkeeperSpeaking()) state_ = kLeave;
            break;
        case kList:
            if (finishRequested) return 1;
            handleInput();
            break;
        default:
            if (runMenuStep(kShopSteps, LMenuModeKit(modeApp(app_)), state_)) return 1;
    }
    redraw();
    return 0;
}

void LGameMode_shop::chooseOpening() {
    if (!soldOut_) {
        descriptionWindow_->setVisible(true);
        panels_[3]->setVisible(true);
        state_ = kList;
        return;
    }
    LGameData& d = data();
    // Drawn ahead of the branches, so each sold-out opening takes one number from the shop's
    // generator, even when the line does not depend on it.
    const float chance = shopRandom(d).nextFloat();
    // The medal for all items goes before the one for the complete shop. Each has a line of its
    // own for the first visit, after which its new mark is cleared; later visits choose between
    // two lines at even odds.
    if (hasMedalFlag(d, kMedalAllItems)) {
        if (isMedalFlagNew(d, kMedalAllItems)) {
            clearMedalFlagNew(d, kMedalAllItems);
            speak(kLineCollectionComplete);
        } else {
            speak(chance < 0.5f ? kLineCongratulations : kLineNothingLeft);
        }
    } else if (isMedalFlagNew(d, kMedalShopComplete)) {
        clearMedalFlagNew(d, kMedalShopComplete);
        speak(kLineSoldOut);
    } else {
        speak(chance < 0.5f ? kLineTreasureHunting : kLineNothingLeft);
    }
}

// The line, named by the shopkeeper, in the event message window; the shop closes after it.
void LGameMode_shop::speak(int line) {
    using namespace shop_mode;
    lastLine_ = line;
    descriptionWindow_->setVisible(false);
    panels_[3]->setVisible(false);
    if (!events_) events_ = std::make_unique<LShopEventHost>(menu_.japanese());
    // Static, so the pointer passed to start() stays valid after this call returns; the table is
    // filled once, when the first line is spoken.
    static const std::array<LEventSequence, kShopkeeperLineCount> sequences = [] {
        std::array<LEventSequence, kShopkeeperLineCount> made{};
        for (std::size_t i = 0; i < made.size(); ++i) made[i].instructions = kLineTables[i];
        return made;
    }();
    events_->sequences().start(&sequences[std::size_t(line)], {0, 0, 0, 0});
    state_ = kShopkeeper;
}

bool LGameMode_shop::shopkeeperSpeaking() const {
    // The host is created by the first speak(), so until then nothing is running.
    return events_ && events_->sequences().running();
}

bool LGameMode_shop::shopkeeperWindowShown() const {
    const LFrameLayer* frame = events_ ? events_->messageScreen().messageFrame() : nullptr;
    return frame && frame->visible();
}

// One step of the line: the sequence, then the window with the menu input's held and newly
// pressed keys, as a stage's window reads them (R held hurries the line on, L held hides it).
void LGameMode_shop::stepShopkeeper() {
    // Needs the host to exist, which holds because speak() creates it before it sets kShopkeeper.
    events_->sequences().step();
    const RInput* keys = modeApp(app_).menuInput();
    events_->updateMessageWindow(keys ? LMenuKeys{keys->held(), keys->pressed()} : LMenuKeys{});
}

void LGameMode_shop::handleInput() {
    // A wins over B when both are pressed, and the cursor moves only when neither is.
    if (menu_.pressed(KEY_A)) {
        confirmRow();
    } else if (menu_.pressed(KEY_B)) {
        menu_.playSoundEffect(kSeCancel);
        state_ = kLeave;
    } else {
        stepMenuCursor(menu_, cursor_, rowCount_, kVisibleRows);
    }
    firstRow_ = scrollListWindow(cursor_, firstRow_, kVisibleRows, rowCount_).first;
}

void LGameMode_shop::confirmRow() {
    using namespace shop_mode;
    const std::vector<std::uint16_t>& lineup = shopLineup();
    // With an empty lineup A does nothing, not even a sound.
    if (cursor_ < 0 || std::size_t(cursor_) >= lineup.size()) return;
    const std::uint16_t id = lineup[std::size_t(cursor_)];
    const bool jp = menu_.japanese();
    if (data().record.gold < shopRowPrice(data(), id)) {
        menu_.playSoundEffect(kSeError);
        // Marks the dialog as a plain message, so that onResult() ignores its closing and buys
        // nothing.
        dialogKind_ = 1;
        menu_.openDialog(jp ? u"所持金が足りません！" : u"Not enough gold!", {}, 0, kMessageSkin,
                         this);
        return;
    }
    menu_.playSoundEffect(kSeConfirm);
    // Has to be set before the direct call below as well, because onResult() drops any other kind,
    // such as the 1 left by an earlier message.
    dialogKind_ = 0;
    if (donationMode_) {
        onResult(0);
        return;
    }
    const LItemRow* row = itemRow(id);
    const std::u16string_view name = row ? (jp ? row->nameJp : row->nameEn) : u"";
    const std::u16string question =
        jp ? formatWString(u"%ls を購入しますか？", name) : formatWString(u"Purrrchase %ls?", name);
    menu_.openDialog(question, jp ? kYesNoJp : kYesNoEn, 0, kMessageSkin, this);
}

void LGameMode_shop::onResult(std::int32_t choice) {
    // Choice 0 is the first entry of kYesNoJp and kYesNoEn, so reordering those would turn No into
    // a purchase.
    if (dialogKind_ != 0 || choice != 0) return;
    LGameData& d = data();
    if (donationMode_) {
        if (!donateToShop(d, shopLineup(), cursor_)) return;
        // The offset picks among neighbouring lines, so the thanks must stay next to each other in
        // kShopkeeperLines. speak() also leaves kList, so one donation ends the visit.
        speak(kLineNextLifeThanks + randomIntInRange(0, 2));
    } else if (!buyShopItem(d, shopLineup(), cursor_)) {
        return;
    }
    refreshList();
    showGold();
}

void LGameMode_shop::refreshList() {
    rowCount_ = std::int32_t(shopLineup().size());
    // If the lineup shrinks from five rows to four with the cursor on 4, the cursor moves to 3.
    // With no rows left the inner minimum is -1, and the outer maximum brings it back to 0.
    cursor_ = std::max(0, std::min(cursor_, rowCount_ - 1));
    firstRow_ = scrollListWindow(cursor_, firstRow_, kVisibleRows, rowCount_).first;
    // Forces a redraw even if the cursor kept its number, since another item may now stand on that
    // row and the gold may have changed which prices are grey.
    drawnCursor_ = -1;
}

void LGameMode_shop::redraw() {
    using namespace shop_mode;
    // Rebuilds the texts only when the cursor moved or refreshList() asked for it. Outside kList
    // nothing is redrawn, so the request waits.
    if (cursor_ == drawnCursor_ || state_ != kList) return;
    drawnCursor_ = cursor_;
    // Hidden first and shown again only in the pass that draws the cursor's row, so an empty list
    // has neither arrow nor bar.
    arrow_->setVisible(false);
    bar_->setVisible(false);
    updateStatPanel();
    listText_.clear();
    descriptionText_.clear();
    descriptionText_.setColor(kWhite);
    const std::vector<std::uint16_t>& lineup = shopLineup();
    const bool jp = menu_.japanese();
    const std::int32_t gold = data().record.gold;
    for (int i = 0; i < kVisibleRows; ++i) {
        const std::int32_t r = firstRow_ + i;
        icons_[std::size_t(i)]->setVisible(r < rowCount_);
        if (r >= rowCount_) continue;
        const std::uint16_t id = lineup[std::size_t(r)];
        const float y = kListY + kRowHeight * float(i);
        LAnimeSprite* icon = icons_[std::size_t(i)]->sprite();
        // Category 2 uses icon frame 3. Frame 0 serves the donation and items whose category is
        // negative.
        icon->position = float(id == kDonationId ? 0 : std::max(0, itemEquipCategory(id) + 1));
        icon->applyFrame();
        icons_[std::size_t(i)]->setPosition(kListX, y, 0);
        const std::int32_t price = shopRowPrice(data(), id);
        // The same comparison as in confirmRow(), so the grey rows are exactly those it refuses;
        // gold equal to the price is enough.
        listText_.setColor(gold < price ? kGrey : kWhite);
        const LItemRow* item = itemRow(id);
        listText_.setPen(kListX + 18, y - 1, 0);
        listText_.append(id == kDonationId ? (jp ? u"寄付" : u"Donation")
                         : item            ? (jp ? item->nameJp : item->nameEn)
                                           : u"");
        // The prices end in line, at x 258, however wide their digits are.
        const std::u16string priceText = formatWString(u"%dG", price);
        listText_.setPen(kListX + 226 - float(listText_.measureText(priceText, 0).width), y, 0);
        listText_.append(priceText);
        if (r != cursor_) continue;
        arrow_->setPosition(kListX - 31, y - 2, 0);
        bar_->setTopLeft(kListX - 10, y);
        descriptionText_.setPen(36, 184, 0);
        if (id == kDonationId)
            descriptionText_.append(jp ? u"余ったゴールドを店主に寄付できます。"
                                       : u"Donate your spare gold to the shopkeeper.");
        else if (item)
            descriptionText_.append(jp ? item->effectJp : item->effectEn);
        arrow_->setVisible(true);
        bar_->setVisible(true);
    }
}

void LGameMode_shop::suspend() {
    if (arrow_) arrow_->setVisible(false);
}

void LGameMode_shop::resume() {
    // The arrow comes back only over an open list that has rows, at the place the last redraw()
    // gave it; during a spoken line it stays hidden.
    if (arrow_ && state_ == kList && rowCount_ > 0) arrow_->setVisible(true);
}
