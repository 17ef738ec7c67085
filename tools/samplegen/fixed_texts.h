// The texts the game shows from its own constant tables (mode names, movie descriptions, camera
// names), read from the game library so the fonts cover them as they change.
#pragma once

#include <string>

std::u16string gameFixedTexts();
