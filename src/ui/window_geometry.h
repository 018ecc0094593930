#pragma once
// Where the main window stands and how big its client area is, from its outer size.

#include <QMargins>
#include <QPoint>
#include <QSize>

namespace ui {

// Centred on the whole screen (not the work area) by the outer size; truncating division,
// so a window larger than the screen starts off its top-left edge.
QPoint centredPosition(QSize screen, QSize outer);

// The client size that gives the outer size with the frame the platform reports.
QSize clientSize(QSize outer, QMargins frame);

}  // namespace ui
