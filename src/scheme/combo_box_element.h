#pragma once
// A drop-down list: items split from one text; each item the user picks (the one already
// selected included) is delivered later through the event loop, with the index selected when
// it is handled.

#include <memory>
#include <string>
#include <vector>

#include "scheme/controls.h"
#include "scheme/element.h"
#include "scheme/services.h"

namespace scheme {

// Lines start at every character and run to the next CR; an LF right after a CR is skipped.
std::vector<std::string> splitItems(const std::string& items);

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
    void choose(int index);

private:
    std::vector<std::string> items_;
    int index_ = -1;
    SelectionListener* listener_ = nullptr;
};

class ComboBoxElement final : public Element, private SelectionListener {
public:
    ComboBoxElement(std::string name, EventLoop& loop);
    ~ComboBoxElement() override;

    std::string Items;  // code page 1251, items separated by CR LF
    EventLink ChangedOut;

    void attach(ListControl& control);
    ListControl& control() { return *control_; }
    MemoryListControl& memoryControl() { return memory_; }
    // Fills the list from Items; selects item 0 and reports nothing.
    void loadItems();

    // ItemIndex: the index of the item the list shows, as an Integer.
    void get(Getter getter, Value& value, std::uint16_t index) override;
    EventLink* output(std::string_view name) override { return name == "ChangedOut" ? &ChangedOut : nullptr; }

private:
    void userChangedSelection() override;
    void deliverChange();

    EventLoop& loop_;
    MemoryListControl memory_;
    ListControl* control_ = &memory_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace scheme
