/*
 * Wires a form's elements from table rows and tears them down. Each row's two names are looked up
 * in the name map, then the port and the operation are checked, and only then is the link written
 * into the port that the "from" element handed out. Any mismatch throws a BuildError that quotes
 * the row, so a refused row changes neither links nor count; rows linked before it stay.
 */
#include "scheme/form.h"

#include <initializer_list>

namespace scheme {

namespace {

// Joined by appending: GCC 12 warns (-Wrestrict, wrongly) on "literal" + std::string temporaries.
std::string joined(std::initializer_list<std::string_view> parts) {
    std::string text;
    for (std::string_view part : parts) text.append(part);
    return text;
}

std::string quoted(std::string_view s) { return joined({"\"", s, "\""}); }

// An event row numbered 4 with index 2 reads: link row 4 (a.out -> b.set 2). An event index of 0
// is left out.
std::string describe(const LinkRow& row, std::size_t rowNumber) {
    std::string text = joined({"link row ", std::to_string(rowNumber), " (", row.from, ".", row.point,
                               row.data ? " <- " : " -> ", row.to, ".", row.op});
    if (!row.data && row.index != 0) text.append(joined({" ", std::to_string(row.index)}));
    return text.append(")");
}

[[noreturn]] void refuse(const LinkRow& row, std::size_t rowNumber, const std::string& why) {
    throw BuildError(joined({describe(row, rowNumber), ": ", why}));
}

}  // namespace

Form::~Form() {
    dispatch_.setOn(false);  // nothing a dying element does may reach another
    // The keys are views into the names the elements own, so the map is emptied before they are
    // freed. Popping from the back then gives reverse creation order, which the vector's own
    // destructor does not promise.
    byName_.clear();
    while (!elements_.empty()) elements_.pop_back();
}

Element* Form::find(std::string_view name) const {
    auto it = byName_.find(name);
    return it == byName_.end() ? nullptr : it->second;
}

Element& Form::element(std::string_view name, const LinkRow& row, std::size_t rowNumber) const {
    Element* e = find(name);
    if (!e) refuse(row, rowNumber, joined({"no element named ", quoted(name)}));
    return *e;
}

// In a data row the arrow points backwards: "from" holds the link and "to" is the source it asks.
void Form::link(const LinkRow& row, std::size_t rowNumber) {
    Element& from = element(row.from, row, rowNumber);
    Element& to = element(row.to, row, rowNumber);
    if (row.data) {
        DataLink* point = from.dataPoint(row.point);
        if (!point) refuse(row, rowNumber, joined({quoted(row.from), " has no data point ", quoted(row.point)}));
        const auto getter = getterByName(row.op);
        if (!getter) refuse(row, rowNumber, joined({"no getter is named ", quoted(row.op)}));
        if (!to.answers(*getter)) refuse(row, rowNumber, joined({quoted(row.to), " has no getter ", quoted(row.op)}));
        if (point->linked()) {
            refuse(row, rowNumber, joined({"the data point is linked already, to ", quoted(point->source->name())}));
        }
        *point = DataLink{*getter, &to, row.index};
    } else {
        EventLink* out = from.output(row.point);
        if (!out) refuse(row, rowNumber, joined({quoted(row.from), " has no output ", quoted(row.point)}));
        const auto op = opByName(row.op);
        if (!op) refuse(row, rowNumber, joined({"no input is named ", quoted(row.op)}));
        if (!to.accepts(*op)) refuse(row, rowNumber, joined({quoted(row.to), " has no input ", quoted(row.op)}));
        // A port holds one link, so a second row for it is refused instead of replacing the first.
        if (out->linked())
            refuse(row, rowNumber, joined({"the output is linked already, to ", quoted(out->target->name())}));
        *out = EventLink{*op, &to, row.index};
    }
    ++linkCount_;
}

}  // namespace scheme
