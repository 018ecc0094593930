/*
 * Passes the arguments after the program name to run and exits with its status, adding the
 * document writers under CEILCALC_WITH_PLAN.
 */
#include <iostream>
#include <string_view>
#include <vector>

#include "cli/run.h"
#ifdef CEILCALC_WITH_PLAN
#include "cli/documents.h"
#endif

int main(int argc, char** argv) {
    std::vector<std::string_view> args(argv + 1, argv + argc);
#ifdef CEILCALC_WITH_PLAN
    return cli::run(args, std::cout, std::cerr, cli::writeDocuments, cli::writeJobDocuments);
#else
    return cli::run(args, std::cout, std::cerr);
#endif
}
