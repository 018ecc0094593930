#pragma once
// An edit field's text control on a QLineEdit. Every change the user makes (typing, paste,
// cut, undo, delete: textEdited) goes to the element; the program's setText does not, since
// the element runs its own change handling for those.

#include <QMetaObject>

#include "scheme/text_control.h"

class QLineEdit;

namespace ui {

class LineEditControl final : public scheme::TextControl {
public:
    explicit LineEditControl(QLineEdit& edit);
    ~LineEditControl() override;
    LineEditControl(const LineEditControl&) = delete;
    LineEditControl& operator=(const LineEditControl&) = delete;

    std::string text() const override;
    // QLineEdit leaves the caret at the end; the platform edit leaves it at 0.
    void setText(const std::string& text) override;
    int caret() const override;
    void setCaret(int position) override;
    void setListener(scheme::TextListener* listener) override { listener_ = listener; }

private:
    QLineEdit& edit_;
    scheme::TextListener* listener_ = nullptr;
    QMetaObject::Connection edited_;
};

}  // namespace ui
