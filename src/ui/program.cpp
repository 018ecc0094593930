#include "ui/program.h"

#include <QApplication>
#include <QEvent>
#include <QStyle>
#include <QStyleFactory>
#include <chrono>
#include <cstdio>

#include "calculator/texts.h"
#include "scheme/cp1251.h"
#include "ui/fonts.h"
#include "ui/label_accessibility.h"
#include "ui/radio_accessibility.h"
#include "ui/qt_services.h"
#include "ui/tooltip_look.h"
#include "ui/window_session.h"

namespace ui {

namespace {

constexpr int kMessageBoxOk = 0;  // MB_OK, no icon

// Closes the window once it has been painted for the first time; with CEILCALC_PRINT_SHOWN_TIME=1
// it first prints the monotonic clock then ("shown NANOSECONDS"), for the start-up benchmark.
class QuitAfterFirstPaint final : public QObject {
public:
    explicit QuitAfterFirstPaint(QWidget& window) : QObject(&window), window_(window) {
        window.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint && !done_) {
            done_ = true;
            if (qgetenv("CEILCALC_PRINT_SHOWN_TIME") == "1") {
                // steady_clock is CLOCK_MONOTONIC on Linux, the clock the benchmark's driver reads.
                const auto now = std::chrono::steady_clock::now().time_since_epoch();
                std::printf("shown %lld\n",
                            static_cast<long long>(std::chrono::duration_cast<std::chrono::nanoseconds>(now).count()));
                std::fflush(stdout);
            }
            QMetaObject::invokeMethod(&window_, &QWidget::close, Qt::QueuedConnection);
        }
        return false;
    }

private:
    QWidget& window_;
    bool done_ = false;
};

}  // namespace

void applyLookAndFeel() {
    insertFontSubstitutes();
#ifndef Q_OS_WIN
    // The classic style draws the sunken edit edges and plain buttons of the window; on
    // Windows the native style stands for the system's own controls.
    if (QStyle* classic = QStyleFactory::create(QStringLiteral("Windows"))) QApplication::setStyle(classic);
#endif
    applyTooltipLook();
    installLabelAccessibility();
    installRadioAccessibility();
}

void showSchemeInfo() {
    using namespace calculator::texts;
    QtMessageBoxService boxes(nullptr);
    boxes.show(scheme::utf8ToCp1251(SchemeInfoText), std::string(SchemeInfoCaption), kMessageBoxOk);
}

int runProgram(std::string_view firstArgument) {
    if (firstArgument == "/ih") {
        showSchemeInfo();
        return 0;
    }
    // Made after the application object and gone before it; the sound thread starts here,
    // before the start-up choice asks for its sound.
    WindowSession session;
    CalculatorWindow& calculator = session.calculator();
    if (qgetenv("CEILCALC_QUIT_AFTER_SHOW") == "1") new QuitAfterFirstPaint(calculator.window());
    calculator.start();
    QApplication::exec();
    return 0;
}

}  // namespace ui
