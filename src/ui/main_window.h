#pragma once
// The calculator's top-level window: fixed outer size, centred by that size, caption bar with
// system menu, minimize and close only. Every way of closing it (the title bar, Alt+F4, the
// system menu, the program's own request) reaches the close listener before it goes.

#include <QWidget>

#include "scheme/controls.h"

namespace ui {

class MainWindow final : public QWidget {
public:
    MainWindow();

    void setCloseListener(scheme::CloseListener* listener) { closeListener_ = listener; }
    // Fits the client area so that the outer size, frame included, is the window's size, and
    // centres the window by it. Repeated when the platform learns the frame only later.
    void fitToFrame();

protected:
    bool event(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void moveEvent(QMoveEvent* event) override;

private:
    scheme::CloseListener* closeListener_ = nullptr;
    QMargins fittedFrame_{-1, -1, -1, -1};
    bool painted_ = false;
};

class MainWindowControl final : public scheme::WindowControl {
public:
    explicit MainWindowControl(MainWindow& window) : window_(window) {}
    ~MainWindowControl() override { window_.setCloseListener(nullptr); }
    void show() override;
    void requestClose() override { window_.close(); }
    void setListener(scheme::CloseListener* listener) override { window_.setCloseListener(listener); }

private:
    MainWindow& window_;
};

}  // namespace ui
