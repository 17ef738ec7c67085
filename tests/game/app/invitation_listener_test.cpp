#include <gtest/gtest.h>

#include <deque>
#include <string>

#include "game/app/invitation_listener.h"
#include "game_app_fixture.h"
#include "platform/steam_friends.h"
#include "support/steam_stand_in_fixture.h"

namespace game_app_test {
namespace {

constexpr std::u16string_view kHowToJoinEnglish =
    u"Please return to the \"Main Menu\",\nand select the \"Internet Play\"\nto join the "
    u"invitation.";
constexpr std::u16string_view kHowToJoinJapanese =
    u"タイトル画面の『インターネット』から、\n『招待に参加』へと進んで下さい。";
constexpr std::uint64_t kInviter = 76561198000000042ull;

using Color = std::array<std::uint8_t, 4>;

// One request as it was made, with the popup handed out for it. The pointer leads into the deque
// of the PopupUi that made it and is valid only as long as that object lives.
struct AddedPopup {
    std::u16string text;
    int duration = 0;
    LNoticePopup* popup = nullptr;  // null when refused
};

// Keeps every popup it hands out; refuses the first `refusals` requests.
class PopupUi : public LUiStandIn {
public:
    LNoticePopup* addNoticePopup(std::u16string_view text, int duration) override {
        LNoticePopup* popup = nullptr;
        if (refusals > 0) {
            --refusals;
        } else {
            // A deque keeps its elements in place when it grows at the end, so popups handed out
            // earlier stay valid; a vector could move them.
            popup = &kept_.emplace_back();
        }
        // Refused requests are recorded too, so the size of the list counts what was asked for,
        // not what was shown.
        added.push_back({std::u16string(text), duration, popup});
        return popup;
    }

    int refusals = 0;
    std::vector<AddedPopup> added;

private:
    std::deque<LNoticePopup> kept_;
};

// Both notices share the style and the frame colour; only the text colour tells them apart, so it
// is the one value passed in.
void expectFramed(const LNoticePopup& popup, const Color& textColor) {
    EXPECT_EQ(popup.style, 1);
    EXPECT_EQ(popup.textColor, textColor);
    EXPECT_EQ(popup.frameColor, (Color{0, 0, 0, 192}));
}

TEST(InvitationNotices, HowToJoinThenWhomItCameFromInEitherLanguage) {
    // The name is another player's text: a '%' in it must not act as a conversion.
    const struct {
        bool japanese;
        // The name goes in as UTF-8 and is expected back as UTF-16: the six bytes in the second
        // row are the two characters that open its expected text.
        std::string name;
        std::u16string received;
    } cases[] = {
        {false, "Ren", u"You got a invitation from Ren."},
        {true, "\xe3\x82\x8c\xe3\x82\x93", u"れんから招待を受け取りました。"},
        {false, "", u"You got a invitation."},
        {true, "", u"招待を受け取りました。"},
        {false, "100%s%n%d", u"You got a invitation from 100%s%n%d."},
        {true, "%ls", u"%lsから招待を受け取りました。"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        PopupUi ui;
        showInvitationNotices(ui, c.japanese, c.name);
        ASSERT_EQ(ui.added.size(), 2u);
        // The order matters: the instructions are asked for first and stay for 1200, twice as long
        // as the line about the sender.
        EXPECT_EQ(ui.added[0].text, c.japanese ? kHowToJoinJapanese : kHowToJoinEnglish);
        EXPECT_EQ(ui.added[0].duration, 1200);
        expectFramed(*ui.added[0].popup, {255, 255, 0, 255});
        EXPECT_EQ(ui.added[1].text, c.received);
        EXPECT_EQ(ui.added[1].duration, 600);
        expectFramed(*ui.added[1].popup, {255, 255, 255, 255});
    }
}

TEST(InvitationNotices, LongNamesAreCutTo255UnitsWithoutSplittingAPair) {
    PopupUi ui;
    showInvitationNotices(ui, false, std::string(400, 'a'));
    const std::u16string& english = ui.added.at(1).text;
    // The limit holds for the whole text, not for the name: the words before the name take 26
    // units, so 229 of the 400 letters fit (26 + 229 = 255) and the closing full stop is cut off
    // as well.
    EXPECT_EQ(english, u"You got a invitation from " + std::u16string(229, u'a'));

    // 200 characters outside the basic plane: the 255th unit would be a lone high surrogate.
    std::string faces;
    for (int i = 0; i < 200; ++i) faces += "\xf0\x9f\x98\x80";
    showInvitationNotices(ui, true, faces);
    // The same interface is used again, so entries 2 and 3 belong to this second call. Each face
    // takes two units and the name opens the Japanese text, so 127 whole faces make 254 units.
    const std::u16string& japanese = ui.added.at(3).text;
    ASSERT_EQ(japanese.size(), 254u);
    for (std::size_t i = 0; i < japanese.size(); i += 2) {
        EXPECT_EQ(japanese[i], 0xD83D) << i;
        EXPECT_EQ(japanese[i + 1], 0xDE00) << i;
    }
}

TEST(InvitationNotices, RefusedPopupIsSkippedAndTheOtherStillStyled) {
    PopupUi ui;
    // The single refusal falls on the first request, the instructions, so the line about the
    // sender must still get its style.
    ui.refusals = 1;
    showInvitationNotices(ui, false, "Ren");
    ASSERT_EQ(ui.added.size(), 2u);
    EXPECT_EQ(ui.added[0].popup, nullptr);
    expectFramed(*ui.added[1].popup, {255, 255, 255, 255});

    ui.refusals = 2;  // both refused: nothing to touch
    showInvitationNotices(ui, true, "Ren");
    EXPECT_EQ(ui.added.size(), 4u);
}

// The listener asks the Steam stand-in for the name and shows the notices on the services it
// was given, in the language set when the invitation arrives.
class InvitationListener : public SteamStandInTest {};

TEST_F(InvitationListener, ShowsTheInvitersPersonaNameFromSteam) {
    platform::steam::setFriendPersonaNameForTesting(kInviter, "Ren");
    LAppServices services;
    int language = kLanguageEnglish;
    // The listener is built before the interface is set and the language changed, yet both changes
    // must show below; values copied at this point would fail the test.
    InvitationManListenerForApp listener(services, language);
    listener.onInvitationReceived(kInviter);  // no user interface yet: nothing to show on

    PopupUi ui;
    services.ui = &ui;
    listener.onInvitationReceived(kInviter);
    language = kLanguageJapanese;
    listener.onInvitationReceived(kInviter + 1);  // a stranger: no name

    ASSERT_EQ(ui.added.size(), 4u);
    EXPECT_EQ(ui.added[0].text, kHowToJoinEnglish);
    EXPECT_EQ(ui.added[1].text, u"You got a invitation from Ren.");
    EXPECT_EQ(ui.added[2].text, kHowToJoinJapanese);
    EXPECT_EQ(ui.added[3].text, u"招待を受け取りました。");
}

// Records the listener the application registers and removes.
class ListenerOnline : public RecordingOnline {
public:
    using RecordingOnline::RecordingOnline;
    // Only the address is kept, so a test can deliver an invitation itself and later compare which
    // listener was removed.
    void addInvitationListener(InvitationMan::Listener& listener) override { added = &listener; }
    void removeInvitationListener(InvitationMan::Listener& listener) override {
        removed = &listener;
    }
    InvitationMan::Listener* added = nullptr;
    InvitationMan::Listener* removed = nullptr;
};

class InvitationRegistration : public GameAppTest {
protected:
    void SetUp() override {
        GameAppTest::SetUp();
        if (IsSkipped()) return;
        // The services go in before start(), because the application registers its listener with
        // the online service during set-up.
        LAppServices services;
        services.online = &listenerOnline_;
        services.ui = &popupUi_;
        app_->setServices(services);
    }
    ListenerOnline listenerOnline_{journal_};
    PopupUi popupUi_;
};

TEST_F(InvitationRegistration, ListenerLivesFromSetUpToTearDown) {
    start();
    ASSERT_NE(listenerOnline_.added, nullptr);
    EXPECT_EQ(listenerOnline_.removed, nullptr);
    app_->setLanguage(GameApp::kLanguageEnglish);
    listenerOnline_.added->onInvitationReceived(kInviter);
    ASSERT_EQ(popupUi_.added.size(), 2u);
    EXPECT_EQ(popupUi_.added[0].text, kHowToJoinEnglish);
    app_->setLanguage(GameApp::kLanguageJapanese);
    listenerOnline_.added->onInvitationReceived(kInviter);
    ASSERT_EQ(popupUi_.added.size(), 4u);
    EXPECT_EQ(popupUi_.added[2].text, kHowToJoinJapanese) << "the application's language now";
    app_->stop();
    // The pointers are only compared, not followed, as the listener may be gone once the
    // application has stopped.
    EXPECT_EQ(listenerOnline_.removed, listenerOnline_.added);
}

}  // namespace
}  // namespace game_app_test
