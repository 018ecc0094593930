/*
 * Exposes the constant element and link arrays as spans that own nothing.
 */
#include "calculator/network_table.h"

#include "calculator/network_rows.h"

namespace calculator {

std::span<const ElementRow> elementTable() { return rows::kElements; }
std::span<const LinkRow> linkTable() { return rows::kLinks; }

}  // namespace calculator
