/*
 * Starts the chain steps on blocks 0 to 3 in rotation, with snapshot 0.
 */
#include "model/ChainerSnapshot.h"

ChainerSnapshot::ChainerSnapshot() noexcept
{
    for (int i = 0; i < numChainSteps; ++i)
    {
        stepBlock[(size_t) i] = defaultStepBlock (i);
        stepSnapshot[(size_t) i] = 0;
    }
}
