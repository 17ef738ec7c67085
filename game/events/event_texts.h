// The wide texts event sequences show, named by id in their instructions (speakers, lines and
// prompts, each in Japanese and English). Main thread only; the texts are static.
#pragma once

#include <cstdint>

// The text of an id; null for an id outside the table.
const char16_t* eventTextById(std::uint32_t id);
