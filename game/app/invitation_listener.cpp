/*
 * Turns a received invitation into two notice popups. The listener looks up the inviter's name and
 * picks the language, showInvitationNotices() adds the how-to-join popup and then the one naming
 * the inviter, and addPopup() gives both the same frame. Only the name varies in length, so only
 * that text is cut.
 */
#include "game/app/invitation_listener.h"

#include <string>

#include "engine/core/app/platform_info.h"
#include "engine/core/text/string_format.h"
#include "engine/core/text/text_encoding.h"
#include "game/app/app_services.h"
#include "game/app/language_setting.h"

namespace {
constexpr int kHowToJoinSteps = 1200;
constexpr int kReceivedSteps = 600;
constexpr std::size_t kMaxNoticeChars = 255;
constexpr std::uint8_t kFramedStyle = 1;  // frame pieces 9-17
constexpr std::array<std::uint8_t, 4> kHowToJoinColor{255, 255, 0, 255};
constexpr std::array<std::uint8_t, 4> kReceivedColor{255, 255, 255, 255};
constexpr std::array<std::uint8_t, 4> kFrameColor{0, 0, 0, 192};

constexpr std::u16string_view kHowToJoinJapanese =
    u"タイトル画面の『インターネット』から、\n『招待に参加』へと進んで下さい。";
constexpr std::u16string_view kHowToJoinEnglish =
    u"Please return to the \"Main Menu\",\nand select the \"Internet Play\"\nto join the "
    u"invitation.";
constexpr std::u16string_view kReceivedJapanese = u"%s招待を受け取りました。";
constexpr std::u16string_view kReceivedEnglish = u"You got a invitation%s.";

// Cut to the notices' length without leaving half of a surrogate pair at the end.
void capNoticeText(std::u16string& text) {
    if (text.size() <= kMaxNoticeChars) return;
    // Counts UTF-16 units, not characters: 300 units become 255, or 254 when the last one kept is
    // the first half of a pair.
    text.resize(kMaxNoticeChars);
    const char16_t last = text.back();
    if (last >= 0xD800 && last <= 0xDBFF) text.pop_back();
}

// The name is only ever an argument: a '%' in it is shown as it is.
std::u16string receivedText(bool japanese, std::string_view inviterName) {
    // Stays empty without a name, so the %s disappears and the sentence still reads whole.
    std::u16string from;
    if (!inviterName.empty()) {
        const std::u16string name = utf8ToWide(inviterName);
        // The two languages put the name on opposite sides of the connecting word; "Ann" gives
        // "You got a invitation from Ann." in English.
        from = japanese ? name + u"から" : u" from " + name;
    }
    std::u16string text = formatWString(japanese ? kReceivedJapanese : kReceivedEnglish, from);
    capNoticeText(text);
    return text;
}

void addPopup(LUiSystem& ui, std::u16string_view text, int steps,
              const std::array<std::uint8_t, 4>& textColor) {
    LNoticePopup* popup = ui.addNoticePopup(text, steps);
    // A refused popup is null and has nothing to style; the other notice is still tried.
    if (!popup) return;
    popup->textColor = textColor;
    popup->style = kFramedStyle;
    popup->frameColor = kFrameColor;
}
}  // namespace

void showInvitationNotices(LUiSystem& ui, bool japanese, std::string_view inviterName) {
    addPopup(ui, japanese ? kHowToJoinJapanese : kHowToJoinEnglish, kHowToJoinSteps,
             kHowToJoinColor);
    addPopup(ui, receivedText(japanese, inviterName), kReceivedSteps, kReceivedColor);
}

void InvitationManListenerForApp::onInvitationReceived(std::uint64_t inviterSteamId) {
    const std::string name = friendPersonaName(inviterSteamId);
    // The interface and the language are read here, at arrival, so a language changed since
    // construction takes effect. Without an interface the invitation shows nothing.
    if (services_.ui) showInvitationNotices(*services_.ui, language_ == kLanguageJapanese, name);
}
