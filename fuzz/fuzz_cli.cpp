// ceilcalc-cli's command line from arbitrary bytes, one argument per NUL-separated piece.
// Parsing must never fail hard, and a command line that parses must run to its end.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string_view>
#include <vector>

#include "cli/options.h"
#include "cli/run.h"

namespace {

// Each run builds the whole calculator; a longer list only repeats the same actions.
constexpr std::size_t kMaxActionsRun = 32;

}  // namespace

// The tool reads the user's saved price list: none here, so every run sees the same defaults.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
    setenv("XDG_CONFIG_HOME", "/nonexistent/ceilcalc-fuzz", 1);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    std::vector<std::string_view> args;
    std::size_t start = 0;
    for (;;) {
        const std::size_t nul = input.find('\0', start);
        args.push_back(input.substr(start, nul == std::string_view::npos ? std::string_view::npos : nul - start));
        if (nul == std::string_view::npos) break;
        start = nul + 1;
    }
    if (size == 0) args.clear();  // no arguments at all, as a bare start

    const cli::ParseResult parsed = cli::parseArguments(args);
    if (parsed.options.has_value() == !parsed.error.empty()) __builtin_trap();  // one or the other
    if (!parsed.options || parsed.options->actions.size() > kMaxActionsRun) return 0;
    // A price file is a path to read (a pipe or a device would block the run); fuzz_prices reads
    // the file's text itself.
    if (!parsed.options->prices.path.empty()) return 0;
    // So is a project file, and --save-project a path to write: the project's own target reads
    // the file's text.
    if (!parsed.options->projectPath.empty() || !parsed.options->saveProjectPath.empty()) return 0;

    std::ostringstream out, err;
    const int status = cli::run(args, out, err);
    if (args.empty()) {  // no options at all: the usage, and the status of a usage error
        if (status != 2 || err.str().empty()) __builtin_trap();
        return 0;
    }
    // 1: a field refused a text, or the layout refused the room; the result is printed all the
    // same, but for a refused outline, which answers nothing.
    if (status != 0 && status != 1) __builtin_trap();
    if (out.str().empty() && !(status == 1 && parsed.options->outline)) __builtin_trap();
    return 0;
}
