#pragma once
// The page's calculator: the real form on in-memory controls, as the command-line tool drives it,
// but kept alive between the user's actions. The page reports each keystroke, paste, click and
// pick; the session answers with every control's text and state, as JSON in UTF-8, so the page
// shows back what the form made of it (a refused keystroke put back, the norm sets, every digit).

#include <array>
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

#include "layout/layout.h"

namespace web {

// What the page asks of the estimate besides the form's texts.
struct EstimateOptions {
    layout::Settings settings;
    std::string pricesCsv;  // empty: the default price list
    bool buyFromNorm = false;
};

class Session {
public:
    Session();
    ~Session();
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    // The window's controls in creation order: [{"name","kind","text","hint","tab","hidden"}].
    static std::string controlsJson();

    // An edit control's action on the selection [start, end): "type" (one keystroke per
    // character), "paste", "backspace", "delete" or "set" (the whole text replaced as a paste).
    std::string edit(std::string_view name, std::string_view action, int start, int end, std::string_view utf8);
    std::string click(std::string_view name);  // a radio button or a push button
    std::string pick(std::string_view name, int index);
    // Every shown control's state, the sounds and message boxes since the last answer and the
    // last press's notes: {"controls":{…},"sounds":[…],"boxes":[…],"notes":{…},"pressed":bool}.
    std::string state();

    // The estimate of the form as the last press left it, with the layout:
    // {"json":…,"csv":"…","text":"…","refusal":null|"…","layout":{"sheet":"…",…}}.
    std::string estimate(const EstimateOptions& options);
    // The last estimate's plan as an SVG document; empty when there is no layout.
    std::string planSvg(bool sheets) const;

    // A project file's text: {"error":null|"…","json":…,"csv":"…","text":"…","rooms":[{"name","refusal","svg"}]}.
    static std::string job(std::string_view projectText, const EstimateOptions& options);
    // The job's printed estimate as texts in its order (estimate/job_print.h), each room's plan as
    // SVG: {"error":null|"…","single":bool,"title","date","headers":[9],"sections":[{"room","heading",
    // "planHeading","refusal","facts","rows":[[9]…],"total":[9]|null,"moneyNotes","warnings","lines",
    // "notes","svg"}]}.
    static std::string jobPrint(std::string_view projectText, const EstimateOptions& options);
    // Corners "X1,Y1 X2,Y2 …" in metres: {"corners":[[x,y],…],"error":null|"…","area":"…","perimeter":"…"}.
    static std::string outline(std::string_view cornersText);
    // A template's sizes typed in metres (kind "L", "T" or "U"): {"names":[4],"corners":null|"X1,Y1 …",
    // "refusal":null|"…"}, its sizes' names whatever they make.
    static std::string roomTemplate(std::string_view kind, const std::array<std::string, 4>& sizes);
    // Walls as [{"length":"2,5","turn":"left"|"right"},…]: {"closing":"…"}, the line under their table.
    static std::string wallsClosing(std::string_view wallsJson);
    // A price list's CSV checked: {"csv":"…","error":null|"…"}; empty text: the default list.
    static std::string prices(std::string_view csvText);
    // A price file's bytes as the user chose it, in any encoding the reader takes: the same answer,
    // the list written back as the engine writes it (an empty file is a fault, as in the window).
    static std::string priceFile(std::string_view bytes);
    // The sound a control plays ("WAVE0" … "WAVE7") as its WAV file in base64: the page plays the
    // window's own generated sounds without shipping them as files. Empty for another name.
    static std::string soundBase64(std::string_view name);

private:
    struct State;
    std::unique_ptr<State> s_;
};

}  // namespace web
