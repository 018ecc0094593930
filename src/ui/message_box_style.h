#pragma once
// The Windows-style message box code (buttons + icon + default button) in Qt's terms, and
// the Windows code of the button that closed the box.

#include <QMessageBox>
#include <vector>

namespace ui {

struct BoxButton {
    QMessageBox::StandardButton button;
    int answer;  // IDOK 1, IDCANCEL 2, IDABORT 3, IDRETRY 4, IDIGNORE 5, IDYES 6, IDNO 7
};

struct BoxStyle {
    QMessageBox::Icon icon;
    std::vector<BoxButton> buttons;  // in the order shown
    int defaultButton;               // index into buttons
};

BoxStyle boxStyle(int style);

}  // namespace ui
