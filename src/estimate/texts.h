#pragma once
// The Russian texts of the layout, the plan and the estimate, UTF-8, in one place beside the
// material catalogue. (The calculation's own texts stay in calculator/texts.h.)

#include <string_view>

namespace estimate::texts {

// ---- the estimate ---------------------------------------------------------------------------

// ---- the plan -------------------------------------------------------------------------------

}  // namespace estimate::texts
