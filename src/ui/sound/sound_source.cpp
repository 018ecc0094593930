#include "ui/sound/sound_source.h"

#include <system_error>

#include "sound/wav_reader.h"
#include "ui/sound/qt_resource_paths.h"

namespace ui {

namespace {

// Whether something other than a folder stands under that name. Nothing there, a folder, or a
// name we cannot even look at (no search permission) lets the built-in sound through.
bool fileStandsThere(const std::filesystem::path& path) {
    using std::filesystem::file_type;
    std::error_code ec;
    const file_type type = std::filesystem::status(path, ec).type();  // follows symbolic links
    return type != file_type::none && type != file_type::not_found && type != file_type::directory;
}

}  // namespace

SoundSource resolveSound(const std::string& name, const std::filesystem::path& dir) {
    const std::filesystem::path path = dir.empty() ? std::filesystem::path(name) : dir / name;
    if (!name.empty() && fileStandsThere(path)) {
        const std::u8string utf8 = path.u8string();  // the reader takes UTF-8 names
        auto bytes = sound::readWavFile(std::string(utf8.begin(), utf8.end()));
        if (!bytes) return {SoundSource::Kind::Refused, {}};
        return {SoundSource::Kind::File, std::move(*bytes)};
    }
    if (resources::isBuiltinSound(name)) return {SoundSource::Kind::Builtin, {}};
    return {SoundSource::Kind::None, {}};
}

}  // namespace ui
