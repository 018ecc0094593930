// A long run of random user actions on the real window: keystrokes, pastes, selections, frame
// clicks and list choices, with "Расчёт!" pressed every few hundred actions. Whatever was
// typed, every result label must then hold "-", a number exactly as the program writes
// numbers, or the overflow text. The actions come from a fixed seed, so a failure repeats; the
// last actions before it are printed. CEILCALC_STRESS_ACTIONS sets how many (100000 unless set).
#include <QClipboard>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <deque>
#include <optional>
#include <random>
#include <sstream>

#include "scheme/number_text.h"
#include "window_fixture.h"

using namespace ui::testing;

namespace {

constexpr std::array kFields = {"LengthEdit",       "WidthEdit",     "SheetNorm",     "MainProfileNorm",
                                "GuideProfileNorm", "ExtensionNorm", "ConnectorNorm", "HangerNorm",
                                "Screw25Norm",      "Screw9Norm",    "AnchorNorm",    "DowelNailNorm"};
constexpr std::array kRadios = {"StandardFrameRadio", "ReinforcedFrameRadio"};
constexpr std::array kCombos = {"BaseMaterialCombo", "DistanceCombo"};
constexpr std::array kRealLabels = {"AreaValue", "PerimeterValue"};
constexpr std::array kCountLabels = {"SheetQty",  "MainProfileQty", "GuideProfileQty", "ExtensionQty", "ConnectorQty",
                                     "HangerQty", "Screw25Qty",     "Screw9Qty",       "AnchorQty",    "DowelNailQty"};

// What a keystroke types. Weighted toward what makes numbers (and huge or tiny ones) and what
// breaks them; a few characters outside the code page, one of them outside the BMP.
const QString kTyped = QStringLiteral("0123456789012345678999..eeEE--+,  axzжё²\u00A0");
// clang-format off
const std::array<QString, 20> kPastePieces = {"0", "1", "2", "5", "7", "9", "00", "99", ".", "e", "E", "-", "+",
                                              ",", " ", "x", "\t", "e-", QStringLiteral("ж"), QStringLiteral("😀")};
// clang-format on

constexpr std::array kEditingKeys = {Qt::Key_Backspace, Qt::Key_Delete, Qt::Key_Left, Qt::Key_Right,
                                     Qt::Key_Home,      Qt::Key_End,    Qt::Key_Up,   Qt::Key_Down};
constexpr std::array kComboKeys = {Qt::Key_Up,  Qt::Key_Down,   Qt::Key_Home,
                                   Qt::Key_End, Qt::Key_PageUp, Qt::Key_PageDown};

std::size_t actionCount() {
    const char* set = std::getenv("CEILCALC_STRESS_ACTIONS");
    if (set == nullptr || *set == '\0') return 100000;
    return static_cast<std::size_t>(std::strtoull(set, nullptr, 10));
}

// The double nearest to a plain decimal text (no blanks, no "+"), if the whole text is one.
// The program's own reading is no judge here: it adds the digits one at a time and drifts on
// long ones, so the shown "-6458368" followed by 97 zeros reads back as one that ends in 1.
std::optional<double> nearestDouble(const std::string& t) {
    double x = 0;
    const auto [end, error] = std::from_chars(t.data(), t.data() + t.size(), x, std::chars_format::fixed);
    if (error != std::errc() || end != t.data() + t.size()) return std::nullopt;
    return x;
}

// A real exactly as FormatReal writes it: it writes every double it shows again.
bool isRealText(const std::string& t) {
    const std::optional<double> x = nearestDouble(t);
    return x && t == scheme::formatReal(*x);
}

// A count: a 32-bit integer as FormatInteger writes it, or, beyond that range, a whole number
// as FormatReal writes it.
bool isCountText(const std::string& t) {
    if (!t.empty() && t == scheme::formatInteger(scheme::parseInteger(t))) return true;
    return isRealText(t) && t.find('.') == std::string::npos && std::fabs(*nearestDouble(t)) > 2147483647.0;
}

class StressTest : public WindowTest {
protected:
    void SetUp() override { start(); }

    // The generator's own output only: a distribution's steps differ between libraries.
    std::size_t pick(std::size_t n) { return static_cast<std::size_t>(rng_() % n); }
    bool chance(int percent) { return pick(100) < static_cast<std::size_t>(percent); }
    template <class A>
    auto pickFrom(const A& items) {
        return items[pick(std::size(items))];
    }

    void note(std::string what) {
        if (recent_.size() == 40) recent_.pop_front();
        recent_.push_back(std::move(what));
    }
    std::string recent() const {
        std::ostringstream out;
        for (const std::string& s : recent_) out << "  " << s << '\n';
        return out.str();
    }

    QLineEdit* focusedField(const char* name) {
        QLineEdit* e = edit(name);
        e->setFocus(Qt::OtherFocusReason);
        return e;
    }

    // Typing outweighs deleting while a field is short and gives way as it grows, so the
    // fields hold ordinary, huge, tiny and broken numbers by turns rather than ever longer digits.
    void keystroke() {
        const char* name = pickFrom(kFields);
        QLineEdit* e = focusedField(name);
        const qsizetype length = e->text().size();
        const int typing = length < 6 ? 60 : length < 12 ? 40 : 20;
        const int kind = static_cast<int>(pick(100));
        if (kind < typing) {
            const QChar c = kTyped[static_cast<qsizetype>(pick(static_cast<std::size_t>(kTyped.size())))];
            typeChar(e, c);
            note(std::string(name) + " type '" + u8(QString(c)) + "'");
        } else if (kind < 88) {
            const Qt::Key k = pickFrom(kEditingKeys);
            const Qt::KeyboardModifiers mods = chance(25) ? Qt::ShiftModifier : Qt::NoModifier;  // selects
            QTest::keyClick(e, k, mods);
            note(std::string(name) + " key " + std::to_string(k) + (mods ? " +shift" : ""));
        } else if (kind < 94) {
            QTest::keyClick(e, Qt::Key_Z, Qt::ControlModifier);
            note(std::string(name) + " ctrl+z");
        } else if (kind < 97) {
            QTest::keyClick(e, Qt::Key_Y, Qt::ControlModifier);
            note(std::string(name) + " ctrl+y");
        } else {
            QTest::keyClick(e, Qt::Key_X, Qt::ControlModifier);  // cut: the clipboard changes too
            note(std::string(name) + " ctrl+x");
        }
    }

    // What a user mostly does: select the whole field and type a new number over it.
    void retype() {
        const char* name = pickFrom(kFields);
        QLineEdit* e = focusedField(name);
        QTest::keyClick(e, Qt::Key_A, Qt::ControlModifier);
        static const QString kNumberKeys = QStringLiteral("0123456789012345678901234567890123456789..e-");
        const std::size_t length = 1 + pick(6);
        QString typed;
        for (std::size_t i = 0; i < length; ++i) {
            const QChar c = kNumberKeys[static_cast<qsizetype>(pick(static_cast<std::size_t>(kNumberKeys.size())))];
            typeChar(e, c);
            typed += c;
        }
        note(std::string(name) + " retype \"" + u8(typed) + "\" -> \"" + u8(e->text()) + "\"");
    }

    void paste() {
        const char* name = pickFrom(kFields);
        QLineEdit* e = focusedField(name);
        QString text;
        const std::size_t length = pick(7);
        for (std::size_t i = 0; i < length; ++i) text += pickFrom(kPastePieces);
        QApplication::clipboard()->setText(text);
        if (chance(80)) QTest::keyClick(e, Qt::Key_V, Qt::ControlModifier);
        else e->paste();
        note(std::string(name) + " paste \"" + u8(text) + "\"");
    }

    void select() {
        const char* name = pickFrom(kFields);
        QLineEdit* e = focusedField(name);
        const int size = static_cast<int>(e->text().size());
        const int start = static_cast<int>(pick(static_cast<std::size_t>(size) + 1));  // the end too
        const int length = static_cast<int>(pick(static_cast<std::size_t>(size) + 2)) - size / 2;
        if (chance(20)) {
            e->selectAll();
            note(std::string(name) + " select all");
        } else if (chance(30)) {
            e->setCursorPosition(start);
            note(std::string(name) + " caret to " + std::to_string(start));
        } else {
            e->setSelection(start, length);  // a negative length selects leftwards
            note(std::string(name) + " select " + std::to_string(start) + " " + std::to_string(length));
        }
    }

    void radio() {
        const char* name = pickFrom(kRadios);
        if (chance(75)) {
            click(name);
            note(std::string("click ") + name);
        } else {
            widget(name)->setFocus(Qt::OtherFocusReason);
            QTest::keyClick(widget(name), Qt::Key_Space);
            note(std::string("space on ") + name);
        }
    }

    void choose() {
        const char* name = pickFrom(kCombos);
        QComboBox* c = combo(name);
        c->setFocus(Qt::OtherFocusReason);
        const Qt::Key k = pickFrom(kComboKeys);
        QTest::keyClick(c, k);
        note(std::string(name) + " key " + std::to_string(k) + " -> " + std::to_string(c->currentIndex()));
    }

    void checkResults(std::size_t action) {
        for (const char* name : kRealLabels) {
            const std::string t = ui::toCp1251(label(name)->text());
            EXPECT_TRUE(t == "-" || t == scheme::kOverflowText || isRealText(t))
                << name << " shows \"" << u8(label(name)->text()) << "\" after action " << action
                << "; the last ones:\n"
                << recent();
        }
        for (const char* name : kCountLabels) {
            const std::string t = ui::toCp1251(label(name)->text());
            EXPECT_TRUE(t == "-" || t == scheme::kOverflowText || isCountText(t))
                << name << " shows \"" << u8(label(name)->text()) << "\" after action " << action
                << "; the last ones:\n"
                << recent();
        }
    }

    std::mt19937 rng_{20240611u};
    std::deque<std::string> recent_;
};

TEST_F(StressTest, RandomActionsLeaveEveryResultWellFormed) {
    const std::size_t total = actionCount();
    std::size_t nextPress = 200 + pick(200);
    std::size_t presses = 0;
    for (std::size_t action = 1; action <= total; ++action) {
        const std::size_t kind = pick(100);
        if (kind < 55) keystroke();
        else if (kind < 62) retype();
        else if (kind < 72) paste();
        else if (kind < 82) select();
        else if (kind < 88) radio();
        else if (kind < 96) choose();
        else {
            QCoreApplication::processEvents();  // what a user's event loop runs between actions
            note("process events");
        }
        if (action == nextPress || action == total) {
            QCoreApplication::processEvents();
            click("CalculateButton");
            note("press");
            ++presses;
            nextPress = action + 200 + pick(200);
            checkResults(action);
            if (HasFailure()) break;  // the first failure shows the actions before it
            sounds.played.clear();
        }
        // Nothing here may open a box or close the window.
        ASSERT_EQ(QApplication::activeModalWidget(), nullptr) << recent();
        ASSERT_TRUE(calc->window().isVisible()) << recent();
    }
    EXPECT_GE(presses, total / 400);  // the schedule of presses held to the end
}

}  // namespace
