#include "layout/bar_packing.h"

#include <algorithm>
#include <stdexcept>

namespace layout {

BarUse packBars(int barLength, const std::vector<int>& lengths, std::vector<int>& bar) {
    BarUse use;
    PackingScratch scratch;
    packBars(barLength, lengths, bar, use, scratch);
    return use;
}

void packBars(int barLength, const std::vector<int>& lengths, std::vector<int>& bar, BarUse& use,
              PackingScratch& scratch) {
    const std::size_t n = lengths.size();
    bar.assign(n, -1);
    use.barLength = barLength;
    use.bars = 0;
    use.net = 0;
    use.wastePercent = 0.0;
    use.used.clear();
    if (n == 0) return;

    // Longest first; equal lengths keep their order, so the result does not depend on the sort.
    std::vector<std::size_t>& start = scratch.start;
    start.assign(static_cast<std::size_t>(barLength) + 2, 0);
    for (int length : lengths) {
        if (length <= 0 || length > barLength) throw std::invalid_argument("a piece does not fit in a bar");
        ++start[static_cast<std::size_t>(barLength - length) + 1];
    }
    for (std::size_t i = 1; i < start.size(); ++i) start[i] += start[i - 1];
    std::vector<std::uint32_t>& order = scratch.order;
    order.resize(n);
    for (std::size_t i = 0; i < n; ++i)
        order[start[static_cast<std::size_t>(barLength - lengths[i])]++] = static_cast<std::uint32_t>(i);

    // A max-tree over the bars' remaining lengths; bars not yet opened hold a whole bar, so the
    // first bar with room is an opened one when any fits, and the next new bar otherwise.
    // First-fit leaves at most one bar half empty or worse, which bounds the bars and keeps the
    // tree small enough to stay in the cache.
    std::int64_t total = 0;
    for (int length : lengths) total += length;
    const auto bound = static_cast<std::size_t>(2 * total / barLength + 2);
    std::size_t leaves = 1;
    while (leaves < std::min(n, bound)) leaves *= 2;
    std::vector<int>& tree = scratch.tree;
    tree.assign(2 * leaves, barLength);
    int opened = 0;
    for (std::uint32_t i : order) {
        const int length = lengths[i];
        std::size_t node = 1;
        while (node < leaves) node = tree[2 * node] >= length ? 2 * node : 2 * node + 1;
        tree[node] -= length;
        for (std::size_t up = node / 2; up >= 1; up /= 2) tree[up] = std::max(tree[2 * up], tree[2 * up + 1]);
        const int index = static_cast<int>(node - leaves);
        bar[i] = index;
        opened = std::max(opened, index + 1);
        use.net += length;
    }
    use.bars = opened;
    use.used.resize(static_cast<std::size_t>(opened));
    for (int b = 0; b < opened; ++b)
        use.used[static_cast<std::size_t>(b)] = barLength - tree[leaves + static_cast<std::size_t>(b)];
    const double bought = double(opened) * barLength;
    use.wastePercent = (bought - double(use.net)) / bought * 100.0;
}

}  // namespace layout
