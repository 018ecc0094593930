#pragma once
// What assistive technology reads from the frame radio pair. The buttons do not check
// themselves (the scheme's group rule does), and Qt reports such a button as a check box; here
// each is a radio button with its checked state and a press action that clicks it, and the
// buttons of one parent stand together in a grouping object named after their caption, their
// group as a screen reader finds it (Qt 6.4 carries no member-of relation to AT-SPI).

#include <QAccessibleObject>
#include <QAccessibleWidget>
#include <QObject>
#include <vector>

class QAbstractButton;

namespace ui {

// Stands for the radio buttons of its parent widget in the accessibility tree; made by the
// parent's interface when first needed, and gone with the parent.
class RadioGroup final : public QObject {
public:
    explicit RadioGroup(QWidget& parent);
    QWidget& parentWidget() const;
    // The parent's radio buttons, in creation order.
    QList<QAbstractButton*> buttons() const;
};

class RadioButtonAccessible final : public QAccessibleWidget {
public:
    explicit RadioButtonAccessible(QAbstractButton* button);
    QAccessible::Role role() const override { return QAccessible::RadioButton; }
    QAccessible::State state() const override;
    QString text(QAccessible::Text t) const override;
    QAccessibleInterface* parent() const override;
    QStringList actionNames() const override;
    void doAction(const QString& actionName) override;
};

class RadioGroupAccessible final : public QAccessibleObject {
public:
    explicit RadioGroupAccessible(RadioGroup* group);
    QWindow* window() const override;
    QAccessibleInterface* parent() const override;
    QAccessibleInterface* child(int index) const override;
    int childCount() const override;
    int indexOfChild(const QAccessibleInterface* child) const override;
    QAccessibleInterface* childAt(int x, int y) const override;
    QString text(QAccessible::Text t) const override;
    QRect rect() const override;
    QAccessible::Role role() const override { return QAccessible::Grouping; }
    QAccessible::State state() const override;

private:
    const RadioGroup& group() const { return *static_cast<const RadioGroup*>(object()); }
};

// The main window, whose radio buttons appear as one child, their group, in the place of the
// first of them.
class RadioParentAccessible final : public QAccessibleWidget {
public:
    explicit RadioParentAccessible(QWidget* window);
    QAccessibleInterface* child(int index) const override;
    int childCount() const override;
    int indexOfChild(const QAccessibleInterface* child) const override;
    QAccessibleInterface* childAt(int x, int y) const override;

private:
    std::vector<QAccessibleInterface*> children() const;
};

// Makes queryAccessibleInterface answer with the interfaces above. Call once the application
// object exists.
void installRadioAccessibility();

}  // namespace ui
