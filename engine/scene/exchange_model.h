// The exchange model format: an rson document ("nqlib/exchange-3d-model", version 100) that
// carries a whole model (materials, texture names, bones, mesh nodes with their vertex streams)
// read into a model data container; and the blend-mode names the exchange formats share.
// Main thread (model loading); the name table is constant and may be read from any thread.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "engine/core/memory/mem_block.h"

class RModelData;
class RsonValue;

// The blend-mode index of a name ("NONE" .. "ATEST_DEPTH_XOR"); 0 for any other text.
int parseBlendModeName(std::u16string_view name);
// The name of a blend-mode index; null for 32 (which has none) and outside 0..31.
const char16_t* blendModeName(int index);

// Fills model (cleared first) from the document; false for a wrong type or version, a missing
// required name, or vertex data that does not match the document's counts. What was read
// before a failure stays in the container.
bool parseExchangeModel(RModelData& model, const RsonValue& document);
// The block as an rson document (binary form, else text), then parseExchangeModel.
bool readExchangeModel(const RRef<RMemBlock>& block, RModelData& model);

// The first two elements of an array of at least two as floats; the fallback otherwise.
std::array<float, 2> readFloatPair(const RsonValue& value, std::array<float, 2> fallback);
