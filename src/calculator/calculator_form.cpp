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

std::string cp(std::string_view utf8) { return utf8ToCp1251(utf8); }

Op inputByName(std::string_view name) {
    static const std::pair<std::string_view, Op> inputs[] = {
        {"PutText", Op::PutText}, {"PutTextQuiet", Op::PutTextQuiet}, {"Add", Op::Add},
        {"Multiply", Op::Multiply}, {"Divide", Op::Divide},           {"In", Op::In},
        {"Replace", Op::Replace}, {"Compare", Op::Compare},           {"Select", Op::Select},
        {"Play", Op::Play},       {"Show", Op::Show},                 {"Close", Op::Close},
    };
    for (const auto& [n, op] : inputs) {
        if (n == name) return op;
    }
    throw std::logic_error("unknown input " + std::string(name));
}

Getter getterByName(std::string_view name) {
    if (name == "TextValue") return Getter::TextValue;
    if (name == "Data") return Getter::Data;
    if (name == "ItemIndex") return Getter::ItemIndex;
    throw std::logic_error("unknown getter " + std::string(name));
}

Value caseValue(const CaseSetting& s) {
    switch (s.kind) {
    case CaseSetting::Kind::Integer: return Value::makeInteger(s.integer);
    case CaseSetting::Kind::Real: return Value::makeReal(s.real);
    case CaseSetting::Kind::String: return Value::makeString(cp(s.text));
    default: return Value{};
    }
}

}  // namespace

template <class T, class... Args>
T& CalculatorForm::create(Args&&... args) {
    auto element = std::make_unique<T>(std::forward<Args>(args)...);
    T& ref = *element;
    elements_.push_back(std::move(element));
    byName_.emplace(ref.name(), &ref);
    return ref;
}

CalculatorForm::CalculatorForm(Platform& platform) {
    scheme::ensureExtendedPrecision();  // before any default text is read
    // Nothing that happens while the network is built may reach an element.
    dispatch::setOn(false);
    mainWindow_ = &create<MainFormElement>("MainWindow");
    buildControls(platform);
    buildElements(platform);
    buildLinks();
    finishControls(platform);
}

CalculatorForm::~CalculatorForm() {
    dispatch::setOn(false);
    byName_.clear();
    while (!elements_.empty()) elements_.pop_back();
}

Element* CalculatorForm::find(std::string_view name) const {
    auto it = byName_.find(name);
    return it == byName_.end() ? nullptr : it->second;
}

void CalculatorForm::buildControls(Platform& platform) {
    for (const ControlRow& row : controlTable()) {
        const std::string name(row.name);
        switch (row.kind) {
        case ControlKind::Label: create<LabelElement>(name).setText(cp(row.text)); break;
        case ControlKind::Edit: {
            auto mode = row.mode == FieldMode::Real ? ReadMode::Real : ReadMode::Text;
            create<EditElement>(name, mode).setInitialText(cp(row.text));
            break;
        }
        case ControlKind::Radio: create<RadioButtonElement>(name, radioGroup_); break;
        case ControlKind::Combo: create<ComboBoxElement>(name, platform.loop).Items = cp(row.text); break;
        case ControlKind::Button: create<ButtonElement>(name); break;
        }
    }
}

void CalculatorForm::buildElements(Platform& platform) {
    for (const ElementRow& row : elementTable()) {
        const std::string name(row.name);
        switch (row.kind) {
        case ElementKind::Math: {
            auto& m = create<MathElement>(name);
            m.Operand1Default = row.operand1Default;
            m.resultKind = row.result;
            break;
        }
        case ElementKind::Hub: create<HubElement>(name, row.outCount); break;
        case ElementKind::GetData: create<GetDataElement>(name); break;
        case ElementKind::Replace: create<ReplaceElement>(name); break;
        case ElementKind::Case: create<CaseElement>(name).CaseValue = caseValue(row.caseValue); break;
        case ElementKind::Sound: {
            auto& s = create<PlaySoundElement>(name, platform.sounds);
            s.SoundName = std::string(row.soundName);
            s.playMode = PlayMode::Async;
            break;
        }
        case ElementKind::Message: {
            auto& m = create<MessageElement>(name, platform.boxes);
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
    for (const LinkRow& row : linkTable()) {
        Element* from = find(row.from);
        Element* to = find(row.to);
        if (!from || !to) {
            throw std::logic_error("link names an unknown element: " + std::string(row.from) + " -> " +
                                   std::string(row.to));
        }
        if (row.data) {
            DataLink* point = from->dataPoint(row.point);
            if (!point) throw std::logic_error("no data point " + std::string(row.from) + "." + std::string(row.point));
            *point = DataLink{getterByName(row.op), to, row.index};
        } else {
            EventLink* out = from->output(row.point);
            if (!out) throw std::logic_error("no output " + std::string(row.from) + "." + std::string(row.point));
            *out = EventLink{inputByName(row.op), to, row.index};
        }
        ++linkCount_;
    }
}

void CalculatorForm::finishControls(Platform& platform) {
    platform.hints.registerHint("MainWindow", {});
    for (const ControlRow& row : controlTable()) {
        platform.hints.registerHint(std::string(row.name), cp(row.hint));
        if (row.kind == ControlKind::Combo) combo(row.name).loadItems();
    }
}

}  // namespace calculator
