#pragma once
// Where the main window stands and how big its client area is, from its outer size.

#include <QMargins>
#include <QPoint>
#include <QRect>
#include <QSize>

namespace ui {

// Centred on the whole screen (not the work area) by the outer size, truncating division.
QPoint centredPosition(QSize screen, QSize outer);

// Where the window opens: centred on the screen when it fits in the available area (the
// screen less panels and taskbars); otherwise at that area's top-left corner, so that its
// title bar is never off-screen.
QPoint openingPosition(const QRect& screen, const QRect& available, QSize outer);

// The client size that gives the outer size with the frame the platform reports.
QSize clientSize(QSize outer, QMargins frame);

}  // namespace ui
