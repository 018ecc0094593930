#pragma once
// A job of several rooms: each room's inputs as the user typed them, its estimate (norms and
// layout), and the job's totals with the bars of both profiles packed over all its rooms.
// Toolkit-free: the window, the command-line tool, the project file and the browser share it.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "estimate/estimate.h"
#include "layout/outline.h"

namespace estimate {

// How a room's outline was entered.
enum class Shape {
    Rectangle,  // the two texts of JobInput, as in the main window
    Walls,      // walls in order with their turns
    Corners,    // corner coordinates, "X1,Y1 X2,Y2 ..." in metres
};

struct WallText {
    std::string length;  // metres as typed, UTF-8 ("2,5")
    layout::Turn turn = layout::Turn::Left;
};

// A room entered from an L, T or U template: its kind and its four sizes a, b, c, d as typed
// (metres, UTF-8; layout::outlineFromTemplate says what each is). The room is then
// Shape::Corners with the template's corners, so that a reader that knows no templates lays it.
struct TemplateText {
    layout::Template kind = layout::Template::L;
    std::array<std::string, 4> sizes;
};

struct RoomInput {
    std::string name;  // UTF-8
    Shape shape = Shape::Rectangle;
    // The texts of a rectangle, the frame, base, distance and layout settings. Its outline is
    // filled by readRoom from the walls or corners, not by the user.
    JobInput job;
    std::vector<WallText> walls;  // Shape::Walls
    std::string corners;          // Shape::Corners
    std::optional<TemplateText> shapeTemplate;  // Shape::Corners entered from a template: read from it
    // Norm texts typed over the frame's set, in catalogue order; empty keeps the set's norm.
    std::array<std::optional<std::string>, layout::kMaterialCount> norms;
};

struct Project {
    std::string name;  // the job's name, UTF-8 ("Квартира на Садовой")
    std::vector<RoomInput> rooms;
};

// A room's outline read from its texts (a rectangle's from its two sides).
struct RoomOutline {
    layout::Outline outline;                     // normalized; empty when refused
    std::optional<layout::OutlineError> error;   // walls or corners refused
    std::optional<layout::RoomError> sideError;  // a rectangle's side refused
    std::string refusedText;                     // the refused text, UTF-8
    int wall = -1;                               // Shape::Walls: the wall whose length text is refused, 0-based
    std::string cornersError;                    // Shape::Corners: readCorners' reason, English
    int templateSize = -1;                       // a template: the size whose text is refused, 0-based
    std::string templateRefusal;                 // a template's sizes refused: the editor's sentence
    bool refused() const { return error || sideError || !cornersError.empty() || !templateRefusal.empty(); }
};
RoomOutline readOutline(const RoomInput& room);
// Why a room is refused, one line in English naming the wall or corner (the command-line tool).
std::string outlineRefusalLine(const RoomOutline& outline);
// The same as one Russian sentence (the window, the job's table).
std::string outlineRefusalSentence(const RoomOutline& outline);

// The norm results of one room exactly as the calculation computes them: a rectangle through
// the form with its two texts; another outline with its area and perimeter put into the same
// arithmetic. The frame's set, then the room's own norms, the base and the distance.
struct RoomNorms {
    Snapshot shown;
    bool warnNoDistance = false;
};
RoomNorms normsOf(const RoomInput& room, const RoomOutline& outline);

struct RoomEstimate {
    RoomInput input;
    RoomOutline outline;
    Estimate estimate;  // estimate.input.outline is the room's outline
};

struct TotalRow {
    std::optional<std::int64_t> byNorm;    // the sum of the rooms' (none where a room has none)
    std::optional<std::int64_t> byLayout;  // profiles: the bars packed over the whole job
    int layoutBar = 0;                     // profiles: the bar the layout counts in, mm
};

struct JobEstimate {
    std::string name;
    Date date;
    std::vector<RoomEstimate> rooms;
    std::array<TotalRow, layout::kMaterialCount> total;
    // Both profiles packed over every room's pieces, per bar length used.
    std::vector<layout::BarUse> mainProfile, guideProfile;
    PriceList prices = defaultPriceList();
    BuyFrom buyFrom = BuyFrom::Layout;
};

JobEstimate makeJobEstimate(const Project& project, Date date, WithLayout withLayout = WithLayout::Yes);

// The job's totals again after a room changed (the window edits one room at a time).
void totalUp(JobEstimate& job);

// The price list and the choice of count for the job and every room in it: each document of a
// job (its table, JSON, CSV, PDF, the page's print) prices its rooms and its totals alike.
void priceJob(JobEstimate& job, const PriceList& prices, BuyFrom from);

// The rooms counted in the job's totals, their area (mm²) and perimeter (mm) summed.
struct JobSize {
    int rooms = 0;
    std::int64_t area = 0, perimeter = 0;
};
JobSize jobSize(const JobEstimate& job);

// Whether the rooms' money does not add up to the job's (packs, bars and sheets bought once for
// the job): every document then says so under each room's money.
bool roomsMoneyApart(const JobEstimate& job);

// The names of the rooms left out of the job's totals (outline or sizes refused), comma-separated;
// empty where every room counts.
std::string leftOut(const JobEstimate& job);

// The job as text, JSON and CSV (estimate/writers.h's formats, per room and then the totals).
// JSON: {"name", "date", "rooms": [each the one-room object with "name", "area", "perimeter",
// its rows and its "layout"], "total": [{"key", "norm_quantity", "layout_quantity", ...}]}.
std::string jobTextTable(const JobEstimate& job, bool withLayout);
std::string jobJson(const JobEstimate& job, bool withLayout);
std::string jobCsv(const JobEstimate& job, bool withLayout);

}  // namespace estimate
