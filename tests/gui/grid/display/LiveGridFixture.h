#pragma once

#include "tests/gui/grid/GridPageFixture.h"

// The editor with its grid page in a real window at the screen's top left,
// for tests driven with the real pointer. Skips without a display and xdotool.
class LiveGridFixture : public GridProcessorFixture
{
protected:
    explicit LiveGridFixture (int settleMilliseconds = 400) : settleMs (settleMilliseconds) {}

    void SetUp() override;
    void TearDown() override;

    // Lets go of whatever a failed test left held or open before the window closes.
    virtual void releaseInput();

    // The call-out box open on the editor, if any.
    juce::CallOutBox* findCallOutBox() const;

private:
    const int settleMs;
};
