/*
 * Carries text between a Qt edit field and the calculator's element, converting CP1251 bytes to
 * and from UTF-16, and passes user edits to the listener set at that moment.
 */
#include "ui/line_edit_control.h"

#include <QLineEdit>

#include "ui/qt_text.h"

namespace ui {

LineEditControl::LineEditControl(QLineEdit& edit) : edit_(edit) {
    edited_ = QObject::connect(&edit_, &QLineEdit::textEdited, [this] {
        if (listener_) listener_->userChangedText();
    });
}

// The connected lambda holds this, so it must not outlive the control.
LineEditControl::~LineEditControl() { QObject::disconnect(edited_); }

std::string LineEditControl::text() const { return toCp1251(edit_.text()); }

void LineEditControl::setText(const std::string& text) {
    edit_.setText(fromCp1251(text));
    edit_.setCursorPosition(0);
}

// With a selection, its start counts as the caret, whichever end the cursor is at.
int LineEditControl::caret() const {
    const int position = edit_.hasSelectedText() ? edit_.selectionStart() : edit_.cursorPosition();
    return codePointPosition(edit_.text(), position);
}

void LineEditControl::setCaret(int position) { edit_.setCursorPosition(utf16Position(edit_.text(), position)); }

}  // namespace ui
