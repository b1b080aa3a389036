#include "ui/FPSDisplay.h"

#include <malloc.h>

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define BRUSHLING_ASAN 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__) || defined(BRUSHLING_ASAN)
#include <algorithm>
#include <cstddef>
// Exported by the sanitizer runtime (its allocator interface).
extern "C" size_t __sanitizer_get_current_allocated_bytes();
#define BRUSHLING_HEAP_FROM_SANITIZER 1
#endif

#include "platform/core/Application.h"
#include "platform/core/Runtime.h"
#include "platform/core/Scene.h"
#include "platform/core/StringFormat.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/ui/GUI.h"

namespace Project::UI {

using namespace Engine;

double FPSDisplay::UsedHeapBytes() {
#if defined(BRUSHLING_HEAP_FROM_SANITIZER)
    // The sanitizer's allocator stands in for malloc, whose counters then read zero.
    return double(__sanitizer_get_current_allocated_bytes());
#elif defined(__GLIBC__) && (__GLIBC__ > 2 || (__GLIBC__ == 2 && __GLIBC_MINOR__ >= 33))
    const struct mallinfo2 info = mallinfo2();
    return double(info.uordblks) + double(info.hblkhd);
#else
    const struct mallinfo info = mallinfo();
    return double(unsigned(info.uordblks)) + double(unsigned(info.hblkhd));
#endif
}

void FPSDisplay::Awake() {
    useGUILayout = false;
    _fpsAll.fill(0);
    Application::SetTargetFrameRate(v_TargetFrameRate);
}

void FPSDisplay::Start() {
    _lastInterval = _startTime = Time::realtimeSinceStartup();
    _frames = 0;
}

void FPSDisplay::Update() {
    const float now = Time::realtimeSinceStartup();
    _frames += 1;
    _timer = now - _startTime;
    if (!(now > _lastInterval + _updateInterval)) return;
    _fps = _frames / (now - _lastInterval);
    _frames = 0;
    _lastInterval = now;
    // A window drawing on demand would otherwise keep showing the old figures.
    Engine::Runtime::RequestRedrawOfCurrent();
    _fpsAll[_f] = _fps;
    float sum = 0;
    if (_c == kSamples) {
        for (float s : _fpsAll)
            sum += s;
        _fpsAlltemp = sum / kSamples;
    } else {
        int nonZero = 0;
        for (float s : _fpsAll) {
            sum += s;
            nonZero += s != 0;
        }
        _c = uint8_t(nonZero);
        _fpsAlltemp = nonZero > 0 ? sum / float(nonZero) : 0;
    }
    if (++_f == kSamples) _f = 0;
}

std::vector<FPSDisplay::Label> FPSDisplay::Labels() const {
    const float w = float(Screen::width()), h = float(Screen::height());
    const float x = float(_xLocation), y = float(_yLocation);
    const Scene* scene = SceneManager::GetActiveScene();
    const double mib = UsedHeapBytes() / double(1 << 20);
    std::vector<Label> labels = {
        {Rect(w - x, h - y - 15, 100, 30), StringFormat("FPS: {0:F2}", _fps)},
        {Rect(w - x, h - y, 100, 30), StringFormat("FPS_A: {0:F2}", _fpsAlltemp)},
        {Rect(w - x - 100, h - y, 100, 30), StringFormat("Time: {0:F2}", _timer)},
        {Rect(w - x - 250, h - y, 150, 30), StringFormat("Memory: {0:F2}mb", mib)},
        {Rect(10, h - 3 * y, 280, 30),
         StringFormat("Screen resolution: {0}x{1}", Screen::width(), Screen::height())},
        {Rect(10, h - y, 280, 30), StringFormat("Scene: {0}", scene ? scene->name() : "")},
    };
    // The bottom lines' rectangles reach y px past the bottom edge, which cut their text in
    // half; the block is lifted as a whole so every line reads and none overlaps another.
    float overflow = 0;
    for (const Label& label : labels)
        overflow = std::max(overflow, label.rect.y + label.rect.height - h);
    for (Label& label : labels)
        label.rect.y -= overflow;
    return labels;
}

void FPSDisplay::OnGUI() {
    const std::vector<Label> labels = Labels();
    for (size_t i = 0; i < labels.size(); ++i) {
        // From the screen line on, and on later passes, labels are centred on their line.
        if (i == 4) GUI::skin().label.alignment = TextAnchor::MiddleLeft;
        GUI::Label(labels[i].rect, labels[i].text);
    }
}

}  // namespace Project::UI
