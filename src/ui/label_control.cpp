#include "ui/label_control.h"

#include "ui/qt_text.h"
#include "ui/static_label.h"

namespace ui {

void LabelControl::setText(const std::string& text) {
    text_ = text;
    label_.setStaticText(fromCp1251(text));
    if (autoSize_) label_.resize(label_.textExtent() + QSize(1, 1));  // an empty text gives 1 x 1
}

}  // namespace ui
