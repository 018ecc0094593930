#pragma once
// The built ceilcalc-cli run through the shell, as a user runs it: its exit status, stdout and
// stderr (through a temporary file).

#include <array>
#include <cstdio>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace cli::testing {

struct ToolRun {
    int status;
    std::string out, err;
};

inline std::string readAll(FILE* f) {
    std::string text;
    std::array<char, 4096> buffer{};
    std::size_t n;
    while ((n = fread(buffer.data(), 1, buffer.size(), f)) > 0) text.append(buffer.data(), n);
    return text;
}

// env: assignments put before the tool ("XDG_CONFIG_HOME=/x"), none by default.
inline ToolRun runTool(const std::string& args, const std::string& env = {}) {
    char errPath[] = "/tmp/ceilcalc-cli-err-XXXXXX";
    const int fd = mkstemp(errPath);
    if (fd >= 0) close(fd);
    const std::string command =
        (env.empty() ? "" : "env " + env + " ") + CEILCALC_CLI_PATH + " " + args + " 2>" + errPath;
    ToolRun r{-1, {}, {}};
    if (FILE* pipe = popen(command.c_str(), "r")) {
        r.out = readAll(pipe);
        const int raw = pclose(pipe);
        r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    }
    if (FILE* f = fopen(errPath, "r")) {
        r.err = readAll(f);
        fclose(f);
    }
    std::remove(errPath);
    return r;
}

}  // namespace cli::testing
