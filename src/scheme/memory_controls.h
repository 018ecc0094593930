#pragma once
// The in-memory radio button, list, push button and window: the controls of the command-line
// tool and of the tests, and of every element until a toolkit control is attached. Their
// user actions report to the element as the toolkit's do. (The text control is in
// memory_text_control.h.)

#include <string>
#include <vector>

#include "scheme/controls.h"

namespace scheme {

class MemoryCheckControl final : public CheckControl {
public:
    bool checked() const override { return checked_; }
    void setChecked(bool checked) override { checked_ = checked; }
    void setListener(ClickListener* listener) override { listener_ = listener; }
    void click() {  // the user's click or Space
        if (listener_) listener_->userClicked();
    }

private:
    bool checked_ = false;
    ClickListener* listener_ = nullptr;
};

class MemoryListControl final : public ListControl {
public:
    void setItems(const std::vector<std::string>& items) override {
        items_ = items;
        index_ = items_.empty() ? -1 : 0;
    }
    int currentIndex() const override { return index_; }
    void setListener(SelectionListener* listener) override { listener_ = listener; }
    const std::vector<std::string>& items() const { return items_; }
    // The user picks item `index`; picking the selected one again is reported too.
    void choose(int index) {
        if (index < 0 || index >= static_cast<int>(items_.size())) return;
        index_ = index;
        if (listener_) listener_->userChangedSelection();
    }

private:
    std::vector<std::string> items_;
    int index_ = -1;
    SelectionListener* listener_ = nullptr;
};

class MemoryButtonControl final : public ButtonControl {
public:
    void setListener(ClickListener* listener) override { listener_ = listener; }
    void click() {
        if (listener_) listener_->userClicked();
    }

private:
    ClickListener* listener_ = nullptr;
};

class MemoryWindowControl final : public WindowControl {
public:
    void show() override {
        shown_ = true;
        ++showCount_;
    }
    void requestClose() override {
        if (listener_) listener_->closeRequested();
        closed_ = true;
        shown_ = false;
    }
    void setListener(CloseListener* listener) override { listener_ = listener; }
    bool shown() const { return shown_; }
    bool closed() const { return closed_; }
    int showCount() const { return showCount_; }

private:
    CloseListener* listener_ = nullptr;
    bool shown_ = false;
    bool closed_ = false;
    int showCount_ = 0;
};

}  // namespace scheme
