#include "model/ModelReloadAction.h"

ModelReloadAction::ModelReloadAction (std::function<void()> reload, When whenToReload)
    : reloadModels (std::move (reload)), when (whenToReload)
{
}

bool ModelReloadAction::perform()
{
    // The first perform is the reset itself, which reloads on its own.
    if (when == afterRedo && performedOnce && reloadModels)
        reloadModels();

    performedOnce = true;
    return true;
}

bool ModelReloadAction::undo()
{
    if (when == afterUndo && reloadModels)
        reloadModels();
    return true;
}
