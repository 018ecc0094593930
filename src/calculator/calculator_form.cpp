/*
 * Turns the calculator's constant tables into live scheme elements owned by one form. The
 * constructor creates the window element, then a control per control row, then the logic elements,
 * and only then adds the links, which refer to both kinds by name. A last pass registers hints and
 * fills the combo boxes, so it needs the controls to exist. Nothing is dispatched until start() is
 * called on the finished form.
 */
#include "calculator/calculator_form.h"

#include "calculator/control_table.h"
#include "calculator/network_table.h"
#include "calculator/texts.h"
#include "scheme/case_element.h"
#include "scheme/cp1251.h"
#include "scheme/get_data_element.h"
#include "scheme/hub_element.h"
#include "scheme/math_element.h"
#include "scheme/message_element.h"
#include "scheme/play_sound_element.h"
#include "scheme/replace_element.h"

namespace calculator {

using namespace scheme;

namespace {

// The tables hold UTF-8 while the elements work in code page 1251, so displayed text passes
// through here; element names and sound names do not.
std::string cp(std::string_view utf8) { return utf8ToCp1251(utf8); }

// Only the field that matches the kind is read. A kind outside these three gives a default Value.
Value caseValue(const CaseSetting& s) {
    switch (s.kind) {
    case CaseSetting::Kind::Integer: return Value::makeInteger(s.integer);
    case CaseSetting::Kind::Real: return Value::makeReal(s.real);
    case CaseSetting::Kind::String: return Value::makeString(cp(s.text));
    default: return Value{};
    }
}

}  // namespace

CalculatorForm::CalculatorForm(Platform& platform) {
    scheme::ensureExtendedPrecision();  // before any default text is read
    // The form's switch stays off while the network is built: nothing reaches an element.
    mainWindow_ = &form_.create<MainFormElement>("MainWindow");
    buildControls(platform);
    buildElements(platform);
    buildLinks();
    finishControls(platform);
}

CalculatorForm::~CalculatorForm() = default;  // the form frees its elements in reverse order

// Hidden rows get an element like the others, since links may name them. Place, font and tab order
// are not used here, nor are the captions of radio buttons and buttons.
void CalculatorForm::buildControls(Platform& platform) {
    for (const ControlRow& row : controlTable()) {
        const std::string name(row.name);
        switch (row.kind) {
        case ControlKind::Label: form_.create<LabelElement>(name).setText(cp(row.text)); break;
        case ControlKind::Edit: {
            // Whatever is not Real becomes Text, FieldMode::None included.
            auto mode = row.mode == FieldMode::Real ? ReadMode::Real : ReadMode::Text;
            form_.create<EditElement>(name, mode).setInitialText(cp(row.text));
            break;
        }
        case ControlKind::Radio: form_.create<RadioButtonElement>(name, radioGroup_); break;
        // Items is only stored here; finishControls calls loadItems once the network is linked.
        case ControlKind::Combo: form_.create<ComboBoxElement>(name, platform.loop).Items = cp(row.text); break;
        case ControlKind::Button: form_.create<ButtonElement>(name); break;
        }
    }
}

void CalculatorForm::buildElements(Platform& platform) {
    for (const ElementRow& row : elementTable()) {
        const std::string name(row.name);
        switch (row.kind) {
        case ElementKind::Math: {
            auto& m = form_.create<MathElement>(name);
            m.Operand1Default = row.operand1Default;
            m.resultKind = row.result;
            break;
        }
        case ElementKind::Hub: form_.create<HubElement>(name, row.outCount); break;
        case ElementKind::GetData: form_.create<GetDataElement>(name); break;
        case ElementKind::Replace: form_.create<ReplaceElement>(name); break;
        case ElementKind::Case: form_.create<CaseElement>(name).CaseValue = caseValue(row.caseValue); break;
        case ElementKind::Sound: {
            auto& s = form_.create<PlaySoundElement>(name, platform.sounds);
            s.SoundName = std::string(row.soundName);
            s.playMode = PlayMode::Async;
            break;
        }
        // infoText arrives already in code page 1251 and must not be converted again; the caption
        // comes from the UTF-8 texts and must be.
        case ElementKind::Message: {
            auto& m = form_.create<MessageElement>(name, platform.boxes);
            m.MessageText = platform.infoText;
            m.MessageCaption = cp(texts::InfoBoxCaption);
            m.ButtonSet = 0;
            m.IconKind = 4;  // information
            m.DefaultButton = 0;
            break;
        }
        }
    }
}

void CalculatorForm::buildLinks() {
    const auto rows = linkTable();
    for (std::size_t i = 0; i < rows.size(); ++i) form_.link(rows[i], i);
}

// The window's empty hint goes in first, then one for each control row in table order, hidden rows
// and empty hints included.
void CalculatorForm::finishControls(Platform& platform) {
    platform.hints.registerHint("MainWindow", {});
    for (const ControlRow& row : controlTable()) {
        platform.hints.registerHint(std::string(row.name), cp(row.hint));
        if (row.kind == ControlKind::Combo) combo(row.name).loadItems();
    }
}

}  // namespace calculator
