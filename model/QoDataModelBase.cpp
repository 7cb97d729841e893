/*
 * Passes an incoming value to the model's applyValue when its id is listed, and holds the float
 * conversions that models share.
 */
#include "model/QoDataModelBase.h"
#include <cmath>
#include <limits>

QoDataModelBase::~QoDataModelBase() = default;

bool QoDataModelBase::handleValue (const juce::String& id, float value)
{
    if (index.positionOf (id) < 0)
        return false;

    applyValue (id, value);
    return true;
}

bool QoDataModelBase::toSwitch (float value) noexcept
{
    return std::isfinite (value) && value > 0.5f;
}

int QoDataModelBase::toInteger (float value) noexcept
{
    if (! std::isfinite (value))
        return 0;

    // Saturate first: converting an out-of-range float to int is undefined.
    const auto wide = (double) value;
    // Compared as double because a float cannot hold the largest int exactly.
    if (wide >= (double) std::numeric_limits<int>::max())
        return std::numeric_limits<int>::max();
    if (wide <= (double) std::numeric_limits<int>::min())
        return std::numeric_limits<int>::min();
    return (int) wide;
}

float QoDataModelBase::toReal (float value) noexcept
{
    return std::isfinite (value) ? value : 0.0f;
}

// The list and its index are replaced together; changing ids alone would leave handleValue looking
// up old positions.
void QoDataModelBase::setIdList (const juce::StringArray& newIds)
{
    ids = newIds;
    index.rebuild (ids);
}
