/*
 * Reads the calculator's form into plain structs, turns a job into the layout's input and names
 * its choices for output. The form's texts are in cp1251 and the structs hold UTF-8, so readJob
 * and snapshot convert on the way in, and layoutInput converts the two sides back before readRoom
 * parses them. The name functions return views, not copies.
 */
#include "estimate/job.h"

#include "calculator/texts.h"
#include "estimate/catalogue.h"
#include "estimate/texts.h"
#include "layout/outline.h"
#include "scheme/cp1251.h"

namespace estimate {

namespace {

// A list's item text without its blank first item and its padding blanks.
std::string_view itemText(std::string_view items, int index) {
    // Item 0 is the blank one that stands for no choice; an index past the last item gets the dash
    // as well.
    if (index <= 0) return texts::Dash;
    std::size_t start = 0;
    for (int i = 0; i < index; ++i) {
        const std::size_t next = items.find("\r\n", start);
        if (next == std::string_view::npos) return texts::Dash;
        start = next + 2;
    }
    // The last item may have no line break after it: find then gives npos, and the oversized
    // length makes substr take the rest.
    std::string_view item = items.substr(start, items.find("\r\n", start) - start);
    while (!item.empty() && item.front() == ' ') item.remove_prefix(1);
    while (!item.empty() && item.back() == ' ') item.remove_suffix(1);
    return item;
}

}  // namespace

JobInput readJob(const calculator::CalculatorForm& form, const layout::Settings& settings) {
    JobInput job;
    job.length = scheme::cp1251ToUtf8(form.edit("LengthEdit").text());
    job.width = scheme::cp1251ToUtf8(form.edit("WidthEdit").text());
    job.frame = form.radio("ReinforcedFrameRadio").checked() ? layout::Frame::Reinforced : layout::Frame::Standard;
    const int base = form.combo("BaseMaterialCombo").control().currentIndex();
    // Positions 1 and 2 are the real choices; any other index, the blank item's included, means
    // none.
    job.base = base == 1   ? layout::BaseCeiling::Concrete
               : base == 2 ? layout::BaseCeiling::Wood
                           : layout::BaseCeiling::None;
    const int distance = form.combo("DistanceCombo").control().currentIndex();
    job.distance = distance == 1   ? layout::Distance::Near
                   : distance == 2 ? layout::Distance::Far
                                   : layout::Distance::None;
    job.settings = settings;
    return job;
}

LayoutInput layoutInput(const JobInput& job) {
    // Both ways of giving a room end here, so they differ in nothing but the room's size.
    auto inputOf = [&job](layout::Room room) {
        layout::Input input;
        input.room = room;
        input.outline = job.outline;
        input.frame = job.frame;
        input.base = job.base;
        input.distance = job.distance;
        input.settings = job.settings;
        return LayoutInput{input, std::nullopt, {}};
    };
    if (!job.outline.empty()) {
        // An outline replaces the two texts; it was read and checked when it was entered.
        const layout::Rect r = layout::bounds(job.outline);
        // The room becomes the outline's bounding box, while the outline itself travels in the
        // input: x from 0 to 5000 and y from 0 to 4000 give {5000, 4000}.
        return inputOf({r.x1 - r.x0, r.y1 - r.y0});
    }
    // The layout reads a side as the field does, in its code page.
    const layout::RoomReading reading =
        layout::readRoom(scheme::utf8ToCp1251(job.length), scheme::utf8ToCp1251(job.width));
    if (reading.error) {
        // The refused text is the job's own UTF-8 one, not the cp1251 copy that was parsed.
        return {std::nullopt, reading.error, reading.error->side == layout::Side::Length ? job.length : job.width};
    }
    return inputOf(reading.room);
}

Snapshot snapshot(const calculator::CalculatorForm& form) {
    auto labelText = [&](std::string_view name) { return scheme::cp1251ToUtf8(form.label(name).text()); };
    Snapshot s;
    s.area = labelText("AreaValue");
    s.perimeter = labelText("PerimeterValue");
    s.anchorName = labelText("AnchorName");
    s.hangerName = labelText("HangerName");
    for (std::size_t i = 0; i < kCatalogue.size(); ++i) {
        const Material& m = kCatalogue[i];
        // The order must match Snapshot::Row: name, norm, unit, quantity. All four are strings, so
        // a swap would still compile. The norm comes from an edit field, the others from labels.
        s.rows[i] = {labelText(m.nameLabel), scheme::cp1251ToUtf8(form.edit(m.normField).text()),
                     labelText(m.unitLabel), labelText(m.quantityLabel)};
    }
    return s;
}

// The result points into the caller's text, which must outlive it.
std::string_view exportName(std::string_view label) {
    while (!label.empty() && label.back() == ' ') label.remove_suffix(1);
    return label;
}

std::string_view frameName(layout::Frame frame) {
    return frame == layout::Frame::Reinforced ? calculator::texts::ReinforcedFrame : calculator::texts::StandardFrame;
}

std::string_view baseName(layout::BaseCeiling base) {
    // The enum's value serves as the item's position, so the enumerators must keep the list's
    // order, with None at the blank item. The same holds for distanceName.
    return itemText(calculator::texts::BaseMaterialItems, static_cast<int>(base));
}

std::string_view distanceName(layout::Distance distance) {
    return itemText(calculator::texts::DistanceItems, static_cast<int>(distance));
}

}  // namespace estimate
