// Writes every binary resource of ceilcalc into the folder named on the command line: the
// sounds, the information text, the icon (ICO and PNG) and the Qt resource list. Nothing
// binary is kept in the source tree; the build runs this instead.

#include <cstdio>
#include <exception>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "resgen/icon_picture.h"
#include "resgen/info_text.h"
#include "resgen/png_writer.h"
#include "resgen/sounds.h"

namespace {

using resgen::Bytes;

struct OutputFile {
    std::string name;
    std::string alias;  // name inside the Qt resources; empty: not listed there
    Bytes bytes;
};

std::string qrcText(const std::vector<OutputFile>& files) {
    std::string qrc = "<!DOCTYPE RCC>\n<RCC version=\"1.0\">\n  <qresource prefix=\"/\">\n";
    for (const OutputFile& f : files) {
        if (f.alias.empty()) continue;
        qrc += "    <file alias=\"" + f.alias + "\">" + f.name + "</file>\n";
    }
    qrc += "  </qresource>\n</RCC>\n";
    return qrc;
}

void writeFile(const std::filesystem::path& path, const Bytes& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    out.close();
    if (!out) throw std::runtime_error("cannot write " + path.string());
}

std::vector<OutputFile> allResources() {
    const std::string info = resgen::infoTextCp1251();
    const resgen::IndexedPicture picture = resgen::ceilingPicture();

    std::vector<OutputFile> files;
    for (int i = 0; i < 8; ++i) {
        const std::string name = "WAVE" + std::to_string(i);
        files.push_back({name, name, resgen::soundResource(i)});
    }
    files.push_back({"STR1", "STR1", Bytes(info.begin(), info.end())});
    files.push_back({"ceilcalc.ico", "", resgen::makeIco(picture)});
    files.push_back({"ceilcalc.png", "ICON0", resgen::encodePngRgba(32, 32, resgen::toRgba(picture, 1))});
    files.push_back({"ceilcalc-128.png", "ICON0_128", resgen::encodePngRgba(128, 128, resgen::toRgba(picture, 4))});
    // The browser page's icons (its manifest asks for the sizes phones put on the home screen).
    files.push_back({"ceilcalc-192.png", "", resgen::encodePngRgba(192, 192, resgen::toRgba(picture, 6))});
    files.push_back({"ceilcalc-512.png", "", resgen::encodePngRgba(512, 512, resgen::toRgba(picture, 16))});
    const std::string qrc = qrcText(files);
    files.push_back({"resources.qrc", "", Bytes(qrc.begin(), qrc.end())});
    return files;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s OUTPUT-FOLDER\n", argc > 0 ? argv[0] : "make_resources");
        return 2;
    }
    try {
        const std::filesystem::path folder = argv[1];
        std::filesystem::create_directories(folder);
        for (const OutputFile& f : allResources()) writeFile(folder / f.name, f.bytes);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "make_resources: %s\n", e.what());
        return 1;
    }
    return 0;
}
