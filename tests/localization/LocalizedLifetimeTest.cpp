/*
 * Checks what happens when localized components and Localization itself are destroyed in either
 * order. Components enter one of three lists on their first frame and must leave it when they or
 * their object are destroyed, or a later switch would reach dead elements. In the other order,
 * components destroyed after Localization must not bring it back. Label, caption and sign are
 * wrapped in a common Element so that the same steps cover them alike.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "LocalizationTestSupport.h"
#include "localization/LocalizationImage.h"
#include "localization/LocalizationText.h"
#include "localization/LocalizationTextMesh.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"
#include "platform/render/PngCodec.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/TextMesh.h"

using Engine::LogLevel;
using LocalizationTests::TableLaunch;
using Project::Core::Localization::Localization;
using Project::Core::Localization::LocalizationImage;
using Project::Core::Localization::LocalizationText;
using Project::Core::Localization::LocalizationTextMesh;

namespace {

const char* Table = R"({
  "locales": { "en": "English", "ru": "Russian" },
  "localization": {
    "English": { "localizeItems": { "play": "Play", "sign": "Signs/En" } },
    "Russian": { "localizeItems": { "play": "Играть", "sign": "Signs/Ru" } }
  }
})";

// One localized element of each kind: what it shows now, and its component.
struct Element {
    // Holds a raw pointer to the widget, not to the localized component, so it may be called only
    // while the widget's object lives.
    std::function<std::string()> shown;
    Engine::Component* component;
};

class LocalizedLifetime : public testing::Test {
protected:
    // The signs need real pictures: a path without one leaves the sprite empty, and the comparison
    // with the path would fail.
    void SetUp() override {
        const auto png = Engine::EncodePng(Engine::Image::Filled(1, 1, 9, 9, 9));
        for (const char* path : {"Signs/En.png", "Signs/Ru.png"})
            launch.WriteAsset(path, std::string(png.begin(), png.end()));
    }
    Element Label() {
        Engine::GameObject* object = launch.harness.Create("label");
        Engine::UI::Text* text = object->AddComponent<Engine::UI::Text>();
        text->text = "play";
        return {[text] { return text->text; }, object->AddComponent<LocalizationText>()};
    }
    Element Caption() {
        Engine::GameObject* object = launch.harness.Create("caption");
        Engine::UI::TextMesh* mesh = object->AddComponent<Engine::UI::TextMesh>();
        mesh->text = "play";
        return {[mesh] { return mesh->text; }, object->AddComponent<LocalizationTextMesh>()};
    }
    Element Sign() {
        Engine::GameObject* object = launch.harness.Create("sign");
        Engine::UI::Image* image = object->AddComponent<Engine::UI::Image>();
        auto* sign = object->AddComponent<LocalizationImage>();
        sign->localizationKey = "sign";
        return {[image] { return image->sprite; }, sign};
    }
    // Goes through Instance(), which would make a new Localization if none were alive, so the test
    // that destroys the singleton cannot use it.
    size_t Registered() {
        Localization& l = launch.localization();
        return l.AllLocalizedText.size() + l.AllLocalizedTextMeshes.size() +
               l.AllLocalizedImage.size();
    }
    TableLaunch launch{std::string(Table)};
};

TEST_F(LocalizedLifetime, DestroyedComponentsLeaveTheListsAndTheRestStillSwitch) {
    struct Kind {
        std::function<Element()> make;
        const char* english;
        const char* russian;
    };
    const std::vector<Kind> kinds = {
        {[&] { return Label(); }, "Play", "Играть"},
        {[&] { return Caption(); }, "Play", "Играть"},
        {[&] { return Sign(); }, "Signs/En", "Signs/Ru"},
    };
    std::vector<Element> kept;
    for (const Kind& kind : kinds) {
        // Each kind gets three elements: one loses its component alone, one loses its whole
        // object, and one made between them stays. The survivor therefore has a removed neighbour
        // on both sides in its list.
        Element gone = kind.make();
        kept.push_back(kind.make());
        Element whole = kind.make();
        // All three must have registered before the Destroy calls; otherwise there would be no
        // list entry to remove.
        launch.harness.Step();
        Engine::Object::Destroy(gone.component);
        Engine::Object::Destroy(whole.component->gameObject());
    }
    // Gives the Destroy calls of the last kind a frame to take effect before the lists are
    // counted.
    launch.harness.Step();
    // Nine elements were made and six destroyed, which leaves one per kind.
    EXPECT_EQ(Registered(), kinds.size());
    launch.localization().ChangeLanguage(false);
    // kept was filled in the order of kinds, so one index serves both.
    for (size_t i = 0; i < kinds.size(); ++i)
        EXPECT_EQ(kept[i].shown(), kinds[i].russian);
    EXPECT_EQ(launch.harness.log().Count(LogLevel::Error), 0);
}

TEST_F(LocalizedLifetime, ComponentsOutlivingLocalizationDoNotMakeItAgain) {
    std::vector<Element> elements = {Label(), Caption(), Sign()};
    launch.harness.Step();
    // The components are still registered when Localization goes, which is the reverse of the
    // order in the test above.
    Engine::Object::DestroyImmediate(launch.localization().gameObject());
    ASSERT_FALSE(Localization::IsAlive());
    for (const Element& e : elements)
        Engine::Object::DestroyImmediate(e.component);
    // A component that asked Instance() for its list while being destroyed would create a new
    // Localization, and this check would find it alive.
    EXPECT_FALSE(Localization::IsAlive());
    EXPECT_EQ(launch.harness.log().Count(LogLevel::Error), 0);
}

}  // namespace
