/*
 * Answers questions about the app from the current runtime: names and the data folder come from
 * its options, the frame rate and the quitting event from an ApplicationState it holds. Apart from
 * isQuitting, platform and version, the functions need a current runtime.
 */
#include "platform/core/Application.h"

#include "platform/core/Runtime.h"

namespace Engine {

namespace {
struct ApplicationState {
    Event<> quitting;
    int targetFrameRate = -1;
};
}  // namespace

namespace Application {
void Quit() {
    Runtime::Current().RequestQuit();
}
bool isQuitting() {
    // False when there is no runtime, so it can be asked at any time.
    return Runtime::HasCurrent() && Runtime::Current().isQuitting();
}
RuntimePlatform platform() {
#if defined(__ANDROID__)
    return RuntimePlatform::Android;
#else
    return RuntimePlatform::LinuxPlayer;
#endif
}
std::string productName() {
    return Runtime::Current().options().app.productName;
}
std::string version() {
    return "0.1.0";
}
std::string identifier() {
    return Runtime::Current().options().app.identifier;
}
std::string persistentDataPath() {
    return Runtime::Current().options().dataDir;
}
int targetFrameRate() {
    return Runtime::Current().Statics<ApplicationState>().targetFrameRate;
}
void SetTargetFrameRate(int framesPerSecond) {
    // Zero and negative rates are stored as -1, the loop's own pace.
    Runtime::Current().Statics<ApplicationState>().targetFrameRate =
        framesPerSecond > 0 ? framesPerSecond : -1;
}
Event<>& quitting() {
    return Runtime::Current().Statics<ApplicationState>().quitting;
}
}  // namespace Application

}  // namespace Engine
