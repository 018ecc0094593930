#pragma once
// A calculator window on the offscreen platform, started and active, driven through its real
// widgets with simulated keys and clicks; sounds are recorded instead of played.

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QWindow>
#include <memory>
#include <string>
#include <vector>

#include "scheme/cp1251.h"
#include "scheme/memory_services.h"
#include "ui/buttons.h"
#include "ui/calculator_window.h"
#include "ui/qt_text.h"

namespace ui::testing {

// Sits in an event link, records each value, then passes it on to where the link led.
class Tap final : public scheme::Element {
public:
    explicit Tap(scheme::EventLink& link) : Element("Tap"), link_(link), original_(link) {
        if (original_.target) joinDispatch(original_.target->dispatch());  // fires under that form's switch
        link_ = scheme::EventLink{scheme::Op::In, this, 0};
    }
    ~Tap() override { link_ = original_; }
    std::vector<scheme::Value> values;
    void input(scheme::Op, scheme::Value& value, std::uint16_t) override {
        values.push_back(value);
        scheme::fire(original_, value);
    }
    std::vector<double> reals() const {
        std::vector<double> out;
        for (const scheme::Value& v : values) out.push_back(v.real);
        return out;
    }

private:
    scheme::EventLink& link_;
    scheme::EventLink original_;
};

inline QString q(std::string_view utf8) { return ui::fromUtf8(utf8); }
inline std::string u8(const QString& text) { return text.toUtf8().toStdString(); }

// One keystroke that types `c`, also where QTest::keyClicks would take it for Latin-1.
inline void typeChar(QWidget* target, QChar c) {
    const char16_t u = c.unicode();
    const Qt::Key key = u < 128 ? Qt::Key(QChar(u).toUpper().unicode()) : Qt::Key_unknown;
    QTest::sendKeyEvent(QTest::Click, target, key, QString(c), Qt::NoModifier);
}

class WindowTest : public ::testing::Test {
protected:
    WindowTest() : calc(std::make_unique<CalculatorWindow>(sounds, scheme::utf8ToCp1251("Текст справки"))) {}

    void start() {
        calc->start();
        activate();
    }
    void activate() {
        QApplication::setActiveWindow(&calc->window());
        ASSERT_TRUE(QTest::qWaitForWindowActive(&calc->window()));
    }

    QWidget* widget(std::string_view name) const { return calc->widget(name); }
    QLineEdit* edit(std::string_view name) const { return calc->widgetAs<QLineEdit>(name); }
    QLabel* label(std::string_view name) const { return calc->widgetAs<QLabel>(name); }
    QComboBox* combo(std::string_view name) const { return calc->widgetAs<QComboBox>(name); }
    QAbstractButton* button(std::string_view name) const { return calc->widgetAs<QAbstractButton>(name); }
    std::string text(std::string_view name) const {
        if (QLineEdit* e = edit(name)) return u8(e->text());
        return u8(label(name)->text());
    }
    // The caret as the element sees it: code points from the start.
    int caret(std::string_view name) const { return calc->form().edit(name).control().caret(); }

    QWindow* handle() const { return calc->window().windowHandle(); }
    QPoint inWindow(QWidget* w, QPoint local) const { return w->mapTo(&calc->window(), local); }
    void click(std::string_view name) { click(widget(name), widget(name)->rect().center()); }
    void click(QWidget* w, QPoint local) { QTest::mouseClick(handle(), Qt::LeftButton, {}, inWindow(w, local)); }
    void pressSpaceOn(std::string_view name) {
        focus(name);
        key(Qt::Key_Space);
    }
    void doubleClick(std::string_view name) {
        QTest::mouseDClick(handle(), Qt::LeftButton, {}, inWindow(widget(name), widget(name)->rect().center()));
    }
    // Keys go to the focused widget, as a user's would.
    void focus(std::string_view name) {
        widget(name)->setFocus(Qt::OtherFocusReason);
        ASSERT_TRUE(widget(name)->hasFocus());
    }
    void key(Qt::Key k, Qt::KeyboardModifiers modifiers = {}) {
        QTest::keyClick(QApplication::focusWidget(), k, modifiers);
    }
    void typeInto(std::string_view name, const char* keys) {
        focus(name);
        QTest::keyClicks(QApplication::focusWidget(), keys);
    }
    // Runs what the controls posted to the event loop (list changes).
    static void runPosted() { QCoreApplication::processEvents(); }
    std::string focusName() const {
        QWidget* f = QApplication::focusWidget();
        return f ? u8(f->objectName()) : std::string("(none)");
    }

    scheme::MemorySoundService sounds;
    std::unique_ptr<CalculatorWindow> calc;
};

}  // namespace ui::testing
