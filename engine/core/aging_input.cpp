// The unattended test input: random presses drawn from one process-wide xorshift128 sequence.
#include <cstdint>

#include "engine/core/input.h"

namespace {

class AgingRandom {
public:
    // The next float in [0, 1) from the top 20 bits of the next word.
    float nextFloat() {
        const std::uint32_t t = x_ ^ (x_ << 11);
        x_ = y_;
        y_ = z_;
        z_ = w_;
        w_ = w_ ^ (w_ >> 19) ^ t ^ (t >> 8);
        return float(double(w_ >> 12)) * (1.0f / 1048576.0f);
    }

private:
    // Seed 0 is stored as 1.
    std::uint32_t w_ = 1, x_ = 123456789, y_ = 362436069, z_ = 521288629;
};

struct AgingDraw {
    float threshold;
    KeyBits bit;
};

constexpr AgingDraw kAgingDraws[] = {
    {0.05f, KEY_A},      {0.04f, KEY_B},       {0.01f, KEY_X},      {0.01f, KEY_Y},
    {0.05f, KEY_L},      {0.05f, KEY_R},       {0.08f, KEY_D_UP},   {0.09f, KEY_D_DOWN},
    {0.1f, KEY_D_LEFT},  {0.1f, KEY_D_RIGHT},  {0.08f, KEY_A1_UP},  {0.09f, KEY_A1_DOWN},
    {0.1f, KEY_A1_LEFT}, {0.1f, KEY_A1_RIGHT},
};

}  // namespace

void addAgingInput(const RInput& input, InputFrame& frame) {
    if (RInput::AgingOverride source = input.agingOverride()) {
        frame.keys |= source();
        return;
    }
    static AgingRandom random;
    for (const AgingDraw& draw : kAgingDraws) {
        if (random.nextFloat() < draw.threshold) frame.keys |= draw.bit;
    }
}
