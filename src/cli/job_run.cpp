// The tool's jobs: a room of any outline (a job of one room), a project file's rooms, and the
// room of the options written as a project.

#include <algorithm>
#include <ostream>

#include "cli/run.h"
#include "estimate/catalogue.h"
#include "estimate/job.h"
#include "estimate/project.h"
#include "estimate/refusal.h"
#include "estimate/writers.h"
#include "scheme/cp1251.h"

namespace cli {

namespace {

// The help text of --name quotes this default, so the two change together.
constexpr std::string_view kFirstRoomName = "Помещение 1";

// The index counts from 0 and the label from 1: a second room without a name is called room "#2".
std::string roomLabel(const estimate::Project& project, const estimate::RoomEstimate& room, std::size_t index) {
    // A lone room given by the options is "the outline"; a project's rooms are named.
    if (project.rooms.size() == 1 && project.name.empty() && room.input.shape == estimate::Shape::Corners)
        return "the outline";
    // One piece at a time: GCC 12 warns falsely on a chain of string additions here.
    std::string label = "room \"";
    if (room.input.name.empty()) {
        label += '#';
        label += std::to_string(index + 1);
    } else {
        label += room.input.name;
    }
    label += '"';
    return label;
}

// Tries the outline first, then a side that could not be read, then the estimate's own refusal;
// the first that yields a line wins. The result is empty when none applies.
std::string refusalOf(const estimate::RoomEstimate& room) {
    std::string line = estimate::outlineRefusalLine(room.outline);
    if (line.empty() && room.outline.sideError)
        line = estimate::refusalLine(*room.outline.sideError, room.outline.refusedText);
    if (line.empty() && room.estimate.refusal)
        line = estimate::refusalLine(*room.estimate.refusal, room.estimate.refusedText);
    return line;
}

}  // namespace

// Turns the filled form and the options into the room that a job computes or a project file
// stores. The settings and choices come from readJob; the norms are compared last, because what
// counts as typed over depends on those choices.
estimate::RoomInput roomOf(const calculator::CalculatorForm& form, const Options& options) {
    estimate::RoomInput room;
    room.name = options.roomName.empty() ? std::string(kFirstRoomName) : options.roomName;
    room.job = estimate::readJob(form, options.layout.settings);
    if (options.outline) {
        room.shape = estimate::Shape::Corners;
        room.corners = *options.outline;
        // The corners now give the size, so sides left in the form must not travel along as a
        // second answer.
        room.job.length.clear();
        room.job.width.clear();
    }
    // The norms typed over the set: the fields that differ from what the choices alone give.
    estimate::RoomInput plain;
    // A room with the same choices but no sides and no norms of its own, so that normsOf shows the
    // untouched set for comparison.
    plain.job = room.job;
    plain.job.length.clear();
    plain.job.width.clear();
    const estimate::RoomNorms set = estimate::normsOf(plain, {});
    for (std::size_t i = 0; i < estimate::kCatalogue.size(); ++i) {
        // The form holds code page 1251 and the set is compared as UTF-8; without the conversion a
        // Cyrillic text would count as changed. Equal texts are left out, so the room carries just
        // the norms that differ.
        const std::string text = scheme::cp1251ToUtf8(form.edit(estimate::kCatalogue[i].normField).text());
        if (text != set.shown.rows[i].norm) room.norms[i] = text;
    }
    return room;
}

bool saveRoom(const estimate::RoomInput& room, const std::string& path, std::ostream& err) {
    // A file that the program would refuse to open is not written.
    if (const estimate::RoomOutline outline = estimate::readOutline(room); outline.refused()) {
        err << "ceilcalc-cli: not writing " << path << ": " << estimate::outlineRefusalLine(outline) << "\n";
        return false;
    }
    estimate::Project project;
    project.rooms.push_back(room);
    if (const std::optional<std::string> reason = estimate::saveProject(path, project)) {
        err << "ceilcalc-cli: cannot write " << path << ": " << *reason << "\n";
        return false;
    }
    return true;
}

// Computes and prices the job, reports each room's troubles on err, prints the job to out, then
// has the files drawn. Returns 0 when all went well, else 1 or a higher status from the writers. A
// refused room does not stop the others: they are still printed and drawn, but the status stays
// raised.
int runJob(const estimate::Project& project, const Options& options, const estimate::PriceList& prices,
           std::ostream& out, std::ostream& err, const calculator::CalculatorForm& form,
           const DocumentWriter& documents, const JobDocumentWriter& jobDocuments) {
    const bool files = !options.planPath.empty() || !options.estimatePath.empty();
    const bool withLayout = options.layout.enabled;
    // The drawings need the layout even when the output does not show it, so asking for a file is
    // enough to compute it.
    estimate::JobEstimate job = estimate::makeJobEstimate(
        project, estimate::today(), withLayout || files ? estimate::WithLayout::Yes : estimate::WithLayout::No);
    // A --prices choice of what to buy from goes before the job's own; pricing must precede the
    // printing below.
    estimate::priceJob(job, prices, options.prices.buyFrom.value_or(job.buyFrom));

    int status = 0;
    std::size_t counted = 0;
    for (std::size_t i = 0; i < job.rooms.size(); ++i) {
        const estimate::RoomEstimate& room = job.rooms[i];
        const std::string label = roomLabel(project, room, i);
        if (room.outline.refused() || estimate::refused(room.estimate)) {
            err << "ceilcalc-cli: " << label << " is refused: " << refusalOf(room) << "\n";
            status = 1;
            continue;
        }
        // Counts rooms that have an estimate; one that lacks just its layout is included, so its
        // norm figures still get printed.
        ++counted;
        if (withLayout && !room.estimate.layout && room.estimate.refusal) {
            err << "ceilcalc-cli: the layout refuses " << label << ": "
                << estimate::refusalLine(*room.estimate.refusal, room.estimate.refusedText) << "\n";
            status = 1;
        }
        if (!room.estimate.warnings.empty()) {
            err << "ceilcalc-cli: warning: ";
            if (job.rooms.size() > 1 || !project.name.empty()) err << label << ": ";
            err << kNoDistanceWarning << "\n";
        }
    }
    // A lone room refused answers nothing: no job of it is printed.
    if (counted == 0 && job.rooms.size() == 1) return 1;

    switch (options.format) {
    case Format::Table: out << estimate::jobTextTable(job, withLayout); break;
    case Format::Json: out << estimate::jobJson(job, withLayout); break;
    case Format::Csv: out << estimate::jobCsv(job, withLayout); break;
    }
    if (!files) return status;
    // A lone refused room has returned above, so this is a job of several rooms, or of none.
    if (counted == 0) {
        err << "ceilcalc-cli: no room of the job can be drawn\n";
        return 1;
    }
    // std::max keeps an earlier failure: status 1 with files written well still gives 1.
    if (jobDocuments) return std::max(status, jobDocuments(job, options, err));
    // With one room and counted above 0, front() is a room that was accepted.
    if (job.rooms.size() == 1) return std::max(status, documents(job.rooms.front().estimate, form, options, err));
    err << "ceilcalc-cli: --plan and --estimate of a job of several rooms are not drawn by this build\n";
    return std::max(status, 1);
}

}  // namespace cli
