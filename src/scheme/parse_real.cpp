// Text to real, step by step on the extended arithmetic (see number_text_impl.h).

#include "scheme/number_text_impl.h"

namespace scheme {

template double parseRealWith<SoftExtended>(std::string_view text);
#if defined(CEILCALC_HAVE_HARD_EXTENDED)
template double parseRealWith<HardExtended>(std::string_view text);
#endif

double parseReal(std::string_view text) { return parseRealWith<Extended>(text); }

}  // namespace scheme
