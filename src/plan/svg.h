#pragma once
// The SVG back end of the plan scene: plain text, no toolkit, so every SVG the program writes (the
// plan window's "Сохранить SVG…", ceilcalc-cli --plan x.svg) and a browser build draw the same
// frame as the QPainter back end. Texts are measured by a built-in table of the plan's font.

#include <string>
#include <string_view>

#include "plan/frame.h"

namespace plan {

// Liberation Sans at a pixel size (the marks' font at 0.85 of it, rounded down as the window
// does), from the built-in table of its advance widths; a character outside the table counts as
// a digit's width.
class SvgMetrics final : public Metrics {
public:
    explicit SvgMetrics(int pixelSize);
    int pixelSize(Font font) const { return font == Font::Mark ? markPixels_ : pixels_; }
    double height(Font font) const override;
    double ascent(Font font) const override;
    double descent(Font font) const override;
    double advance(Font font, std::string_view utf8) const override;

private:
    int pixels_, markPixels_;
};

// The frame as an SVG document of size device pixels on white, its texts in the metrics' font.
// Each operation is one group of the part's class ("main", "hanger", …) holding one element per
// line, rectangle, circle or text.
std::string svgDocument(const Frame& frame, Size size, const SvgMetrics& metrics, std::string_view title);

// The plan file's page: the title, the plan, its legend and scale bar, 1600 pixels along the
// room's longer side with its dimension lines.
std::string planSvg(const layout::Layout& layout, const Layers& layers);

}  // namespace plan
