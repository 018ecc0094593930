/*
 * Supplies the accessibility interfaces through which a parent's radio buttons read as one group.
 * Qt asks radioFactory for an object's interface, and the object's type decides which class
 * answers. The window's interface swaps its radio buttons for their group, the group lists the
 * buttons, and each button names the group as its parent, so walks up and down the tree agree. The
 * shared RadioGroup is a child of the parent widget, created by groupOf on first use; it looks the
 * buttons up afresh on each call.
 */
#include "ui/radio_accessibility.h"

#include <QRadioButton>
#include <QWidget>
#include <QWindow>
#include <algorithm>

#include "ui/accessible_names.h"
#include "ui/main_window.h"

namespace ui {

namespace {

QAccessibleInterface* radioFactory(const QString&, QObject* object) {
    // Any radio button, by its meta-object: Qt asks for a button's interface already while
    // the button is being constructed, and keeps what it got.
    if (auto* radio = qobject_cast<QRadioButton*>(object)) return new RadioButtonAccessible(radio);
    if (auto* group = dynamic_cast<RadioGroup*>(object)) return new RadioGroupAccessible(group);
    if (auto* window = dynamic_cast<MainWindow*>(object)) return new RadioParentAccessible(window);
    // Null leaves the object to the other factories and to Qt's built-in interfaces.
    return nullptr;
}

// The group of the parent's radio buttons; nullptr where it has none.
RadioGroup* groupOf(QWidget& parent) {
    bool hasRadio = false;
    for (QObject* child : parent.children()) {  // no meta-object of their own: no qobject_cast
        if (auto* group = dynamic_cast<RadioGroup*>(child)) return group;
        hasRadio = hasRadio || qobject_cast<QRadioButton*>(child);
    }
    // Made only after the search, since the constructor adds the group to the very child list the
    // loop walks. The next call finds it there and returns the same one.
    return hasRadio ? new RadioGroup(parent) : nullptr;
}

// A null interface, or one whose object is gone, counts as no radio button.
bool isRadio(const QAccessibleInterface* iface) { return iface && qobject_cast<QRadioButton*>(iface->object()); }

}  // namespace

RadioGroup::RadioGroup(QWidget& parent) : QObject(&parent) {}

// The cast holds because the constructor accepts nothing but a QWidget as parent.
QWidget& RadioGroup::parentWidget() const { return *static_cast<QWidget*>(parent()); }

QList<QAbstractButton*> RadioGroup::buttons() const {
    QList<QAbstractButton*> out;
    for (QObject* child : parentWidget().children()) {
        if (auto* radio = qobject_cast<QRadioButton*>(child)) out.push_back(radio);
    }
    return out;
}

RadioButtonAccessible::RadioButtonAccessible(QAbstractButton* button)
    : QAccessibleWidget(button, QAccessible::RadioButton) {}

QAccessible::State RadioButtonAccessible::state() const {
    QAccessible::State s = QAccessibleWidget::state();
    s.checkable = true;
    s.checked = static_cast<const QAbstractButton*>(widget())->isChecked();
    return s;
}

QString RadioButtonAccessible::text(QAccessible::Text t) const {
    QString s = QAccessibleWidget::text(t);
    // Without an accessible name the button's own caption serves.
    if (t == QAccessible::Name && s.isEmpty()) s = static_cast<const QAbstractButton*>(widget())->text();
    return s;
}

QAccessibleInterface* RadioButtonAccessible::parent() const {
    if (QWidget* parent = widget()->parentWidget()) {
        // This may be the call that creates the group, when a button is asked before its window.
        if (RadioGroup* group = groupOf(*parent)) return QAccessible::queryAccessibleInterface(group);
    }
    return QAccessibleWidget::parent();
}

QStringList RadioButtonAccessible::actionNames() const {
    QStringList names;
    if (widget()->isEnabled()) names << pressAction();  // a click: the group rule checks it
    return names + QAccessibleWidget::actionNames();
}

void RadioButtonAccessible::doAction(const QString& actionName) {
    if (actionName == pressAction() && widget()->isEnabled()) {
        // animateClick returns at once and releases the button a moment later, so the checked
        // state may still be the old one when this call returns.
        static_cast<QAbstractButton*>(widget())->animateClick();
        return;
    }
    QAccessibleWidget::doAction(actionName);
}

RadioGroupAccessible::RadioGroupAccessible(RadioGroup* group) : QAccessibleObject(group) {}

// Null as long as the window has no native handle.
QWindow* RadioGroupAccessible::window() const { return group().parentWidget().window()->windowHandle(); }

QAccessibleInterface* RadioGroupAccessible::parent() const {
    return QAccessible::queryAccessibleInterface(&group().parentWidget());
}

QAccessibleInterface* RadioGroupAccessible::child(int index) const {
    const auto buttons = group().buttons();
    return index >= 0 && index < buttons.size() ? QAccessible::queryAccessibleInterface(buttons.at(index)) : nullptr;
}

int RadioGroupAccessible::childCount() const { return static_cast<int>(group().buttons().size()); }

int RadioGroupAccessible::indexOfChild(const QAccessibleInterface* child) const {
    // A null child, or one outside the group, gives -1.
    return child ? static_cast<int>(group().buttons().indexOf(child->object())) : -1;
}

QAccessibleInterface* RadioGroupAccessible::childAt(int x, int y) const {
    for (QAbstractButton* button : group().buttons()) {
        // x and y are screen coordinates, hence the mapping; hidden buttons cannot be hit.
        if (button->isVisible() && QRect(button->mapToGlobal(QPoint()), button->size()).contains(x, y)) {
            return QAccessible::queryAccessibleInterface(button);
        }
    }
    return nullptr;
}

QString RadioGroupAccessible::text(QAccessible::Text t) const {
    return t == QAccessible::Name
               ? QString::fromUtf8(kRadioGroupName.data(), static_cast<qsizetype>(kRadioGroupName.size()))
               : QString();
}

QRect RadioGroupAccessible::rect() const {
    // A null rectangle adds nothing to a union, so the first button sets the start: 80x20 buttons
    // at (10,10) and (10,35) give 80x45 at (10,10).
    QRect all;
    for (QAbstractButton* button : group().buttons()) all |= QRect(button->mapToGlobal(QPoint()), button->size());
    return all;
}

QAccessible::State RadioGroupAccessible::state() const {
    QAccessible::State s;
    const auto buttons = group().buttons();
    // A group without buttons is invisible too, since none_of holds for an empty list.
    s.invisible = std::none_of(buttons.begin(), buttons.end(), [](const QAbstractButton* b) { return b->isVisible(); });
    return s;
}

RadioParentAccessible::RadioParentAccessible(QWidget* window)
    : QAccessibleWidget(window, window->isWindow() ? QAccessible::Window : QAccessible::Client) {}

// The group takes the place of the first radio button and the later ones are dropped: edit, radio,
// radio, button become edit, group, button, and the last index goes from 3 to 2. child, childCount
// and indexOfChild all work from this list so that their indices agree.
std::vector<QAccessibleInterface*> RadioParentAccessible::children() const {
    std::vector<QAccessibleInterface*> out;
    bool grouped = false;
    for (int i = 0, n = QAccessibleWidget::childCount(); i < n; ++i) {
        QAccessibleInterface* child = QAccessibleWidget::child(i);
        if (!isRadio(child)) {
            out.push_back(child);
        } else if (!grouped) {
            grouped = true;
            out.push_back(QAccessible::queryAccessibleInterface(groupOf(*widget())));
        }
    }
    return out;
}

QAccessibleInterface* RadioParentAccessible::child(int index) const {
    const auto all = children();
    return index >= 0 && index < static_cast<int>(all.size()) ? all[static_cast<std::size_t>(index)] : nullptr;
}

int RadioParentAccessible::childCount() const { return static_cast<int>(children().size()); }

int RadioParentAccessible::indexOfChild(const QAccessibleInterface* child) const {
    const auto all = children();
    // Comparing pointers works because Qt keeps one interface per object. A radio button gives -1
    // here, as only its group is listed.
    const auto it = std::find(all.begin(), all.end(), child);
    return it == all.end() ? -1 : static_cast<int>(it - all.begin());
}

QAccessibleInterface* RadioParentAccessible::childAt(int x, int y) const {
    QAccessibleInterface* found = QAccessibleWidget::childAt(x, y);
    // A hit on a radio button is reported as its group; the group's own childAt leads on to the
    // button.
    return isRadio(found) ? QAccessible::queryAccessibleInterface(groupOf(*widget())) : found;
}

void installRadioAccessibility() { QAccessible::installFactory(radioFactory); }

}  // namespace ui
