#include <iostream>
#include <string_view>
#include <vector>

#include "cli/run.h"
#include "scheme/extended.h"

int main(int argc, char** argv) {
    scheme::ensureExtendedPrecision();
    std::vector<std::string_view> args(argv + 1, argv + argc);
    return cli::run(args, std::cout, std::cerr);
}
