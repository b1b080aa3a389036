#pragma once
// LoadingView: the loading screen's bar and the percentage under it. The main menu fills it while
// the app loads (MainMenuController) and hides its object when loading is over.
//
// Scene fields: `LoadingProgressBar` (a Filled image) and `LoadingProgressBarText`.
#include <string>

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace Project::UI {

class LoadingView : public Engine::Behaviour {
public:
    Engine::Ref<Engine::UI::Image> LoadingProgressBar;
    Engine::Ref<Engine::UI::Text> LoadingProgressBarText;

    // The bar filled to `value` (0..1, not clamped) and " • N % " under it, N the rounded
    // percentage.
    void UpdateProgressBar(float value);

    // " • N % " for `value`: N is value × 100 rounded to the nearest whole number, a half to
    // the even neighbour.
    static std::string PercentText(float value);

    template <class V>
    void Reflect(V& v) {
        v.Field("LoadingProgressBar", LoadingProgressBar);
        v.Field("LoadingProgressBarText", LoadingProgressBarText);
    }

protected:
    void Awake() override;
};

}  // namespace Project::UI
