#pragma once

#include "model/GridBlock.h"

// One snapshot (A to H) of a grid track: its master chainer and eight blocks.
struct GridSnapshot
{
    static constexpr int numBlocks = 8;
    static constexpr int maxMasterChainer = 7;   // eight chainers, 0-based

    GridSnapshot() noexcept;

    RelaxedAtomic<int> masterChainer { 0 };
    std::array<GridBlock, numBlocks> blocks;
};
