#include "ui/sound/sound_server_probe.h"

#ifdef CEILCALC_HAVE_PULSEAUDIO
#include <pulse/context.h>
#include <pulse/mainloop.h>
#endif

namespace ui {

#ifdef CEILCALC_HAVE_PULSEAUDIO

bool soundServerAnswers(std::chrono::milliseconds limit, const std::function<bool()>& cancelled) {
    // Short slices, so that closing the program is noticed quickly.
    constexpr int kSliceMicroseconds = 50'000;
    const auto deadline = std::chrono::steady_clock::now() + limit;

    pa_mainloop* loop = pa_mainloop_new();
    if (!loop) return false;
    pa_context* context = pa_context_new(pa_mainloop_get_api(loop), "ceilcalc");
    bool answers = false;
    // The same servers Qt would try (environment, client.conf, the session's socket), but
    // never starting a daemon of our own.
    if (context && pa_context_connect(context, nullptr, PA_CONTEXT_NOAUTOSPAWN, nullptr) >= 0) {
        for (;;) {
            const pa_context_state_t state = pa_context_get_state(context);
            if (state == PA_CONTEXT_READY) {
                answers = true;
                break;
            }
            if (!PA_CONTEXT_IS_GOOD(state) || cancelled() || std::chrono::steady_clock::now() >= deadline) break;
            if (pa_mainloop_prepare(loop, kSliceMicroseconds) < 0 || pa_mainloop_poll(loop) < 0 ||
                pa_mainloop_dispatch(loop) < 0) {
                break;
            }
        }
        pa_context_disconnect(context);
    }
    if (context) pa_context_unref(context);
    pa_mainloop_free(loop);
    return answers;
}

#else

bool soundServerAnswers(std::chrono::milliseconds, const std::function<bool()>&) { return true; }

#endif

}  // namespace ui
