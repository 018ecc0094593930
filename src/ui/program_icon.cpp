/*
 * Builds a fresh icon on each call from two images in the Qt resources.
 */
#include "ui/program_icon.h"

#include "ui/sound/qt_resource_paths.h"

namespace ui {

QIcon programIcon() {
    QIcon icon;
    icon.addFile(QString::fromLatin1(resources::kIcon), QSize(32, 32));
    icon.addFile(QString::fromLatin1(resources::kIconLarge), QSize(128, 128));
    return icon;
}

}  // namespace ui
