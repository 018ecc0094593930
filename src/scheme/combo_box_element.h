#pragma once
// A drop-down list: items split from one text; each item the user picks (the one already
// selected included) is delivered later through the event loop, with the index selected when
// it is handled.

#include <memory>
#include <string>
#include <vector>

#include "scheme/controls.h"
#include "scheme/memory_controls.h"
#include "scheme/ports.h"
#include "scheme/services.h"

namespace scheme {

// Lines start at every character and run to the next CR; an LF right after a CR is skipped.
std::vector<std::string> splitItems(const std::string& items);

class ComboBoxElement final : public Declared<ComboBoxElement>, private SelectionListener {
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

private:
    void userChangedSelection() override;
    void deliverChange();

    EventLoop& loop_;
    MemoryListControl memory_;
    ListControl* control_ = &memory_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

template <>
struct Ports<ComboBoxElement> {
    static constexpr std::array<Op, 0> inputs{};
    static constexpr std::array getters{Getter::ItemIndex};
    static constexpr std::array outputs{makeOutput("ChangedOut", &ComboBoxElement::ChangedOut)};
    static constexpr std::array<DataPort<ComboBoxElement>, 0> dataPoints{};
};

}  // namespace scheme
