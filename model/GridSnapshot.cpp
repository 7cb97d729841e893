/*
 * Leaves the starting values to the member initialisers and GridBlock's constructor.
 */
#include "model/GridSnapshot.h"

GridSnapshot::GridSnapshot() noexcept = default;
