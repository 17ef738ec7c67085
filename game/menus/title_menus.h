// The title's two menu pages as constant tables: the top menu (Single Play, Internet Play,
// Options, System Settings, Exit Game) and the single-play menu (Campaign, Free Play, Bonus
// Quests, Tutorial), each entry with the mode it leads to, the play type and connect mode it
// sets, its label's place and widths, and its name and description in both languages.
#pragma once

#include <array>
#include <cstdint>
#include <span>

struct TitleMenuEntry {
    enum Action : std::int32_t { GoToMode = 0, OpenSinglePlay = 2, Quit = 3 };

    std::int32_t nextMode;  // 42 none
    std::int32_t playType;
    std::int32_t connectMode;
    std::int32_t action;
    std::int32_t backPage;  // 0 none, 1 the top menu
    std::uint16_t x, y;     // the label's centre on screen 0, before the page's offset
    std::uint16_t widthEn, widthJa;
    std::uint8_t enabled;
    const char16_t* nameJa;
    const char16_t* nameEn;
    const char16_t* descriptionJa;
    const char16_t* descriptionEn;
};

struct TitleMenuPage {
    std::span<const TitleMenuEntry> entries;
    std::int32_t offsetY;
    std::uint16_t animeSet;  // the frame (frame 1) and the labels (2 + entry)
};

inline constexpr int kTitleTopPage = 1;
inline constexpr int kTitleSinglePlayPage = 2;

extern const std::array<TitleMenuEntry, 5> kTitleTopMenu;
extern const std::array<TitleMenuEntry, 4> kTitleSinglePlayMenu;

// Page 1 the top menu; any other value the single-play menu.
TitleMenuPage titleMenuPage(int page);
