/*
 * Checks a sound name against the built-in list, and joins a name to the resource prefix without
 * checking it.
 */
#include "ui/sound/qt_resource_paths.h"

#include <algorithm>

namespace ui::resources {

bool isBuiltinSound(std::string_view name) {
    return std::find(kSoundNames.begin(), kSoundNames.end(), name) != kSoundNames.end();
}

std::string soundPath(std::string_view name) {
    std::string path = ":/resources/";
    path += name;
    return path;
}

}  // namespace ui::resources
