#include "scheme/form.h"

namespace scheme {

namespace {

std::string describe(const LinkRow& row, std::size_t rowNumber) {
    std::string text = "link row " + std::to_string(rowNumber) + " (" + std::string(row.from) + "." +
                       std::string(row.point) + (row.data ? " <- " : " -> ") + std::string(row.to) + "." +
                       std::string(row.op);
    if (!row.data && row.index != 0) text += " " + std::to_string(row.index);
    return text + ")";
}

[[noreturn]] void refuse(const LinkRow& row, std::size_t rowNumber, const std::string& why) {
    throw BuildError(describe(row, rowNumber) + ": " + why);
}

std::string quoted(std::string_view s) { return "\"" + std::string(s) + "\""; }

}  // namespace

Form::~Form() {
    dispatch_.setOn(false);  // nothing a dying element does may reach another
    byName_.clear();
    while (!elements_.empty()) elements_.pop_back();
}

Element* Form::find(std::string_view name) const {
    auto it = byName_.find(name);
    return it == byName_.end() ? nullptr : it->second;
}

Element& Form::element(std::string_view name, const LinkRow& row, std::size_t rowNumber) const {
    Element* e = find(name);
    if (!e) refuse(row, rowNumber, "no element named " + quoted(name));
    return *e;
}

void Form::link(const LinkRow& row, std::size_t rowNumber) {
    Element& from = element(row.from, row, rowNumber);
    Element& to = element(row.to, row, rowNumber);
    if (row.data) {
        DataLink* point = from.dataPoint(row.point);
        if (!point) refuse(row, rowNumber, quoted(row.from) + " has no data point " + quoted(row.point));
        const auto getter = getterByName(row.op);
        if (!getter) refuse(row, rowNumber, "no getter is named " + quoted(row.op));
        if (!to.answers(*getter)) refuse(row, rowNumber, quoted(row.to) + " has no getter " + quoted(row.op));
        if (point->linked()) {
            refuse(row, rowNumber, "the data point is linked already, to " + quoted(point->source->name()));
        }
        *point = DataLink{*getter, &to, row.index};
    } else {
        EventLink* out = from.output(row.point);
        if (!out) refuse(row, rowNumber, quoted(row.from) + " has no output " + quoted(row.point));
        const auto op = opByName(row.op);
        if (!op) refuse(row, rowNumber, "no input is named " + quoted(row.op));
        if (!to.accepts(*op)) refuse(row, rowNumber, quoted(row.to) + " has no input " + quoted(row.op));
        if (out->linked()) refuse(row, rowNumber, "the output is linked already, to " + quoted(out->target->name()));
        *out = EventLink{*op, &to, row.index};
    }
    ++linkCount_;
}

}  // namespace scheme
