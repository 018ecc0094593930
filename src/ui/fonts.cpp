#include "ui/fonts.h"

#include <QGuiApplication>
#include <QScreen>
#include <QString>
#include <array>
#include <cmath>
#include <cstdlib>

namespace ui {

int fontHeight(int points, int dpi) { return -((points * dpi + 36) / 72); }

int fontDpi() {
    static const int dpi = [] {
        const QScreen* screen = QGuiApplication::primaryScreen();
        return screen ? static_cast<int>(std::lround(screen->logicalDotsPerInchY())) : 96;
    }();
    return dpi;
}

void insertFontSubstitutes() {
    // Arial-metric faces: a substitute is consulted only when the face itself is missing.
    for (const char* face : {"MS Sans Serif", "Verdana", "Tahoma"}) {
        QFont::insertSubstitutions(QString::fromLatin1(face), {QStringLiteral("Liberation Sans"),
                                                               QStringLiteral("Arimo"), QStringLiteral("Arial")});
    }
}

QFont makeFont(const calculator::FontSpec& record, int dpi) {
    QFont font(QString::fromUtf8(record.face.data(), static_cast<qsizetype>(record.face.size())));
    font.setPixelSize(std::abs(fontHeight(record.points, dpi)));
    font.setWeight(record.bold ? QFont::Bold : QFont::Normal);
    // The character set has no Qt counterpart: Qt picks glyphs by Unicode.
    return font;
}

QColor fontColour(const calculator::FontSpec& record) {
    return QColor::fromRgb((record.rgb >> 16) & 0xFF, (record.rgb >> 8) & 0xFF, record.rgb & 0xFF);
}

const QFont& controlFont(calculator::FontId id) {
    static const auto fonts = [] {
        std::array<QFont, 11> made;  // FontId::None keeps the default font
        for (std::size_t i = 1; i < made.size(); ++i) made[i] = makeFont(calculator::fontRecord(calculator::FontId(i)));
        return made;
    }();
    return fonts[static_cast<std::size_t>(id)];
}

}  // namespace ui
