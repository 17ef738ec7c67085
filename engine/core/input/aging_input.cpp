// The unattended test input: random presses drawn from one process-wide xorshift128 sequence.
#include "engine/core/input/input.h"
#include "engine/core/util/random.h"

namespace {

struct AgingDraw {
    float threshold;
    KeyBits bit;
};

constexpr AgingDraw kAgingDraws[] = {
    {0.05f, KEY_A},      {0.04f, KEY_B},       {0.01f, KEY_X},     {0.01f, KEY_Y},
    {0.05f, KEY_L},      {0.05f, KEY_R},       {0.08f, KEY_D_UP},  {0.09f, KEY_D_DOWN},
    {0.1f, KEY_D_LEFT},  {0.1f, KEY_D_RIGHT},  {0.08f, KEY_A1_UP}, {0.09f, KEY_A1_DOWN},
    {0.1f, KEY_A1_LEFT}, {0.1f, KEY_A1_RIGHT},
};

}  // namespace

void addAgingInput(const RInput& input, InputFrame& frame) {
    if (RInput::AgingOverride source = input.agingOverride()) {
        frame.keys |= source();
        return;
    }
    static RRandomXor32 random;  // seed 0, made on first use
    for (const AgingDraw& draw : kAgingDraws) {
        if (random.nextFloat() < draw.threshold) frame.keys |= draw.bit;
    }
}
