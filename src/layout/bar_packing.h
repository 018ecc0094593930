#pragma once
// First-fit decreasing packing of profile pieces into bars of one length.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "layout/layout.h"

namespace layout {

// Packs pieces (each 1..barLength mm) into bars; bar[i] receives the bar index of piece i.
// O(n log n): the longest pieces go first (a counting sort on length), and a tree over the bars'
// remaining lengths finds the first bar with room in one descent.
BarUse packBars(int barLength, const std::vector<int>& lengths, std::vector<int>& bar);

// The working lists of a packing, kept between packings so a hall's redraw allocates none.
struct PackingScratch {
    std::vector<std::size_t> start;
    std::vector<std::uint32_t> order;  // half the memory of size_t: a hall has ~300 000 pieces
    std::vector<int> tree;
};

// The same into `use`, reusing its list of bars and the scratch's memory.
void packBars(int barLength, const std::vector<int>& lengths, std::vector<int>& bar, BarUse& use,
              PackingScratch& scratch);

}  // namespace layout
