/*
 * Checks the colours that Palette::Colours offers: their number, opacity and mutual distance in
 * RGB, and the hue order of the first nine. ToHsv and Distance supply the measures, so the limits
 * hold for whatever colours the palette lists.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "painting/Palette.h"

using Engine::Color;

namespace {

struct Hsv {
    float hue, saturation, value;  // hue in degrees
};

Hsv ToHsv(const Color& c) {
    const float high = std::max({c.r, c.g, c.b}), low = std::min({c.r, c.g, c.b});
    const float d = high - low;
    float hue = 0;
    if (d > 0) {
        // With red highest the raw sector can be negative, so 6 is added before fmod: (1, 0, 0.5)
        // gives -0.5 + 6 = 5.5, a hue of 330 degrees. A grey skips this and keeps hue 0.
        if (high == c.r)
            hue = 60 * std::fmod((c.g - c.b) / d + 6, 6.f);
        else if (high == c.g)
            hue = 60 * ((c.b - c.r) / d + 2);
        else
            hue = 60 * ((c.r - c.g) / d + 4);
    }
    return {hue, high > 0 ? d / high : 0, high};
}

float Distance(const Color& a, const Color& b) {
    return std::sqrt((a.r - b.r) * (a.r - b.r) + (a.g - b.g) * (a.g - b.g) +
                     (a.b - b.b) * (a.b - b.b));
}

TEST(Palette, OffersOpaqueColoursAChildCanTellApart) {
    const auto colours = Palette::Colours();
    ASSERT_GE(colours.size(), 12u);
    ASSERT_LE(colours.size(), 16u);
    for (size_t i = 0; i < colours.size(); ++i) {
        // An unpainted layer holds a grey with alpha 0.75: an opaque paint is never taken for it.
        EXPECT_EQ(colours[i].a, 1.f) << "colour " << i;
        for (size_t j = 0; j < i; ++j)
            EXPECT_GT(Distance(colours[i], colours[j]), 0.2f) << "colours " << j << " and " << i;
    }
}

TEST(Palette, TheKeysOneToNineGiveSaturatedColoursInRainbowOrder) {
    const auto colours = Palette::Colours();
    ASSERT_GE(colours.size(), 9u);
    // Starting below zero lets a pure red, hue 0, pass the strict comparison as the first colour.
    float hue = -1;
    for (size_t i = 0; i < 9; ++i) {
        const Hsv hsv = ToHsv(colours[i]);
        EXPECT_GT(hsv.saturation, 0.6f) << "colour " << i;
        EXPECT_GT(hsv.value, 0.6f) << "colour " << i;
        EXPECT_GT(hsv.hue, hue) << "colour " << i << " breaks the rainbow order";
        hue = hsv.hue;
    }
}

}  // namespace
