#pragma once
// A set of elements that live and die together: it creates them, links them from table rows
// (each link checked at both ends), owns their dispatch switch and frees them in reverse
// creation order.

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "scheme/element.h"

namespace scheme {

// One link as a table writes it: an event link (output -> input) or a data link (data point
// <- getter).
struct LinkRow {
    bool data;
    std::string_view from;   // the element whose output or data point is set
    std::string_view point;  // output or data point name
    std::string_view to;     // target element, or the source of a data link
    std::string_view op;     // input name, or getter name
    std::uint16_t index;
};

// A table that does not fit the elements it wires; the message names the row.
class BuildError : public std::logic_error {
public:
    using std::logic_error::logic_error;
};

class Form {
public:
    Form() = default;
    ~Form();
    Form(const Form&) = delete;
    Form& operator=(const Form&) = delete;

    // A new element of this form; its name must be new.
    template <class T, class... Args>
    T& create(std::string name, Args&&... args) {
        if (byName_.contains(name)) throw BuildError(std::string("two elements named \"").append(name).append("\""));
        auto element = std::make_unique<T>(std::move(name), std::forward<Args>(args)...);
        T& ref = *element;
        ref.joinDispatch(dispatch_);
        elements_.push_back(std::move(element));
        byName_.emplace(ref.name(), &ref);
        return ref;
    }

    // Sets the link of table row `rowNumber`. Refuses an unknown element, a port or operation
    // the element's kind does not declare, and an output or data point linked already.
    void link(const LinkRow& row, std::size_t rowNumber);

    Element* find(std::string_view name) const;
    // In creation order.
    const std::vector<std::unique_ptr<Element>>& elements() const { return elements_; }
    std::size_t linkCount() const { return linkCount_; }
    // Off until the form's main window starts, and again from its close request on.
    Dispatch& dispatch() { return dispatch_; }
    const Dispatch& dispatch() const { return dispatch_; }

private:
    Element& element(std::string_view name, const LinkRow& row, std::size_t rowNumber) const;

    Dispatch dispatch_;
    std::vector<std::unique_ptr<Element>> elements_;
    std::unordered_map<std::string_view, Element*> byName_;
    std::size_t linkCount_ = 0;
};

}  // namespace scheme
