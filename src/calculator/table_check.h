/*
 * Resolves the two end names of a link to element classes and tests the link's ports against what
 * those classes declare, in constexpr functions that can run in a constant expression.
 * firstUnfitLink walks the links and hands each to fits, which uses find to turn a name into a
 * Found and withClass to turn that tag into a template argument for scheme::Ports. An unknown name
 * or port simply makes the row unfit, and the row's index is the answer.
 */
#pragma once
// The wiring check that building a form makes (scheme::Form::link), done on the tables while
// compiling: every link row names elements that the tables create, ports their kinds
// declare, an input or getter the other end has, and no output or data point twice.

#include <cstddef>
#include <limits>
#include <span>
#include <string_view>
#include <type_traits>

#include "calculator/control_table.h"
#include "calculator/network_table.h"
#include "scheme/button_element.h"
#include "scheme/case_element.h"
#include "scheme/combo_box_element.h"
#include "scheme/edit_element.h"
#include "scheme/get_data_element.h"
#include "scheme/hub_element.h"
#include "scheme/label_element.h"
#include "scheme/main_form_element.h"
#include "scheme/math_element.h"
#include "scheme/message_element.h"
#include "scheme/play_sound_element.h"
#include "scheme/radio_button_element.h"
#include "scheme/replace_element.h"

namespace calculator {

// Cannot be mistaken for a row, since no span of links is long enough to have this index; 0 would
// not do, as it is the first row.
inline constexpr std::size_t kEveryLinkFits = std::numeric_limits<std::size_t>::max();

namespace table_check {

// Where a name was found, and as what.
struct Found {
    enum class Class {
        None,
        MainForm,
        Label,
        Edit,
        Radio,
        Combo,
        Button,
        Math,
        Hub,
        GetData,
        Replace,
        Case,
        Sound,
        Message
    };
    // This default is what find returns for an unknown name; withClass then gives false without
    // calling f, so the link is unfit.
    Class cls = Class::None;
    int outCount = 0;  // a hub's

    // f.template operator()<C>() for the element class C of the found element.
    constexpr bool withClass(auto f) const {
        using namespace scheme;
        // Ports are looked up by type, so the enum value has to become a template argument here. A
        // new Class value needs its own case, or links to such elements count as unfit.
        switch (cls) {
        case Class::MainForm: return f.template operator()<MainFormElement>();
        case Class::Label: return f.template operator()<LabelElement>();
        case Class::Edit: return f.template operator()<EditElement>();
        case Class::Radio: return f.template operator()<RadioButtonElement>();
        case Class::Combo: return f.template operator()<ComboBoxElement>();
        case Class::Button: return f.template operator()<ButtonElement>();
        case Class::Math: return f.template operator()<MathElement>();
        case Class::Hub: return f.template operator()<HubElement>();
        case Class::GetData: return f.template operator()<GetDataElement>();
        case Class::Replace: return f.template operator()<ReplaceElement>();
        case Class::Case: return f.template operator()<CaseElement>();
        case Class::Sound: return f.template operator()<PlaySoundElement>();
        case Class::Message: return f.template operator()<MessageElement>();
        case Class::None: break;
        }
        return false;
    }
};

constexpr Found::Class classOf(ControlKind kind) {
    // Without a default label, compilers that check enum switches can point out a kind added
    // without a case.
    switch (kind) {
    case ControlKind::Label: return Found::Class::Label;
    case ControlKind::Edit: return Found::Class::Edit;
    case ControlKind::Radio: return Found::Class::Radio;
    case ControlKind::Combo: return Found::Class::Combo;
    case ControlKind::Button: return Found::Class::Button;
    }
    return Found::Class::None;
}

constexpr Found::Class classOf(ElementKind kind) {
    switch (kind) {
    case ElementKind::Math: return Found::Class::Math;
    case ElementKind::Hub: return Found::Class::Hub;
    case ElementKind::GetData: return Found::Class::GetData;
    case ElementKind::Replace: return Found::Class::Replace;
    case ElementKind::Case: return Found::Class::Case;
    case ElementKind::Sound: return Found::Class::Sound;
    case ElementKind::Message: return Found::Class::Message;
    }
    return Found::Class::None;
}

// The form creates "MainWindow" first, then the controls, then the other elements.
constexpr Found find(std::string_view name, std::span<const ControlRow> controls,
                     std::span<const ElementRow> elements) {
    // The main window is in neither table, so its name is matched by itself. Controls come before
    // elements, so a control would hide an element of the same name.
    if (name == "MainWindow") return {Found::Class::MainForm};
    for (const ControlRow& c : controls) {
        if (c.name == name) return {classOf(c.kind)};
    }
    for (const ElementRow& e : elements) {
        if (e.name == name) return {classOf(e.kind), e.outCount};
    }
    return {};
}

constexpr bool contains(const auto& list, auto what) {
    for (const auto& x : list) {
        if (x == what) return true;
    }
    return false;
}

constexpr bool fits(const LinkRow& row, std::span<const ControlRow> controls, std::span<const ElementRow> elements) {
    const Found from = find(row.from, controls, elements);
    const Found to = find(row.to, controls, elements);
    if (row.data) {
        // In a data row, op names a getter of the providing end and point a data point of the
        // reading end. The && chain stops at an unknown getter, so *getter is read only when there
        // is one.
        const auto getter = scheme::getterByName(row.op);
        return getter &&
               from.withClass([&]<class E>() { return scheme::declares(scheme::Ports<E>::dataPoints, row.point); }) &&
               to.withClass([&]<class E>() { return contains(scheme::Ports<E>::getters, *getter); });
    }
    const auto op = scheme::opByName(row.op);
    const bool hasOutput = from.withClass([&]<class E>() {
        if constexpr (std::is_same_v<E, scheme::HubElement>) {
            // A hub's outputs depend on its row and not on its class: with outCount 3, indexes 0
            // to 2 pass and 3 does not. A negative index fails too.
            const int i = scheme::parseHubOutput(row.point);
            return i >= 0 && i < from.outCount;
        } else {
            return scheme::declares(scheme::Ports<E>::outputs, row.point);
        }
    });
    return op && hasOutput && to.withClass([&]<class E>() { return contains(scheme::Ports<E>::inputs, *op); });
}

}  // namespace table_check

// The number of the first row that does not fit, or kEveryLinkFits.
constexpr std::size_t firstUnfitLink(std::span<const ControlRow> controls, std::span<const ElementRow> elements,
                                     std::span<const LinkRow> links) {
    for (std::size_t i = 0; i < links.size(); ++i) {
        if (!table_check::fits(links[i], controls, elements)) return i;
        for (std::size_t j = 0; j < i; ++j) {
            // Only earlier rows are compared, so the later of a pair is reported: if rows 4 and 9
            // name the same output, the answer is 9. The data flag is part of the key, so an
            // output and a data point of one element may share a name.
            if (links[j].data == links[i].data && links[j].from == links[i].from && links[j].point == links[i].point) {
                return i;  // the same output or data point a second time
            }
        }
    }
    return kEveryLinkFits;
}

}  // namespace calculator
