/*
 * Runs SizeToParent on a lone image for a table of texture sizes, bounds, paddings and turns. The
 * call both returns the size and leaves it on the image's own rectangle, so each case sets the
 * bounds first, calls once and checks both results.
 */
#include <gtest/gtest.h>

#include <memory>

#include "platform/core/GameObject.h"
#include "platform/core/RectTransform.h"
#include "platform/render/Texture2D.h"
#include "platform/testing/Harness.h"
#include "screens/GalleryExtensions.h"

using Project::UI::Extensions::SizeToParent;

// The image covers its own rectangle at the texture's ratio, the longer side overflowing.
TEST(SizeToParent, CoversTheBoundsAtTheTexturesRatio) {
    struct Case {
        int texW, texH;  // 0: no texture
        float boundsW, boundsH, padding, turn;
        float w, h;
    };
    // A 200x100 texture has ratio 2. In bounds of 300x100 the full height would make it only 200
    // wide, so the width decides: 300x150. Turned by 90 the bounds count as 100x300, the height
    // decides: 600x300.
    for (const Case& c :
         {Case{200, 100, 100, 100, 0, 0, 200, 100}, Case{100, 200, 100, 100, 0, 0, 100, 200},
          Case{0, 0, 100, 100, 0, 0, 0, 0}, Case{160, 100, 320, 200, 0, 0, 320, 200},
          Case{200, 100, 100, 100, 0.5f, 0, 100, 50}, Case{100, 100, 300, 100, 0, 0, 300, 300},
          // A quarter turn swaps the bounds' sides first.
          Case{200, 100, 300, 100, 0, 0, 300, 150}, Case{200, 100, 300, 100, 0, 90, 600, 300},
          Case{200, 100, 100, 300, 0, 270, 300, 150}}) {
        Engine::Testing::Harness h;
        h.NewScene();
        Engine::GameObject* object =
            Engine::GameObject::Create("Photo", Engine::GameObject::TransformKind::Rect);
        auto* rect = dynamic_cast<Engine::RectTransform*>(object->transform());
        rect->SetSizeDelta({c.boundsW, c.boundsH});
        rect->SetLocalEulerAngles({0, 0, c.turn});
        auto* image = object->AddComponent<Engine::RawImage>();
        // Declared outside the if so that the texture outlives the calls that reach it through the
        // image.
        std::unique_ptr<Engine::Texture2D> texture;
        if (c.texW > 0) {
            texture = std::make_unique<Engine::Texture2D>(c.texW, c.texH);
            image->texture = texture.get();
        }
        const Engine::Vector2 size = SizeToParent(*image, c.padding);
        EXPECT_FLOAT_EQ(size.x, c.w) << c.texW << "x" << c.texH << " turn " << c.turn;
        EXPECT_FLOAT_EQ(size.y, c.h) << c.texW << "x" << c.texH << " turn " << c.turn;
        EXPECT_FLOAT_EQ(rect->rect().width, c.w);
        EXPECT_FLOAT_EQ(rect->rect().height, c.h);
    }
}
