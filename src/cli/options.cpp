/*
 * Turns the command-line words into an Options value or one error line, and builds the help text.
 * parseArguments walks the arguments once from the left: what acts on the form is appended to
 * options.actions in the order given, while files, prices, layout and format land in fields of
 * their own. The first bad argument ends the walk and the half-filled options are dropped, so the
 * caller gets either a full set or a message. Texts for form fields are carried along unchecked,
 * because run.cpp pastes them into the form, which decides what it accepts.
 */
#include "cli/options.h"

#include <array>

#include "estimate/catalogue.h"
#include "layout/rules.h"

namespace cli {

namespace {

struct Choice {
    std::string_view word;
    int value;
};

// run.cpp uses these numbers directly: 0 or not 0 picks the frame's radio button, and the other
// two tables give the item index for choose(), so they must follow the order of the form's lists.
constexpr std::array<Choice, 2> kFrames = {{{"standard", 0}, {"reinforced", 1}}};
constexpr std::array<Choice, 3> kMaterials = {{{"none", 0}, {"concrete", 1}, {"wood", 2}}};
constexpr std::array<Choice, 3> kDistances = {{{"none", 0}, {"near", 1}, {"far", 2}}};

template <std::size_t N>
std::optional<int> lookUp(const std::array<Choice, N>& choices, std::string_view word) {
    for (const Choice& c : choices) {
        if (c.word == word) return c.value;
    }
    return std::nullopt;
}

ParseResult fail(std::string message) { return ParseResult{std::nullopt, std::move(message)}; }

}  // namespace

ParseResult parseArguments(const std::vector<std::string_view>& args) {
    Options options;
    for (std::size_t i = 0; i < args.size(); ++i) {
        std::string_view arg = args[i];
        if (arg == "--help" || arg == "-h") {
            // Parsing goes on after a flag, so a later mistake still ends in a usage error: --help
            // followed by --frame without a value fails with status 2.
            options.help = true;
            continue;
        }
        if (arg == "--version") {
            options.version = true;
            continue;
        }
        if (arg == "--layout") {
            options.layout.enabled = true;
            continue;
        }
        if (arg == "--no-prices") {
            options.prices.noSaved = true;
            continue;
        }
        // "--name value" or "--name=value"
        std::string_view name = arg;
        std::optional<std::string_view> value;
        // Cut at the first '=', so --norm=KEY=4,2 gives the name --norm and the value KEY=4,2,
        // which the --norm branch cuts again. --length= sets an empty value, which counts as given
        // and leaves the next argument alone.
        if (const auto eq = arg.find('='); arg.starts_with("--") && eq != std::string_view::npos) {
            name = arg.substr(0, eq);
            value = arg.substr(eq + 1);
        }
        // Keep in step with the branches below: the last one takes whatever is left as --format,
        // so a name added here alone would be read as a format. Testing the name first also
        // reports a misspelt option as unknown, not as lacking a value.
        const bool known = name == "--frame" || name == "--material" || name == "--distance" || name == "--norm" ||
                           name == "--length" || name == "--width" || name == "--format" || name == "--plan" ||
                           name == "--estimate" || isLayoutSetting(name) || isPriceSetting(name) ||
                           isJobSetting(name);
        if (!known) return fail("unknown option '" + std::string(arg) + "'");
        if (!value) {
            if (i + 1 >= args.size()) return fail("option '" + std::string(name) + "' needs a value");
            // The next argument is the value whatever it looks like, so --length -5 works, and
            // --length --width takes "--width" as the text. Stepping i keeps the value from being
            // read as an option.
            value = args[++i];
        }
        const std::string v(*value);
        // What describes a room, for the options that cannot go together.
        if (name == "--frame" || name == "--material" || name == "--distance" || name == "--norm" ||
            name == "--length" || name == "--width" || isLayoutSetting(name) || name == "--outline" ||
            name == "--name" || name == "--save-project")
            options.roomOptions.emplace_back(name);
        if (isJobSetting(name)) {
            if (std::string e = applyJobSetting(options, name, v); !e.empty()) return fail(e);
        } else if (name == "--frame") {
            auto choice = lookUp(kFrames, v);
            if (!choice) return fail("unknown frame '" + v + "' (standard or reinforced)");
            options.actions.push_back({Action::Kind::Frame, *choice, {}, {}, {}});
        } else if (name == "--material") {
            auto choice = lookUp(kMaterials, v);
            if (!choice) return fail("unknown material '" + v + "' (none, concrete or wood)");
            options.actions.push_back({Action::Kind::Material, *choice, {}, {}, {}});
        } else if (name == "--distance") {
            auto choice = lookUp(kDistances, v);
            if (!choice) return fail("unknown distance '" + v + "' (none, near or far)");
            options.actions.push_back({Action::Kind::Distance, *choice, {}, {}, {}});
        } else if (name == "--length" || name == "--width") {
            // The element name finds the edit, the label names it in messages, and v goes along as
            // typed. A repeated --length adds a second action, and both are pasted in turn.
            const bool length = name == "--length";
            options.actions.push_back(
                {Action::Kind::Field, 0, length ? "LengthEdit" : "WidthEdit", length ? "length" : "width", v});
        } else if (name == "--norm") {
            // Only the first '=' separates: KEY=4,2 gives the field KEY and the text 4,2, while
            // KEY= gives an empty text.
            const auto eq = v.find('=');
            if (eq == std::string::npos) return fail("option '--norm' needs FIELD=TEXT, got '" + v + "'");
            const std::string field = v.substr(0, eq);
            const estimate::Material* found = nullptr;
            for (const estimate::Material& m : estimate::catalogue()) {
                if (m.key == field) found = &m;
            }
            if (!found) return fail("unknown norm field '" + field + "'");
            // The user's key is swapped for the form's element name, while the label keeps the key
            // for messages.
            options.actions.push_back(
                {Action::Kind::Field, 0, std::string(found->normField), "norm " + field, v.substr(eq + 1)});
        } else if (name == "--plan" || name == "--estimate") {
            if (std::string e = applyDocumentOption(options, name, v); !e.empty()) return fail(e);
        } else if (isPriceSetting(name)) {
            // Applied first, because the test below reads the buyFrom stored here. That test only
            // switches the layout on: a later --buy-from norm leaves it enabled.
            if (std::string e = applyPriceSetting(options.prices, name, v); !e.empty()) return fail(e);
            // Buying from the layout shows it.
            if (name == "--buy-from" && options.prices.buyFrom == estimate::BuyFrom::Layout) options.layout.enabled = true;
        } else if (isLayoutSetting(name)) {
            if (std::string e = applyLayoutSetting(options.layout, name, v); !e.empty()) return fail(e);
        } else {  // --format
            if (v == "table") options.format = Format::Table;
            else if (v == "json") options.format = Format::Json;
            else if (v == "csv") options.format = Format::Csv;
            else return fail("unknown format '" + v + "' (table, json or csv)");
        }
    }
    // Checked after the loop, since options that cannot go together may come in either order.
    if (std::string e = checkJobOptions(options); !e.empty()) return fail(e);
    return ParseResult{std::move(options), {}};
}

std::string usage() {
    std::string text =
        "Usage: ceilcalc-cli [options]\n"
        "Calculates the materials of a suspended plasterboard ceiling (system P113) as\n"
        "the ceilcalc window does. Options are user actions, applied in order after\n"
        "start-up (the standard frame is selected first); the calculate button is\n"
        "pressed once at the end.\n"
        "\n"
        "  --length TEXT           type TEXT into the length field (metres)\n"
        "  --width TEXT            type TEXT into the width field (metres)\n"
        "  --frame standard|reinforced\n"
        "                          click that frame cell size (" +
        std::to_string(layout::rules::kMainSpacingStandard) + "x" + std::to_string(layout::rules::kCarryingSpacing) +
        " or " + std::to_string(layout::rules::kMainSpacingReinforced) + "x" +
        std::to_string(layout::rules::kCarryingSpacing) + " mm);\n"
        "                          a click always reloads its norm set\n"
        "  --material none|concrete|wood\n"
        "                          pick the base-ceiling material\n"
        "  --distance none|near|far\n"
        "                          pick the distance to the base ceiling (near: less\n"
        "                          than 120 mm, far: more)\n"
        "  --norm FIELD=TEXT       put TEXT into a norm field; FIELD is one of\n"
        "                          ";
    // Characters on the current line, starting with the 26 blanks that indent the help column.
    std::size_t column = 26;
    bool first = true;
    for (const estimate::Material& m : estimate::catalogue()) {
        const std::string_view name = m.key;
        if (!first) {
            text += ",";
            ++column;
            // The 1 is the blank before the name. With an 8-letter name and 69 after the comma, 69
            // + 1 + 8 = 78 still fits; with 70 it is 79, so the name starts a new line at 26. The
            // comma is already written, so it stays at the end of the old line.
            if (column + 1 + name.size() > 78) {
                text += "\n                          ";
                column = 26;
            } else {
                text += " ";
                ++column;
            }
        }
        text += name;
        column += name.size();
        first = false;
    }
    text +=
        "\n"
        "  --format table|json|csv output: an aligned table (default), one JSON object,\n"
        "                          or CSV (UTF-8, a header row, one row per material)\n";
    text += jobUsage();
    text += layoutUsage();
    text += priceUsage();
    text += documentUsage();
    text +=
        "  --help                  show this help\n"
        "  --version               show the version\n"
        "\n"
        "A field takes a text as a paste does: blanks and line breaks around it are\n"
        "dropped and a comma is the decimal point (4,2 is 4.2). A text the field does\n"
        "not accept is put back to the field's last valid text, as in the window; the\n"
        "tool names it on stderr, still prints the result, and exits with status 1.\n"
        "So does a length or width not above zero (and --plan and --estimate write\n"
        "nothing for it). A room without --distance gets a warning on stderr (its\n"
        "anchors and hanger type need the distance); the status stays 0.\n"
        "Usage errors, and no options at all, exit with status 2.\n"
        "\n"
        "Example: ceilcalc-cli --distance near --length 5 --width 4 --format json\n";
    return text;
}

}  // namespace cli
