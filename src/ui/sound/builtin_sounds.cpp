/*
 * Copies a built-in sound's bytes out of the Qt resources; a name not on the built-in list is
 * turned away before a path is made.
 */
#include "ui/sound/builtin_sounds.h"

#include <QFile>
#include <QString>

#include "ui/sound/qt_resource_paths.h"

namespace ui {

std::optional<std::vector<std::uint8_t>> loadBuiltinSound(const std::string& name) {
    if (!resources::isBuiltinSound(name)) return std::nullopt;
    QFile file(QString::fromStdString(resources::soundPath(name)));
    if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
    const QByteArray bytes = file.readAll();
    return std::vector<std::uint8_t>(bytes.begin(), bytes.end());
}

}  // namespace ui
