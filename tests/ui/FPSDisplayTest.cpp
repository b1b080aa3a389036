// The diagnostics overlay with stepped frames of a fixed length: its sampling, the ring of 100
// and its average, the timer, the texts and where they are drawn.
#include "ui/FPSDisplay.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <numeric>

#include "platform/core/Application.h"
#include "platform/render/PngCodec.h"
#include "platform/testing/Harness.h"

using namespace Engine;
using Engine::Testing::Harness;
using Engine::Testing::HarnessOptions;
using Project::UI::FPSDisplay;

namespace {

HarnessOptions Screen(bool graphics = false) {
    HarnessOptions o;
    o.width = 1280;
    o.height = 800;
    o.graphics = graphics;
    return o;
}

float MeanOfNonZero(const FPSDisplay& d) {
    float sum = 0;
    int n = 0;
    for (float s : d.samples())
        if (s != 0) sum += s, ++n;
    return n ? sum / float(n) : 0;
}

TEST(FPSDisplay, SettlesAtTheFrameRateAndAveragesTheSamplesSoFar) {
    Harness harness(Screen());
    harness.NewScene();
    auto* overlay = harness.Create("Overlay")->AddComponent<FPSDisplay>();
    EXPECT_EQ(Application::targetFrameRate(), 60);
    EXPECT_FALSE(overlay->useGUILayout);
    harness.Steps(10, 1.0 / 30);
    EXPECT_EQ(overlay->fps(), 0) << "no sample before half a second";
    harness.Steps(10, 1.0 / 30);
    EXPECT_EQ(overlay->samplesInRing(), 1);
    harness.Steps(60, 1.0 / 30);
    EXPECT_EQ(overlay->Labels()[0].text, "FPS: 30.00");
    EXPECT_GE(overlay->samplesInRing(), 4);
    EXPECT_FLOAT_EQ(overlay->average(), MeanOfNonZero(*overlay));
}

TEST(FPSDisplay, FullRingOverwritesTheOldestAndAveragesTheLastHundred) {
    Harness harness(Screen());
    harness.NewScene();
    auto* overlay = harness.Create("Overlay")->AddComponent<FPSDisplay>();
    // 100 samples at 20 frames a second (a sample every 11 frames of 0.05 s).
    harness.StepUntil([&] { return overlay->samplesInRing() == 100 && overlay->nextSlot() == 0; },
                      2000, 0.05);
    ASSERT_EQ(overlay->samplesInRing(), 100);
    const std::array<float, 100> before = overlay->samples();
    // Then faster frames: the next sample lands in slot 0, the oldest.
    harness.StepUntil([&] { return overlay->nextSlot() == 1; }, 200, 0.01);
    ASSERT_EQ(overlay->nextSlot(), 1);
    EXPECT_NE(overlay->samples()[0], before[0]);
    EXPECT_GT(overlay->samples()[0], 90);
    for (int i = 1; i < 100; ++i)
        EXPECT_EQ(overlay->samples()[i], before[i]) << i;
    const float sum = std::accumulate(overlay->samples().begin(), overlay->samples().end(), 0.0f);
    EXPECT_FLOAT_EQ(overlay->average(), sum / 100);
    EXPECT_EQ(overlay->samplesInRing(), 100);
}

TEST(FPSDisplay, TimerCountsFromTheComponentsFirstFrame) {
    Harness harness(Screen());
    harness.NewScene();
    harness.Steps(50, 0.1);  // five seconds of app time before it exists
    auto* overlay = harness.Create("Overlay")->AddComponent<FPSDisplay>();
    harness.Steps(21, 0.1);
    EXPECT_NEAR(overlay->timer(), 2.0f, 1e-3f);
    EXPECT_EQ(overlay->Labels()[2].text, "Time: 2.00");
}

TEST(FPSDisplay, LabelsReadAsGivenInTheirRectangles) {
    Harness harness(Screen());
    harness.NewScene("Lobby");
    auto* overlay = harness.Create("Overlay")->AddComponent<FPSDisplay>();
    harness.Steps(20, 1.0 / 30);
    const std::vector<FPSDisplay::Label> labels = overlay->Labels();
    ASSERT_EQ(labels.size(), 6u);
    struct Expected {
        Rect rect;
        std::string prefix;
    };
    // As laid out from the right and bottom edges, lifted 10 px so the bottom lines fit on screen.
    const Expected expected[6] = {
        {Rect(1180, 755, 100, 30), "FPS: "},
        {Rect(1180, 770, 100, 30), "FPS_A: "},
        {Rect(1080, 770, 100, 30), "Time: "},
        {Rect(930, 770, 150, 30), "Memory: "},
        {Rect(10, 730, 280, 30), "Screen resolution: 1280x800"},
        {Rect(10, 770, 280, 30), "Scene: Lobby"},
    };
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(labels[i].rect, expected[i].rect) << i;
        EXPECT_EQ(labels[i].text.rfind(expected[i].prefix, 0), 0u) << labels[i].text;
    }
    EXPECT_EQ(labels[5].text, "Scene: Lobby");
    // Memory: a positive number of MiB with two decimals, then "mb".
    const std::string& memory = labels[3].text;
    ASSERT_GE(memory.size(), 13u);
    EXPECT_EQ(memory.substr(memory.size() - 2), "mb");
    EXPECT_EQ(memory[memory.size() - 5], '.');
    EXPECT_GT(FPSDisplay::UsedHeapBytes(), 0);
}

TEST(FPSDisplay, DrawsItsLabelsIntoTheFrame) {
    Harness harness(Screen(true));
    harness.NewScene("Lobby");
    auto* overlay = harness.Create("Overlay")->AddComponent<FPSDisplay>();
    harness.Steps(20, 1.0 / 30);
    const Engine::Image frame = harness.Capture();
    if (const char* folder = std::getenv("UI_SHOTS_DIR")) {
        std::string error;
        WritePng(frame, std::string(folder) + "/fps_overlay.png", &error);
    }
    const std::vector<FPSDisplay::Label> labels = overlay->Labels();
    int inside = 0, outside = 0;
    for (int y = 0; y < frame.height; ++y)
        for (int x = 0; x < frame.width; ++x) {
            if (frame.pixel(x, y)[0] < 128) continue;
            bool in = false;
            for (const auto& l : labels)
                in |= l.rect.Contains(Vector2(float(x), float(y)));
            (in ? inside : outside)++;
        }
    EXPECT_GT(inside, 300);
    EXPECT_EQ(outside, 0);
    // The screen line is drawn centred on its line: ink near its rectangle's middle row.
    int top = 1 << 20, bottom = -1;
    for (int y = 730; y < 760; ++y)
        for (int x = 10; x < 290; ++x)
            if (frame.pixel(x, y)[0] > 128) top = std::min(top, y), bottom = std::max(bottom, y);
    ASSERT_GE(bottom, top);
    EXPECT_NEAR((top + bottom) / 2.0, 745, 4);
}

}  // namespace
