// The start-up baseline: a bare Qt window with the calculator window's widgets (every visible
// control of the control table, with its text, place and font, and the two buttons of the plan)
// in the same style, nothing else. As ceilcalc does, with CEILCALC_QUIT_AFTER_SHOW=1 it closes
// itself at its first paint, and with CEILCALC_PRINT_SHOWN_TIME=1 it first prints the
// monotonic clock then.
#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyleFactory>
#include <cstdio>
#include <ctime>

#include "calculator/control_table.h"

namespace {

// Builds a plain window from the control table, shows it and runs the event loop until it closes.
// main sets the style first, then makes one child widget for each row that is not hidden, and adds
// two more buttons. If asked to by the environment, it puts a FirstPaint filter on the window,
// which can print the time and closes the window, ending the run.
QString fromUtf8(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

class FirstPaint final : public QObject {
protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint && !done_) {
            // Later paints are ignored, so at most one time is printed and one close queued.
            done_ = true;
            if (qgetenv("CEILCALC_PRINT_SHOWN_TIME") == "1") {
                timespec now{};
                clock_gettime(CLOCK_MONOTONIC, &now);
                // Seconds and nanoseconds joined into one count: 12 s and 5 ns print as
                // 12000000005.
                std::printf("shown %lld\n", static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec);
                // Output to a pipe is buffered in blocks, so the line is pushed out at once for a
                // waiting reader.
                std::fflush(stdout);
            }
            // Queued, so the window closes from the event loop and not in the middle of its own
            // paint event. The cast holds because the filter is installed on a widget.
            QMetaObject::invokeMethod(static_cast<QWidget*>(watched), &QWidget::close, Qt::QueuedConnection);
        }
        // The event goes on to the window, which still paints itself; the time above is taken
        // before that.
        return false;
    }

private:
    bool done_ = false;
};

QFont fontOf(calculator::FontId id) {
    const calculator::FontSpec& record = calculator::fontRecord(id);
    QFont font(fromUtf8(record.face));
    // Points to pixels at 96 per inch, multiplied first because 96 / 72 alone is 1 in integers; 9
    // points give 12 pixels, and 8 give 10, the fraction dropped.
    font.setPixelSize(record.points * 96 / 72);
    font.setBold(record.bold);
    return font;
}

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    // create returns null for a style this Qt does not have, and the default one then stays.
    if (QStyle* classic = QStyleFactory::create(QStringLiteral("Windows"))) QApplication::setStyle(classic);
    QWidget window;
    window.setWindowTitle(QStringLiteral("Калькулятор потолка П113"));
    window.setFixedSize(calculator::kWindowWidth, calculator::kWindowHeight);
    window.setFont(fontOf(calculator::FontId::Window));
    for (const calculator::ControlRow& row : calculator::controlTable()) {
        if (row.hidden) continue;
        // Every kind needs a case that sets w, as the lines after the switch use it unchecked.
        QWidget* w = nullptr;
        switch (row.kind) {
        case calculator::ControlKind::Label: w = new QLabel(fromUtf8(row.text), &window); break;
        case calculator::ControlKind::Edit: w = new QLineEdit(fromUtf8(row.text), &window); break;
        case calculator::ControlKind::Radio: w = new QRadioButton(fromUtf8(row.text), &window); break;
        case calculator::ControlKind::Combo: {
            auto* combo = new QComboBox(&window);
            // A combo's text holds its items separated by CR LF, one entry for each.
            combo->addItems(fromUtf8(row.text).split(QStringLiteral("\r\n")));
            w = combo;
            break;
        }
        case calculator::ControlKind::Button: w = new QPushButton(fromUtf8(row.text), &window); break;
        }
        // Children inherit the window's font, so only rows with another font set their own.
        if (row.font != calculator::FontId::Window) w->setFont(fontOf(row.font));
        w->setGeometry(row.x, row.y, row.width, row.height);
        if (!row.hint.empty()) w->setToolTip(fromUtf8(row.hint));
    }
    for (int y : {188, 243}) {
        auto* button = new QPushButton(y == 188 ? QStringLiteral("План") : QStringLiteral("Смета"), &window);
        button->setGeometry(650, y, 70, 25);
    }
    // Installed before show, so that the first paint cannot be missed.
    if (qgetenv("CEILCALC_QUIT_AFTER_SHOW") == "1") window.installEventFilter(new FirstPaint);
    window.show();
    return QApplication::exec();
}
