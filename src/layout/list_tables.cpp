/*
 * Formats a layout's setting-out positions and cutting lists as tables of strings, and writes such
 * a table as CSV. The cutting lists come first: pieceMarks numbers their pieces, and the cut
 * tables then look each mark up by the piece index the list entry carries. Layout, lists and marks
 * must therefore belong together, since these indices are used without a range check. The
 * direction of the mains decides which walls the headings name and which of x and y goes under
 * each. Nothing is kept between calls.
 */
#include "layout/list_tables.h"

#include <string_view>

namespace layout {

namespace {

// Positions share one cell, separated by blanks: {400, 1300} gives "400 1300", and no values give
// an empty cell.
std::string joined(const std::vector<int>& values) {
    std::string out;
    for (int v : values) {
        if (!out.empty()) out += ' ';
        out += std::to_string(v);
    }
    return out;
}

// Any setting other than AlongWidth counts as along the length. The same test in lists.cpp decides
// what u and v are, so the two must agree or the headings would name the wrong walls for the
// positions.
bool alongLength(const Layout& l) { return l.input.settings.mains != MainsDirection::AlongWidth; }

// An outline's walls are numbered from 1 as its editor and its plan number them; a rectangle's
// have their letters.
std::string use(const BarPiece& p, bool numberedWalls) {
    switch (p.use) {
    case PieceUse::Main: return "профиль " + mainMark(p.of);
    case PieceUse::Row: return "перемычка ряда " + rowMark(p.of);
    // kWallLetters has four entries, so an outline, whose wall index can pass 3, has to come with
    // numberedWalls set. Wall 2 reads "Г" in a rectangle and "3" in an outline.
    case PieceUse::Wall:
        return "стена " + (numberedWalls ? std::to_string(p.of + 1)
                                         : std::string(kWallLetters[static_cast<std::size_t>(p.of)]));
    }
    return {};
}

// One row per piece, with the bar's number, counted from 1, on its first row only; a bar without
// pieces gets no row.
TextTable barTable(std::string title, const std::vector<BarCut>& bars, const std::vector<std::string>& mainMarks,
                   const std::vector<std::string>& otherMarks, bool numberedWalls) {
    TextTable t{std::move(title), {"Хлыст", "Деталь", "Длина, мм", "Куда"}, {}};
    for (const BarCut& bar : bars) {
        bool first = true;
        for (const BarPiece& p : bar.pieces) {
            // p.piece indexes a different layout vector depending on the use, so the marks must be
            // picked by use before indexing.
            const std::vector<std::string>& marks = p.use == PieceUse::Main ? mainMarks : otherMarks;
            t.rows.push_back({first ? std::to_string(bar.bar + 1) : std::string(),
                              marks[static_cast<std::size_t>(p.piece)], std::to_string(p.length), use(p, numberedWalls)});
            first = false;
        }
    }
    return t;
}

}  // namespace

std::string csvField(std::string_view text) {
    if (text.find_first_of(",\"\r\n") == std::string_view::npos) return std::string(text);
    std::string out = "\"";
    // Going byte by byte is fine for UTF-8: the bytes of a multi-byte character are all above
    // 0x7F, so none can pass for a quote. For example, a"b becomes "a""b".
    for (char c : text) {
        if (c == '"') out += '"';
        out += c;
    }
    return out + "\"";
}

std::string mainMark(int main) { return "М" + std::to_string(main + 1); }
std::string rowMark(int row) { return "Р" + std::to_string(row + 1); }

// Across the mains from the wall the first band starts at; along them from the end wall they
// start at (the plan's (0, 0) corner lies on both).
// On an outline the walls are numbered as the plan numbers them, and the one on the line y = 0
// (or x = 0) is the one a crew measures from: the (0, 0) corner need not be a corner of the room.
std::string outlineWallOn(const Layout& l, bool onY0) {
    // Returns the number of the first wall with both ends on the line, or an empty string when
    // there is none. The modulo closes the outline, so the wall from the last corner back to the
    // first is tested too.
    const std::vector<Point>& c = l.input.outline;
    for (std::size_t i = 0; i < c.size(); ++i) {
        const Point& a = c[i];
        const Point& b = c[(i + 1) % c.size()];
        if (onY0 ? a.y == 0 && b.y == 0 : a.x == 0 && b.x == 0) return std::to_string(i + 1);
    }
    return {};
}
// Mains along the length run along x, so the distance across them is y, measured from the wall y =
// 0 (index 0, "А"). Otherwise it is x, measured from x = 0 (index 2, "Г"). alongWall makes the
// opposite choice.
std::string acrossWall(const Layout& l) {
    if (!l.input.outline.empty()) return outlineWallOn(l, alongLength(l));
    return std::string(alongLength(l) ? kWallLetters[0] : kWallLetters[2]);
}
std::string alongWall(const Layout& l) {
    if (!l.input.outline.empty()) return outlineWallOn(l, !alongLength(l));
    return std::string(alongLength(l) ? kWallLetters[2] : kWallLetters[0]);
}

PieceMarks pieceMarks(const Layout& l, const CutLists& lists) {
    PieceMarks m;
    // The marks are filled in list order but stored by layout index, so every vector needs its
    // full size first. A piece absent from the lists would keep an empty mark.
    m.mainPieces.resize(l.mainPieces.size());
    m.inserts.resize(l.inserts.size());
    m.guides.resize(l.guides.size());
    m.sheetPieces.resize(l.sheetPieces.size());
    int n = 0;
    for (const BarCut& bar : lists.mainProfile) {
        for (const BarPiece& p : bar.pieces) {
            // Main pieces and inserts are cut from the same bars and share one count. If bar 0
            // holds a main piece and an insert and bar 1 another main piece, they become П1, П2
            // and П3, with П2 stored in inserts.
            auto& marks = p.use == PieceUse::Main ? m.mainPieces : m.inserts;
            marks[static_cast<std::size_t>(p.piece)] = "П" + std::to_string(++n);
        }
    }
    // Each kind of piece is numbered from 1 again; the letter keeps the marks apart.
    n = 0;
    for (const BarCut& bar : lists.guideProfile) {
        for (const BarPiece& p : bar.pieces) m.guides[static_cast<std::size_t>(p.piece)] = "Н" + std::to_string(++n);
    }
    n = 0;
    for (const SheetCut& sheet : lists.sheets) {
        for (const SheetCutPiece& p : sheet.pieces) {
            m.sheetPieces[static_cast<std::size_t>(p.piece)] = "Л" + std::to_string(++n);
        }
    }
    return m;
}

// Mains come first, then the carrying rows. A row has just its position along the mains, so its
// other cells are filled with empty strings to keep five fields under the five headings.
TextTable settingOutTable(const Layout& l, const SettingOut& s) {
    const std::string across(acrossWall(l)), along(alongWall(l));
    TextTable t{"Разбивка: профили ПП и ряды перемычек",
                {"Элемент", "От стены " + across + ", мм", "От стены " + along + ", мм",
                 "Подвесы от стены " + along + ", мм", "Стыки от стены " + along + ", мм"},
                {}};
    for (std::size_t m = 0; m < s.mains.size(); ++m) {
        const MainSettingOut& main = s.mains[m];
        t.rows.push_back({mainMark(static_cast<int>(m)), std::to_string(main.at),
                          std::to_string(main.from) + "–" + std::to_string(main.to), joined(main.hangers),
                          joined(main.joints)});
    }
    for (std::size_t r = 0; r < s.rows.size(); ++r) {
        t.rows.push_back({rowMark(static_cast<int>(r)), std::string(), std::to_string(s.rows[r]), std::string(),
                          std::string()});
    }
    return t;
}

TextTable mainProfileCutTable(const Layout& l, const CutLists& lists, const PieceMarks& marks) {
    return barTable("Раскрой профиля ПП 60x27 (хлысты по " + std::to_string(l.mainProfile.barLength) + " мм)",
                    lists.mainProfile, marks.mainPieces, marks.inserts, !l.input.outline.empty());
}

// Guide pieces all have the use Wall, so barTable takes their marks from its second list; the
// first is passed only to fill the parameter.
TextTable guideProfileCutTable(const Layout& l, const CutLists& lists, const PieceMarks& marks) {
    return barTable("Раскрой профиля ПН 28x27 (хлысты по " + std::to_string(l.guideProfile.barLength) + " мм)",
                    lists.guideProfile, marks.guides, marks.guides, !l.input.outline.empty());
}

TextTable sheetCutTable(const Layout& l, const CutLists& lists, const PieceMarks& marks) {
    const std::string across(acrossWall(l)), along(alongWall(l));
    TextTable t{"Раскрой листов 1200x2500",
                {"Лист", "Деталь", "Ширина × длина, мм", "От стены " + across + ", мм", "От стены " + along + ", мм"},
                {}};
    for (const SheetCut& sheet : lists.sheets) {
        bool first = true;
        for (const SheetCutPiece& p : sheet.pieces) {
            const Rect& r = l.sheetPieces[static_cast<std::size_t>(p.piece)].at;
            const bool byLength = alongLength(l);
            // The rectangle is stored in x and y, while the columns are across (v) and along (u)
            // the mains. A piece at x 0–2500, y 0–1200 shows 0–1200 across and 0–2500 along when
            // the mains follow the length, and the reverse when they follow the width.
            const int v0 = byLength ? r.y0 : r.x0, v1 = byLength ? r.y1 : r.x1;
            const int u0 = byLength ? r.x0 : r.y0, u1 = byLength ? r.x1 : r.y1;
            t.rows.push_back({first ? std::to_string(sheet.sheet + 1) : std::string(),
                              marks.sheetPieces[static_cast<std::size_t>(p.piece)],
                              std::to_string(p.width) + " × " + std::to_string(p.length),
                              std::to_string(v0) + "–" + std::to_string(v1),
                              std::to_string(u0) + "–" + std::to_string(u1)});
            first = false;
        }
    }
    return t;
}

// The title is not written, so the header is the first line. Empty cells still get their commas,
// which keeps the columns aligned on rows where the bar or sheet number is left out.
std::string csv(const TextTable& table) {
    std::string out;
    auto line = [&](const std::vector<std::string>& fields) {
        for (std::size_t i = 0; i < fields.size(); ++i) {
            if (i > 0) out += ',';
            out += csvField(fields[i]);
        }
        out += "\r\n";
    };
    line(table.header);
    for (const auto& row : table.rows) line(row);
    return out;
}

}  // namespace layout
