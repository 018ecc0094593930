/*
 * Decodes a message box code by its hexadecimal digits: the lowest picks the buttons, the next the
 * icon, the third the default button. Unlisted values fall back to OK alone, no icon and the first
 * button.
 */
#include "ui/message_box_style.h"

namespace ui {

namespace {

using B = QMessageBox;
constexpr BoxButton kOk{B::Ok, 1}, kCancel{B::Cancel, 2}, kAbort{B::Abort, 3}, kRetry{B::Retry, 4},
    kIgnore{B::Ignore, 5}, kYes{B::Yes, 6}, kNo{B::No, 7};

}  // namespace

// For example, 0x124 gives Yes and No, the question icon, and index 1, so No is the default.
BoxStyle boxStyle(int style) {
    BoxStyle box{};
    switch (style & 0x0F) {
    case 1: box.buttons = {kOk, kCancel}; break;
    case 2: box.buttons = {kAbort, kRetry, kIgnore}; break;
    case 3: box.buttons = {kYes, kNo, kCancel}; break;
    case 4: box.buttons = {kYes, kNo}; break;
    case 5: box.buttons = {kRetry, kCancel}; break;
    default: box.buttons = {kOk}; break;
    }
    switch (style & 0xF0) {
    case 16: box.icon = B::Critical; break;
    case 32: box.icon = B::Question; break;
    case 48: box.icon = B::Warning; break;
    case 64: box.icon = B::Information; break;
    default: box.icon = B::NoIcon; break;
    }
    const int wanted = (style & 0xF00) >> 8;  // 0, 1 or 2 for the first, second, third
    box.defaultButton = wanted < static_cast<int>(box.buttons.size()) ? wanted : 0;
    return box;
}

}  // namespace ui
