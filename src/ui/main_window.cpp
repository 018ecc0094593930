#include "ui/main_window.h"

#include <QApplication>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QWindow>

#include "calculator/control_table.h"
#include "calculator/texts.h"
#include "ui/fonts.h"
#include "ui/program_icon.h"
#include "ui/window_geometry.h"

namespace ui {

namespace {

constexpr QSize kOuterSize{calculator::kWindowWidth, calculator::kWindowHeight};

}  // namespace

MainWindow::MainWindow() {
    setObjectName(QStringLiteral("MainWindow"));
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    const std::string_view caption = calculator::texts::WindowCaption;
    setWindowTitle(QString::fromUtf8(caption.data(), static_cast<qsizetype>(caption.size())));
    // Set before any control exists, so that the controls that share them inherit them.
    QPalette colours = palette();
    colours.setColor(QPalette::Window, colours.color(QPalette::Button));  // the button face
    const QColor text = fontColour(calculator::fontRecord(calculator::FontId::Window));
    for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText}) {
        colours.setColor(role, text);
    }
    setPalette(colours);
    setAutoFillBackground(true);
    setFont(controlFont(calculator::FontId::Window));
    winId();  // the platform window, so that its frame is known before any control exists
    fitToFrame();
}

void MainWindow::fitToFrame() {
    const QMargins frame = windowHandle() ? windowHandle()->frameMargins() : QMargins();
    if (frame == fittedFrame_) return;
    fittedFrame_ = frame;
    setFixedSize(clientSize(kOuterSize, frame));
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        // pos() is the frame's corner.
        move(openingPosition(screen->geometry(), screen->availableGeometry(), kOuterSize));
    }
}

bool MainWindow::event(QEvent* event) {
    const bool firstPaint = event->type() == QEvent::Paint && !painted_;
    const bool handled = QWidget::event(event);
    if (firstPaint) {
        painted_ = true;
        // The window's icon, and the application's for the taskbar entry and any later window,
        // once the window stands painted: reading the icon's files looks through Qt's image
        // and icon plugins first, some 5 ms that the first paint does not need.
        QMetaObject::invokeMethod(
            this,
            [this] {
                const QIcon icon = programIcon();
                QApplication::setWindowIcon(icon);
                setWindowIcon(icon);
            },
            Qt::QueuedConnection);
    }
    return handled;
}

void MainWindow::closeEvent(QCloseEvent* event) {
    if (closeListener_) closeListener_->closeRequested();
    event->accept();  // a close request is never refused
}

void MainWindow::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    fitToFrame();
}

void MainWindow::moveEvent(QMoveEvent* event) {
    QWidget::moveEvent(event);
    fitToFrame();  // a window manager reports its frame once it has framed the window
}

void MainWindowControl::show() { window_.show(); }

}  // namespace ui
