/*
 * Filters the ways text enters a number field. Keyboard paste, the context menu and the middle
 * button meet in pasteNumber, while a drop is rebuilt with cleaned text and handed to QLineEdit.
 * Cleaning passes through CP1251, the encoding the shared number routine works in. Other input
 * keeps QLineEdit's own behaviour.
 */
#include "ui/number_edit.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>

#include "scheme/pasted_number.h"
#include "ui/qt_text.h"

namespace ui {

NumberEdit::NumberEdit(QWidget* parent) : QLineEdit(parent) {}

QString NumberEdit::cleaned(const QString& pasted) { return fromCp1251(scheme::pastedNumberText(toCp1251(pasted))); }

// A single insert replaces any selection and adds the text in one step, so listeners see one
// change. The read-only check is needed here because insert itself works on a read-only field.
void NumberEdit::pasteNumber(QClipboard::Mode mode) {
    if (isReadOnly()) return;
    const QString text = cleaned(QGuiApplication::clipboard()->text(mode));
    // Like QLineEdit's own paste: an empty clipboard still deletes a selection.
    if (!text.isEmpty() || hasSelectedText()) insert(text);
}

void NumberEdit::keyPressEvent(QKeyEvent* event) {
    if (event == QKeySequence::Paste) {
        pasteNumber();
        event->accept();
        return;
    }
    if (event->text() == QStringLiteral(",")) {
        // A substitute key event lets QLineEdit treat the comma as a typed point, including
        // replacing a selection; its acceptance is copied back to the real event.
        QKeyEvent point(event->type(), Qt::Key_Period, event->modifiers(), QStringLiteral("."), event->isAutoRepeat(),
                        static_cast<ushort>(event->count()));
        QLineEdit::keyPressEvent(&point);
        event->setAccepted(point.isAccepted());
        return;
    }
    QLineEdit::keyPressEvent(event);
}

void NumberEdit::contextMenuEvent(QContextMenuEvent* event) {
    QMenu* menu = createStandardContextMenu();
    // The menu's Paste goes through the same cleaning as Ctrl+V. Qt names its actions only by
    // their (translated) texts: "&Paste", then a tab and the shortcut.
    const QString pasteText = QLineEdit::tr("&Paste");
    for (QAction* action : menu->actions()) {
        if (action->text().section(QLatin1Char('\t'), 0, 0) != pasteText) continue;
        action->setObjectName(QStringLiteral("edit-paste"));
        // Qt's own paste slot has to go first, or one click would paste twice, once uncleaned.
        QObject::disconnect(action, &QAction::triggered, nullptr, nullptr);
        QObject::connect(action, &QAction::triggered, this, [this] { pasteNumber(); });
    }
    // popup returns at once, so the menu must delete itself when it closes.
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(event->globalPos());
}

void NumberEdit::mouseReleaseEvent(QMouseEvent* event) {
    QClipboard* clipboard = QGuiApplication::clipboard();
    if (event->button() == Qt::MiddleButton && clipboard->supportsSelection() && !isReadOnly()) {
        // The selection is dropped and the cursor moved to the click first, so that the text lands
        // there instead of replacing what was selected.
        deselect();
        setCursorPosition(cursorPositionAt(event->position().toPoint()));
        pasteNumber(QClipboard::Selection);
        event->accept();
        return;
    }
    QLineEdit::mouseReleaseEvent(event);
}

void NumberEdit::dropEvent(QDropEvent* event) {
    if (!event->mimeData()->hasText()) {
        QLineEdit::dropEvent(event);
        return;
    }
    // Lives on the stack, which suffices because the base handler runs before this function
    // returns.
    QMimeData data;
    data.setText(cleaned(event->mimeData()->text()));
    QDropEvent dropped(event->position(), event->possibleActions(), &data, event->buttons(), event->modifiers());
    dropped.setDropAction(event->dropAction());
    QLineEdit::dropEvent(&dropped);
    // The drag source learns the outcome from the original event, so the verdict and the action
    // are copied back.
    event->setAccepted(dropped.isAccepted());
    if (dropped.isAccepted()) event->setDropAction(dropped.dropAction());
}

}  // namespace ui
