#pragma once
// Radio and push buttons that behave as the window's controls must: a radio button does not
// check itself (the group rule in the scheme does), takes its whole rectangle as the hot area,
// reports a double click as one click, and neither kind moves the focus on the arrow keys.
// Enter clicks a push button, as Space does.

#include <QMetaObject>
#include <QPushButton>
#include <QRadioButton>

#include "scheme/controls.h"

namespace ui {

class RadioButton final : public QRadioButton {
public:
    RadioButton(const QString& caption, QWidget* parent);

protected:
    void nextCheckState() override {}
    bool hitButton(const QPoint& position) const override { return rect().contains(position); }
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
};

class PushButton final : public QPushButton {
public:
    PushButton(const QString& caption, QWidget* parent);

protected:
    void keyPressEvent(QKeyEvent* event) override;
};

// True for the keys that must never move the focus between controls.
bool isNavigationKey(int key);

// Tells the element about each click the button reports (mouse, Space).
class ClickAdapter {
public:
    explicit ClickAdapter(QAbstractButton& button);
    ~ClickAdapter();
    ClickAdapter(const ClickAdapter&) = delete;
    ClickAdapter& operator=(const ClickAdapter&) = delete;
    void setListener(scheme::ClickListener* listener) { listener_ = listener; }

private:
    scheme::ClickListener* listener_ = nullptr;
    QMetaObject::Connection clicked_;
};

class RadioControl final : public scheme::CheckControl {
public:
    explicit RadioControl(RadioButton& button) : button_(button), clicks_(button) {}
    bool checked() const override { return button_.isChecked(); }
    void setChecked(bool checked) override { button_.setChecked(checked); }
    void setListener(scheme::ClickListener* listener) override { clicks_.setListener(listener); }

private:
    RadioButton& button_;
    ClickAdapter clicks_;
};

class PushButtonControl final : public scheme::ButtonControl {
public:
    explicit PushButtonControl(PushButton& button) : clicks_(button) {}
    void setListener(scheme::ClickListener* listener) override { clicks_.setListener(listener); }

private:
    ClickAdapter clicks_;
};

}  // namespace ui
