/*
 * Decides whether the user's language is Japanese, from Steam first and then from the locale
 * variables.
 */
#include "platform/language.h"

#include <cstdlib>
#include <cstring>

#include "platform/steam_api.h"

namespace platform {
bool isJapaneseLocale(const char* lcAll, const char* lcMessages, const char* lang) {
    for (const char* value : {lcAll, lcMessages, lang}) {
        // The first set value decides alone: LC_ALL "en_US" gives false even when LANG is "ja_JP".
        if (value && *value) return std::strncmp(value, "ja", 2) == 0;
    }
    return false;
}

bool isJapanese() {
    // Steam can only answer yes; any other interface language falls through to the locale.
    if (steam::isStarted() && steam::uiLanguage() == "japanese") return true;
    return isJapaneseLocale(std::getenv("LC_ALL"), std::getenv("LC_MESSAGES"),
                            std::getenv("LANG"));
}
}  // namespace platform
