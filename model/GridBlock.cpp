#include "model/GridBlock.h"

GridBlock::GridBlock() noexcept
{
    for (int s = 0; s < numSteps; ++s)
    {
        stepOn[(size_t) s] = false;
        velocity[(size_t) s] = 100.0f;
        gate[(size_t) s] = 50.0f;
        pitch[(size_t) s] = 0.0f;
        probability[(size_t) s] = 100.0f;
        shift[(size_t) s] = 0.0f;
        // Same as the pattern tree's default, so a fresh and a reset model agree.
        roll[(size_t) s] = 0;
    }
}
