#pragma once

// A host parameter that the audio thread changed in a model: the processor
// sets the parameter to the same plain value later on the message thread.
struct ParameterChange
{
    int index = 0;        // row of the parameter table
    float value = 0.0f;   // plain value in the parameter's own range
};
