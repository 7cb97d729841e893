#pragma once

// A host parameter (index into the parameter table) and its new plain value,
// carried from the audio thread to the message thread.
struct ParameterChange
{
    int index = 0;
    float value = 0.0f;
};
