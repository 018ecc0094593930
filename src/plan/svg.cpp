#include "plan/svg.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>

#include "estimate/texts.h"
#include "plan/svg_font.h"

namespace plan {

namespace {

// The width of a character in thousandths of the pixel size; a digit's where it is not in the table.
int widthOf(char32_t code, bool bold) {
    const auto* begin = std::begin(svgfont::kWidths);
    const auto* end = std::end(svgfont::kWidths);
    const auto* it = std::lower_bound(begin, end, code, [](const svgfont::Width& w, char32_t c) { return w.code < c; });
    if (it == end || it->code != code) return 556;
    return bold ? it->bold : it->regular;
}

// The next code point of UTF-8 text at i; a broken sequence counts as one character.
char32_t nextCode(std::string_view s, std::size_t& i) {
    const auto c = static_cast<unsigned char>(s[i++]);
    if (c < 0x80) return c;
    const int more = c >= 0xF0 ? 3 : c >= 0xE0 ? 2 : c >= 0xC0 ? 1 : 0;
    char32_t code = c & (0x3F >> more);
    for (int k = 0; k < more && i < s.size(); ++k) code = (code << 6) | (static_cast<unsigned char>(s[i++]) & 0x3F);
    return code;
}

const char* className(Part part) {
    switch (part) {
    case Part::Sheet: return "sheet";
    case Part::Guide: return "guide";
    case Part::Main: return "main";
    case Part::Insert: return "insert";
    case Part::Connector: return "connector";
    case Part::Hanger: return "hanger";
    case Part::Joint: return "joint";
    case Part::CutLine: return "cut";
    case Part::Room: return "room";
    case Part::Dowel: return "dowel";
    case Part::Origin: return "origin";
    }
    return "room";
}

// Numbers with at most two decimals, trailing zeros dropped: a hundredth of a pixel is below any
// screen's or printer's resolution, and it keeps a hall's file small. Written by hand: printf's
// exact decimal conversion took two thirds of a hall's file.
void number(std::string& out, double v) {
    const long long hundredths = std::llround(v * 100);
    if (hundredths < 0) out += '-';
    const unsigned long long magnitude = hundredths < 0 ? 0ull - static_cast<unsigned long long>(hundredths)
                                                        : static_cast<unsigned long long>(hundredths);
    char buffer[24];
    const auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, magnitude / 100);
    (void)error;  // 24 digits hold any 64-bit number
    out.append(buffer, end);
    const unsigned fraction = unsigned(magnitude % 100);
    if (fraction == 0) return;
    out += '.';
    out += char('0' + fraction / 10);
    if (fraction % 10) out += char('0' + fraction % 10);
}

void attribute(std::string& out, const char* name, double v) {
    out += ' ';
    out += name;
    out += "=\"";
    number(out, v);
    out += '"';
}

void colour(std::string& out, Rgb c) {
    char buffer[8];
    std::snprintf(buffer, sizeof buffer, "#%02x%02x%02x", c.r, c.g, c.b);
    out += buffer;
}

void escaped(std::string& out, std::string_view text) {
    for (char c : text) {
        switch (c) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '"': out += "&quot;"; break;
        case '\'': out += "&apos;"; break;
        default:
            // Control characters are not allowed in XML 1.0; none is a plan's text.
            if (static_cast<unsigned char>(c) >= 0x20 || c == '\t' || c == '\n') out += c;
        }
    }
}

// The group's stroke and fill, as the QPainter back end strokes: flat or square ends, Qt's dash
// (4 on, 2 off, in line widths), a zero width as a one-pixel hairline.
void groupStyle(std::string& out, const Op& op) {
    out += "<g class=\"";
    out += className(op.part);
    out += '"';
    if (op.pen.none) {
        out += " stroke=\"none\"";
    } else {
        const double width = op.pen.width > 0 ? op.pen.width : 1.0;
        out += " stroke=\"";
        colour(out, op.pen.colour);
        out += '"';
        attribute(out, "stroke-width", width);
        out += op.pen.flatCap ? " stroke-linecap=\"butt\"" : " stroke-linecap=\"square\"";
        if (op.pen.dashed) {
            out += " stroke-dasharray=\"";
            number(out, 4 * width);
            out += ' ';
            number(out, 2 * width);
            out += '"';
        }
    }
    if (op.brush.none) {
        out += " fill=\"none\"";
    } else {
        out += " fill=\"";
        colour(out, op.brush.colour);
        out += '"';
    }
    out += ">\n";
}

}  // namespace

SvgMetrics::SvgMetrics(int pixelSize) : pixels_(pixelSize), markPixels_(std::max(1, int(pixelSize * 0.85))) {}

double SvgMetrics::height(Font font) const { return ascent(font) + descent(font); }

double SvgMetrics::ascent(Font font) const {
    return (font == Font::Bold ? svgfont::kBoldAscent : svgfont::kAscent) * pixelSize(font) / 1000.0;
}

double SvgMetrics::descent(Font font) const {
    return (font == Font::Bold ? svgfont::kBoldDescent : svgfont::kDescent) * pixelSize(font) / 1000.0;
}

double SvgMetrics::advance(Font font, std::string_view utf8) const {
    long thousandths = 0;
    for (std::size_t i = 0; i < utf8.size();) thousandths += widthOf(nextCode(utf8, i), font == Font::Bold);
    return double(thousandths) * pixelSize(font) / 1000.0;
}

std::string svgDocument(const Frame& frame, Size size, const SvgMetrics& metrics, std::string_view title) {
    std::string out;
    out.reserve(frame.points.size() * 24 + frame.ops.size() * 160 + 1024);
    out += "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
    // Its physical size as a 72 dpi picture, as the plan's SVG files have always had.
    out += "<svg xmlns=\"http://www.w3.org/2000/svg\" version=\"1.1\"";
    out += " width=\"";
    number(out, size.width * 25.4 / 72);
    out += "mm\" height=\"";
    number(out, size.height * 25.4 / 72);
    out += "mm\" viewBox=\"0 0 " + std::to_string(size.width) + " " + std::to_string(size.height) + "\"";
    // The font by its one name for viewers that take the attribute as a single family (Qt's), and
    // a style sheet with Arial, its metric twin, for browsers without it.
    out += " font-family=\"Liberation Sans\" font-size=\"" + std::to_string(metrics.pixelSize(Font::Plain)) +
           "\">\n<title>";
    escaped(out, title);
    out += "</title>\n<desc>ceilcalc</desc>\n";
    out += "<style>svg { font-family: 'Liberation Sans', Arial, sans-serif }</style>\n";
    out += "<rect width=\"" + std::to_string(size.width) + "\" height=\"" + std::to_string(size.height) +
           "\" fill=\"#ffffff\"/>\n";
    const Pt* points = frame.points.data();
    for (const Op& op : frame.ops) {
        const Pt* p = points + op.first;
        switch (op.kind) {
        case Op::Lines:
            groupStyle(out, op);
            for (std::uint32_t i = 0; i < op.count; ++i) {
                out += "<line";
                attribute(out, "x1", p[2 * i].x);
                attribute(out, "y1", p[2 * i].y);
                attribute(out, "x2", p[2 * i + 1].x);
                attribute(out, "y2", p[2 * i + 1].y);
                out += "/>\n";
            }
            out += "</g>\n";
            break;
        case Op::Rects:
        case Op::Fill:
            groupStyle(out, op);
            for (std::uint32_t i = 0; i < op.count; ++i) {
                out += "<rect";
                attribute(out, "x", p[2 * i].x);
                attribute(out, "y", p[2 * i].y);
                attribute(out, "width", p[2 * i + 1].x);
                attribute(out, "height", p[2 * i + 1].y);
                out += "/>\n";
            }
            out += "</g>\n";
            break;
        case Op::Ellipses:
            groupStyle(out, op);
            for (std::uint32_t i = 0; i < op.count; ++i) {
                out += "<circle";
                attribute(out, "cx", p[i].x);
                attribute(out, "cy", p[i].y);
                attribute(out, "r", op.rx);
                out += "/>\n";
            }
            out += "</g>\n";
            break;
        case Op::Polygon:
            groupStyle(out, op);
            out += "<polygon points=\"";
            for (std::uint32_t i = 0; i < op.count; ++i) {
                if (i) out += ' ';
                number(out, p[i].x);
                out += ',';
                number(out, p[i].y);
            }
            out += "\"/>\n</g>\n";
            break;
        case Op::Text:
            out += "<text class=\"";
            out += className(op.part);
            out += "\" fill=\"";
            colour(out, op.pen.colour);
            out += '"';
            if (op.font == Font::Bold) out += " font-weight=\"bold\"";
            if (op.font == Font::Mark) out += " font-size=\"" + std::to_string(metrics.pixelSize(Font::Mark)) + "\"";
            if (op.translate) {
                out += " transform=\"translate(";
                number(out, op.at.x);
                out += ' ';
                number(out, op.at.y);
                out += op.vertical ? ") rotate(-90)\"" : ")\"";
                attribute(out, "x", op.offset.x);
                attribute(out, "y", op.offset.y);
            } else {
                attribute(out, "x", op.at.x);
                attribute(out, "y", op.at.y);
            }
            out += " xml:space=\"preserve\">";
            escaped(out, op.text);
            out += "</text>\n";
            break;
        }
    }
    out += "</svg>\n";
    return out;
}

std::string planSvg(const layout::Layout& layout, const Layers& layers) {
    const Scene scene(layout);
    const SvgMetrics metrics(kPictureFont);
    const Size size = pictureSize(scene, layers, metrics);
    const Box page{0, 0, double(size.width), double(size.height)};
    Frame frame;
    frame.px = 1;  // the picture's units are screen pixels
    composeSheet(frame, scene, page, layers, metrics, page);
    return svgDocument(frame, size, metrics, estimate::texts::kPlanFileTitle);
}

}  // namespace plan
