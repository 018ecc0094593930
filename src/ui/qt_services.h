#pragma once
// The Qt implementations of the platform services (scheme/services.h) the window hands its
// elements: the event loop's deferred work, message boxes and tooltips (the sound service is
// QtSoundService in ui/sound/). scheme/memory_services.h has the in-memory counterparts.

#include <QString>
#include <map>
#include <string>

#include "scheme/services.h"

class QWidget;

namespace ui {

// Posts work to the application's queue; it runs when the loop reaches it.
class QtEventLoop final : public scheme::EventLoop {
public:
    void post(std::function<void()> work) override;
};

// Shows each box modally over `owner` (none: a box of its own).
class QtMessageBoxService final : public scheme::MessageBoxService {
public:
    explicit QtMessageBoxService(QWidget* owner) : owner_(owner) {}
    int show(const std::string& text, const std::string& caption, int style) override;

private:
    QWidget* owner_;
};

// Gives each registered control its tooltip text, shown for five seconds, which is also its
// accessible description; controls without a widget are skipped.
class TooltipRegistry final : public scheme::HintRegistry {
public:
    void addWidget(const std::string& controlName, QWidget& widget) { widgets_[controlName] = &widget; }
    void registerHint(const std::string& controlName, const std::string& text) override;

private:
    std::map<std::string, QWidget*, std::less<>> widgets_;
};

}  // namespace ui
