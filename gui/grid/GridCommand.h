#pragma once

// Command numbers that grid panels post to each other and receive in
// handleCommandMessage; a panel ignores any other number.
struct GridCommand
{
    enum : int
    {
        randomise = 0,
        initialise = 1,
        reload = 2000
    };
};
