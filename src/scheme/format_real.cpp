// Real to text, step by step on the extended arithmetic (see number_text_impl.h).

#include "scheme/number_text_impl.h"

namespace scheme {

template std::string formatRealWith<SoftExtended>(double x);
#if defined(CEILCALC_HAVE_HARD_EXTENDED)
template std::string formatRealWith<HardExtended>(double x);
#endif

std::string formatReal(double x) { return formatRealWith<Extended>(x); }

}  // namespace scheme
