// The user's language as the game sees it: Japanese or not. Any thread may call.
#pragma once

namespace platform {
// True when the Steam stand-in has started and its interface language is "japanese", and
// otherwise when the user's locale is Japanese.
bool isJapanese();
// The locale rule alone: the first set of LC_ALL, LC_MESSAGES and LANG names a Japanese
// locale ("ja", "ja_JP.UTF-8"...). Null or empty values count as unset.
bool isJapaneseLocale(const char* lcAll, const char* lcMessages, const char* lang);
}  // namespace platform
