#pragma once
// FuzzSession: what a fuzz target keeps for its whole run — a quiet log, and a runtime whose data
// folder sits in memory-backed storage and is removed at exit. `registerTypes` runs first, since
// nothing registers itself and the runtime may load assets of those types.
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

#include "platform/core/Debug.h"
#include "platform/core/Runtime.h"

struct FuzzSession {
    FuzzSession(const std::string& name, const std::function<void()>& registerTypes,
                std::vector<std::string> assetRoots = {})
        : log(false) {
        registerTypes();
        const char* shm = std::filesystem::exists("/dev/shm") ? "/dev/shm" : "/tmp";
        folder = std::string(shm) + "/brushling-fuzz-" + name + "-" + std::to_string(::getpid());
        std::filesystem::create_directories(folder);
        runtime = std::make_unique<Engine::Runtime>(
            Engine::Runtime::Options{std::move(assetRoots), folder});
    }
    ~FuzzSession() {
        runtime.reset();
        std::error_code ec;
        std::filesystem::remove_all(folder, ec);
    }
    FuzzSession(const FuzzSession&) = delete;
    FuzzSession& operator=(const FuzzSession&) = delete;

    Engine::LogCapture log;
    std::string folder;
    std::unique_ptr<Engine::Runtime> runtime;
};
