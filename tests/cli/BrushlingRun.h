#pragma once
// Runs the `brushling` executable as a user would, each test in a folder of its own.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/testing/TempFolder.h"

namespace BrushlingCli {

namespace fs = std::filesystem;

struct Outcome {
    int status;
    std::string output;  // stdout and stderr
};

// `env` prefixes the command, e.g. "env -u DISPLAY".
inline Outcome Brushling(const std::string& args, const std::string& env = "") {
    const std::string command = env + " " + std::string(BRUSHLING_EXE) + " " + args + " 2>&1";
    Outcome run{-1, ""};
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return run;
    char buffer[4096];
    while (size_t n = fread(buffer, 1, sizeof buffer, pipe))
        run.output.append(buffer, n);
    int raw = pclose(pipe);
    run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    return run;
}

inline std::string ReadBytes(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

class BrushlingCommand : public ::testing::Test {
protected:
    std::string Path(const std::string& name) const { return dir_ / name; }
    std::string Headless() const {
        return "--headless --fixed-dt 0.016666 --data-dir " + Path("data");
    }
    Engine::Testing::TempFolder dir_{"brushling-cli"};
};

}  // namespace BrushlingCli
