#include "ui/combo_control.h"

#include <QComboBox>
#include <QSignalBlocker>

#include "ui/qt_text.h"

namespace ui {

ComboControl::ComboControl(QComboBox& combo) : combo_(combo) {
    // activated, not currentIndexChanged: every item the user picks counts, with the mouse in the
    // opened list or with the keyboard, the one already shown included (picking it again is how
    // its consequences are redone); a selection the program makes emits no activated.
    changed_ = QObject::connect(&combo_, &QComboBox::activated, [this] {
        if (listener_) listener_->userChangedSelection();
    });
}

ComboControl::~ComboControl() { QObject::disconnect(changed_); }

void ComboControl::setItems(const std::vector<std::string>& items) {
    const QSignalBlocker quiet(&combo_);  // a selection the program makes is not a change
    combo_.clear();
    for (const std::string& item : items) combo_.addItem(fromCp1251(item));
    combo_.setCurrentIndex(items.empty() ? -1 : 0);
}

int ComboControl::currentIndex() const { return combo_.currentIndex(); }

}  // namespace ui
