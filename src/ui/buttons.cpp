#include "ui/buttons.h"

#include <QKeyEvent>
#include <QMouseEvent>

namespace ui {

bool isNavigationKey(int key) {
    switch (key) {
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown: return true;
    default: return false;
    }
}

RadioButton::RadioButton(const QString& caption, QWidget* parent) : QRadioButton(caption, parent) {
    // Qt's own exclusivity would make one tab stop of the pair, click on arrow keys and
    // refuse to uncheck; the scheme's group rule does the excluding instead.
    setAutoExclusive(false);
}

void RadioButton::mouseDoubleClickEvent(QMouseEvent* event) {
    // The second press of a double click is no click; its release then finds the button up.
    event->accept();
}

void RadioButton::keyPressEvent(QKeyEvent* event) {
    if (isNavigationKey(event->key())) {
        event->ignore();
        return;
    }
    QRadioButton::keyPressEvent(event);
}

PushButton::PushButton(const QString& caption, QWidget* parent) : QPushButton(caption, parent) {
    setAutoDefault(false);  // no button is the window's default button
    setDefault(false);
}

void PushButton::keyPressEvent(QKeyEvent* event) {
    if (isNavigationKey(event->key())) {
        event->ignore();
        return;
    }
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) &&
        (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
        // Enter clicks the focused button, as Space does; a held key clicks once.
        if (!event->isAutoRepeat()) click();
        event->accept();
        return;
    }
    QPushButton::keyPressEvent(event);
}

ClickAdapter::ClickAdapter(QAbstractButton& button) {
    clicked_ = QObject::connect(&button, &QAbstractButton::clicked, [this] {
        if (listener_) listener_->userClicked();
    });
}

ClickAdapter::~ClickAdapter() { QObject::disconnect(clicked_); }

}  // namespace ui
