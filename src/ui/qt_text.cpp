#include "ui/qt_text.h"

#include <QByteArray>

#include "scheme/cp1251.h"

namespace ui {

QString fromUtf8(std::string_view utf8) { return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size())); }

QString fromCp1251(std::string_view cp1251) { return fromUtf8(scheme::cp1251ToUtf8(cp1251)); }

std::string toCp1251(const QString& text) {
    const QByteArray utf8 = text.toUtf8();
    return scheme::utf8ToCp1251(std::string_view(utf8.constData(), static_cast<std::size_t>(utf8.size())));
}

namespace {

// Units taken by the code point at `i`: 2 for a well-formed surrogate pair, else 1 (a lone
// surrogate becomes one replacement character on the way out).
int unitsAt(const QString& text, qsizetype i) {
    return text.at(i).isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate() ? 2 : 1;
}

}  // namespace

int codePointPosition(const QString& text, int utf16Position) {
    int points = 0;
    qsizetype i = 0;
    while (i < text.size() && i < utf16Position) {
        i += unitsAt(text, i);
        ++points;
    }
    return points;
}

int utf16Position(const QString& text, int codePointPosition) {
    qsizetype i = 0;
    for (int points = 0; points < codePointPosition && i < text.size(); ++points) i += unitsAt(text, i);
    return static_cast<int>(i);
}

}  // namespace ui
