// The game's language setting: 1 Japanese, anything else English. The application owns it
// (GameApp::language); the modes and the invitation notices borrow it to pick their texts.
#pragma once

constexpr int kLanguageEnglish = 0;
constexpr int kLanguageJapanese = 1;
