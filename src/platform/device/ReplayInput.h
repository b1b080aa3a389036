#pragma once
// ReplayInput: what a replay does to a run. Touches, keys and wheel turns go into the input
// state, the touches' coordinates turned from the script's top-left pixels to the screen's
// bottom-left ones;
// `tap-on` targets are located through the run's ReplayTargets; screenshots and state snapshots
// wait for the end of the frame that asked for them, where the host takes and writes them.
#include <string>
#include <vector>

#include "platform/input/ReplayScript.h"

namespace Engine {

class Runtime;

class ReplayInput : public ReplaySink {
public:
    explicit ReplayInput(Runtime& runtime) : runtime_(runtime) {}

    bool Locate(const std::string& target, float* x, float* y, std::string* why) override;
    void TouchDown(int id, float x, float y) override;
    void TouchMove(int id, float x, float y) override;
    void TouchUp(int id) override;
    void KeyDown(const std::string& key) override;
    void KeyUp(const std::string& key) override;
    void Scroll(float notches) override;
    void Screenshot(const std::string& path) override { shots_.push_back(path); }
    void State(const std::string& path) override { states_.push_back(path); }
    // Opens the run's debug console and runs the line as typed there.
    void ConsoleLine(const std::string& line) override;
    void Quit() override;

    // The screenshots asked for since the last call, handed over.
    std::vector<std::string> TakeScreenshots();
    // Writes the snapshots asked for since the last call (StateProviders), each file whole or
    // not at all; false, with "state: <reason>" logged, when one could not be written.
    bool WriteStates();

private:
    float Height() const;
    void Key(const std::string& name, bool down);

    Runtime& runtime_;
    std::vector<std::string> shots_;
    std::vector<std::string> states_;
};

}  // namespace Engine
