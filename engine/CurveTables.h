#pragma once

#include <juce_dsp/juce_dsp.h>

// The lookup curves of the grid players, built once per engine: the swing
// amount curve, the step-shift curve and the humanize curve.
class CurveTables
{
public:
    CurveTables();

    double swingCurve (double swing) const noexcept { return swingTable.processSample (finiteOrZero (swing)); }
    float shiftCurve (float shift) const noexcept { return shiftTable.processSample (finiteOrZero (shift)); }
    double humanizeCurve (double humanize) const noexcept { return humanizeTable.processSample (finiteOrZero (humanize)); }

private:
    template <typename T>
    static T finiteOrZero (T x) noexcept { return std::isfinite (x) ? x : T (0); }

    juce::dsp::LookupTableTransform<double> swingTable;
    juce::dsp::LookupTableTransform<float> shiftTable;
    juce::dsp::LookupTableTransform<double> humanizeTable;
};
