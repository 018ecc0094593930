#pragma once
// A drop-down list's control on a non-editable QComboBox. Loading items reports nothing;
// each item the user picks afterwards, the one already shown included, goes to the element,
// which delivers it later through the event loop.

#include <QMetaObject>

#include "scheme/controls.h"

class QComboBox;

namespace ui {

class ComboControl final : public scheme::ListControl {
public:
    explicit ComboControl(QComboBox& combo);
    ~ComboControl() override;
    ComboControl(const ComboControl&) = delete;
    ComboControl& operator=(const ComboControl&) = delete;

    void setItems(const std::vector<std::string>& items) override;
    int currentIndex() const override;
    void setListener(scheme::SelectionListener* listener) override { listener_ = listener; }

private:
    QComboBox& combo_;
    scheme::SelectionListener* listener_ = nullptr;
    QMetaObject::Connection changed_;
};

}  // namespace ui
