#include <QApplication>
#include <string>

#include "ui/command_line.h"
#include "ui/program.h"
#include "ui/qt_translations.h"

#ifdef _WIN32
#include <windows.h>

namespace {

std::string rawCommandLine() {
    const wchar_t* wide = GetCommandLineW();
    const int size = WideCharToMultiByte(CP_UTF8, 0, wide, -1, nullptr, 0, nullptr, nullptr);
    std::string utf8(static_cast<std::size_t>(size > 0 ? size - 1 : 0), '\0');
    if (size > 1) WideCharToMultiByte(CP_UTF8, 0, wide, -1, utf8.data(), size, nullptr, nullptr);
    return utf8;
}

}  // namespace
#endif

int main(int argc, char** argv) {
    // The first argument as given, before the application object takes its own options out.
#ifdef _WIN32
    const std::string first = ui::firstArgument(rawCommandLine());
#else
    const std::string first = argc > 1 ? argv[1] : "";
#endif
    QApplication app(argc, argv);
    ui::installQtTranslations();  // before any widget, so none is sent a language change
    ui::applyLookAndFeel();
    return ui::runProgram(first);
}
