/*
 * Reads the text resource whole into memory, then copies its bytes out undecoded, the full length
 * when no zero byte is found.
 */
#include "ui/info_text.h"

#include <QFile>

#include "ui/sound/qt_resource_paths.h"

namespace ui {

std::string loadInfoText() {
    QFile file(QString::fromLatin1(resources::kInfoText));
    if (!file.open(QIODevice::ReadOnly)) return {};
    const QByteArray bytes = file.readAll();
    const qsizetype end = bytes.indexOf('\0');
    return std::string(bytes.constData(), static_cast<std::size_t>(end < 0 ? bytes.size() : end));
}

}  // namespace ui
