#pragma once

#include "model/IdIndex.h"
#include <juce_core/juce_core.h>

// Base of the data models fed as (id, value) pairs. A model answers to the ids
// of its list; the position of an id in the list says which field it sets.
class QoDataModelBase
{
public:
    QoDataModelBase() = default;
    virtual ~QoDataModelBase();

    // Empties the id list and fills it in the model's fixed order.
    virtual void buildIdList() = 0;

    // Applies the value when the id is in the list and returns true;
    // otherwise changes nothing and returns false. Never allocates.
    bool handleValue (const juce::String& id, float value);

    // Stores the value in the field that the id's position stands for.
    virtual void applyValue (const juce::String& id, float value) = 0;

    virtual void recalcModulation() {}
    virtual void recalcModulationFlags() {}

    // Position of the id in the list, or -1.
    int positionOf (const juce::String& id) const noexcept { return index.positionOf (id); }

    // The conversions every model applies to an incoming value.
    // A value that is not finite counts as 0 in all three.
    static bool toSwitch (float value) noexcept;     // on above 0.5 (0.5 itself is off)
    static int toInteger (float value) noexcept;     // toward zero, saturating at the int range
    static float toReal (float value) noexcept;      // unchanged

    juce::StringArray ids;
    juce::CriticalSection lock;

protected:
    // Installs a freshly built list and its position index.
    void setIdList (const juce::StringArray& newIds);

private:
    IdIndex index;

    JUCE_DECLARE_NON_COPYABLE (QoDataModelBase)
};
