/*
 * Steps a blinking image frame by frame and checks the alpha left behind. Each frame covers the
 * fraction "speed" of the distance to the current end, and the direction turns once alpha is
 * within 0.02 of that end. A helper builds the scene and collects the alphas, which the table test
 * compares with sequences worked out by hand.
 */
#include "painting/BlinkColor.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/core/GameObject.h"
#include "platform/testing/Harness.h"

using namespace Engine;
using Engine::Testing::Harness;

namespace {

// The image's alpha after each of `frames` stepped frames.
std::vector<float> Pulse(float speed, float alphaStart, float alphaEnd, Color start, int frames,
                         Color* last = nullptr) {
    Harness h;
    h.NewScene();
    GameObject* object = GameObject::Create("Pulse", GameObject::TransformKind::Rect);
    auto* image = object->AddComponent<UI::Image>();
    image->color = start;
    auto* blink = object->AddComponent<BlinkColor>();
    blink->speed = speed;
    blink->alphaStart = alphaStart;
    blink->alphaEnd = alphaEnd;
    blink->image = image;
    std::vector<float> alphas;
    for (int i = 0; i < frames; ++i) {
        // Alpha is read after the step, so the first entry already includes one move and is not
        // the starting value.
        h.Step(1.0 / 60.0);
        alphas.push_back(image->color.a);
    }
    if (last) *last = image->color;
    return alphas;
}

TEST(BlinkColor, AlphaMovesTowardEachEndAndTurnsWithinTwoHundredthsOfIt) {
    const struct {
        const char* name;
        float speed, alphaStart, alphaEnd, startAlpha;
        std::vector<float> expected;
    } cases[] = {
        // Speed 1 jumps straight to each end and turns every frame.
        {"speed 1", 1, 0.2f, 0.9f, 0.5f, {0.9f, 0.2f, 0.9f, 0.2f}},
        // Halfway each frame: 0.984375 is within 0.02 of 1, so it turns there; on the way down
        // 0.015380859 is within 0.02 of 0.
        {"speed 0.5",
         0.5f,
         0,
         1,
         0,
         {0.5f, 0.75f, 0.875f, 0.9375f, 0.96875f, 0.984375f, 0.4921875f, 0.24609375f, 0.123046875f,
          0.0615234375f, 0.03076171875f, 0.015380859375f, 0.5076904296875f}},
        // Speed 0 never moves.
        {"speed 0", 0, 0, 1, 1, {1, 1, 1}},
    };
    for (const auto& c : cases) {
        Color last;
        // The expected list sets the number of frames, so both lists have the same length and can
        // share an index.
        std::vector<float> alphas =
            Pulse(c.speed, c.alphaStart, c.alphaEnd, Color(0.1f, 0.2f, 0.3f, c.startAlpha),
                  static_cast<int>(c.expected.size()), &last);
        for (size_t i = 0; i < alphas.size(); ++i)
            EXPECT_NEAR(alphas[i], c.expected[i], 1e-6f) << c.name << ", frame " << i + 1;
        // Blinking changes alpha alone, so the other channels must still match exactly.
        EXPECT_EQ(last.r, 0.1f) << c.name;
        EXPECT_EQ(last.g, 0.2f) << c.name;
        EXPECT_EQ(last.b, 0.3f) << c.name;
    }
}

TEST(BlinkColor, WithoutAnImageNothingHappens) {
    Harness h;
    h.NewScene();
    GameObject* object = h.Create("Pulse");
    auto* image = object->AddComponent<UI::Image>();
    auto* blink = object->AddComponent<BlinkColor>();
    // The image sits on the same object but is not assigned to the component. An end of 0.5
    // differs from its alpha of 1, so a fade that found it anyway would show.
    blink->alphaEnd = 0.5f;
    h.Steps(3);
    EXPECT_EQ(image->color.a, 1);
    EXPECT_TRUE(blink->positive);
}

}  // namespace
