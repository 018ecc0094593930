#include "ui/fonts.h"

#include <QFontDatabase>
#include <QGuiApplication>
#include <QScreen>
#include <QString>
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

QFont makeFont(const calculator::FontSpec& spec, int dpi) {
    QFont font(QString::fromUtf8(spec.face.data(), static_cast<qsizetype>(spec.face.size())));
    font.setPixelSize(std::abs(fontHeight(spec.points, dpi)));
    font.setWeight(spec.bold ? QFont::Bold : QFont::Normal);
    // The character set has no Qt counterpart: Qt picks glyphs by Unicode.
    return font;
}

}  // namespace ui
