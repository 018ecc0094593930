/*
 * Computes the window's position and client size by plain arithmetic on outer sizes and frame
 * margins.
 */
#include "ui/window_geometry.h"

namespace ui {

QPoint centredPosition(QSize screen, QSize outer) {
    return {(screen.width() - outer.width()) / 2, (screen.height() - outer.height()) / 2};
}

QPoint openingPosition(const QRect& screen, const QRect& available, QSize outer) {
    if (outer.width() > available.width() || outer.height() > available.height()) return available.topLeft();
    // The centred offset starts from the screen's own origin: x 1920, width 1280 and outer width
    // 400 give 1920 + 440 = 2360.
    return screen.topLeft() + centredPosition(screen.size(), outer);
}

QSize clientSize(QSize outer, QMargins frame) {
    return {outer.width() - frame.left() - frame.right(), outer.height() - frame.top() - frame.bottom()};
}

}  // namespace ui
