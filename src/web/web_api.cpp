// The WebAssembly module's face for the page (web/engine.js): one session, C strings in UTF-8.
// Every answer stays valid until the next call.

#include <emscripten/emscripten.h>

#include <cstddef>
#include <string>
#include <string_view>

#include "web/session.h"

namespace {

// Built on the first call that needs it and kept for the life of the module, so the form's texts,
// choices and last estimate carry over from one exported call to the next. The exports that use
// Session's static functions never touch it.
web::Session& session() {
    static web::Session s;
    return s;
}

// The static string owns the bytes behind the returned pointer, and the next answer overwrites
// them, so the caller must copy the text before calling again. The text comes in by value and is
// complete before the old one is replaced.
const char* answer(std::string text) {
    static std::string last;
    last = std::move(text);
    return last.c_str();
}

// Turns the page's plain numbers into settings and replaces whatever does not fit instead of
// failing: mains 1 is along the length, 2 along the width, and 0, 3 or -1 all mean Auto.
web::EstimateOptions options(int mains, int bar, int hanger, int drop, const char* prices, int buyFromNorm) {
    web::EstimateOptions o;
    o.settings.mains = mains == 1 ? layout::MainsDirection::AlongLength
                       : mains == 2 ? layout::MainsDirection::AlongWidth
                                    : layout::MainsDirection::Auto;
    o.settings.barLength = layout::isBarLength(bar) ? bar : layout::rules::kDefaultBarLength;
    o.settings.hangerSpacing = layout::isHangerSpacing(hanger) ? hanger : 0;
    o.settings.drop = drop > 0 ? drop : 0;
    // A std::string must not be built from a null pointer, so null becomes the empty text, which
    // stands for the default price list.
    o.pricesCsv = prices ? prices : "";
    o.buyFromNorm = buyFromNorm != 0;
    return o;
}

}  // namespace

extern "C" {

EMSCRIPTEN_KEEPALIVE const char* cc_controls() { return answer(web::Session::controlsJson()); }
EMSCRIPTEN_KEEPALIVE const char* cc_state() { return answer(session().state()); }
EMSCRIPTEN_KEEPALIVE const char* cc_edit(const char* name, const char* action, int start, int end, const char* text) {
    return answer(session().edit(name, action, start, end, text));
}
EMSCRIPTEN_KEEPALIVE const char* cc_click(const char* name) { return answer(session().click(name)); }
EMSCRIPTEN_KEEPALIVE const char* cc_pick(const char* name, int index) { return answer(session().pick(name, index)); }
EMSCRIPTEN_KEEPALIVE const char* cc_estimate(int mains, int bar, int hanger, int drop, const char* prices,
                                             int buyFromNorm) {
    return answer(session().estimate(options(mains, bar, hanger, drop, prices, buyFromNorm)));
}
EMSCRIPTEN_KEEPALIVE const char* cc_plan_svg(int sheets) { return answer(session().planSvg(sheets != 0)); }
EMSCRIPTEN_KEEPALIVE const char* cc_job(const char* project, const char* prices, int buyFromNorm) {
    // A job takes only prices and the buying rule from the page. The four zeros go through the
    // same checks as the page's numbers, so mains becomes Auto and drop stays 0.
    return answer(web::Session::job(project, options(0, 0, 0, 0, prices, buyFromNorm)));
}
EMSCRIPTEN_KEEPALIVE const char* cc_job_print(const char* project, const char* prices, int buyFromNorm) {
    return answer(web::Session::jobPrint(project, options(0, 0, 0, 0, prices, buyFromNorm)));
}
EMSCRIPTEN_KEEPALIVE const char* cc_outline(const char* corners) { return answer(web::Session::outline(corners)); }
EMSCRIPTEN_KEEPALIVE const char* cc_template(const char* kind, const char* a, const char* b, const char* c,
                                             const char* d) {
    return answer(web::Session::roomTemplate(kind, {a, b, c, d}));
}
EMSCRIPTEN_KEEPALIVE const char* cc_walls_closing(const char* walls) { return answer(web::Session::wallsClosing(walls)); }
EMSCRIPTEN_KEEPALIVE const char* cc_prices(const char* csv) { return answer(web::Session::prices(csv)); }
// The file's bytes as they are: a price file need not be UTF-8, nor free of NUL.
EMSCRIPTEN_KEEPALIVE const char* cc_price_file(const char* bytes, int size) {
    // The length is passed explicitly, so a zero byte does not end the data. A size of 0 or less
    // gives an empty view.
    return answer(web::Session::priceFile(std::string_view(bytes, size > 0 ? std::size_t(size) : 0)));
}
EMSCRIPTEN_KEEPALIVE const char* cc_sound(const char* name) { return answer(web::Session::soundBase64(name)); }

}  // extern "C"
