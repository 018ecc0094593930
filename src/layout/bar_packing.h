#pragma once
// First-fit decreasing packing of profile pieces into bars of one length.

#include <vector>

#include "layout/layout.h"

namespace layout {

// Packs pieces (each 1..barLength mm) into bars; bar[i] receives the bar index of piece i.
// O(n log n): the longest pieces go first (a counting sort on length), and a tree over the bars'
// remaining lengths finds the first bar with room in one descent.
BarUse packBars(int barLength, const std::vector<int>& lengths, std::vector<int>& bar);

}  // namespace layout
