#pragma once
// The program's icon, for the window's caption bar and its taskbar entry.

#include <QIcon>

namespace ui {

// The 32-pixel image and the 128-pixel one, so that the window system picks the nearer size.
QIcon programIcon();

}  // namespace ui
