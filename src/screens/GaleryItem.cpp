#include "screens/GaleryItem.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/input/Input.h"

namespace Project::UI {

void GaleryItem::Click() {
    if (OnClick) OnClick();
}

void GaleryItem::Awake() {
    _button = gameObject()->GetComponent<Engine::UI::Button>();
    if (!_button) return;
    const auto& calls = _button->onClick.persistentCalls();
    const bool bound = std::any_of(calls.begin(), calls.end(), [](const auto& call) {
        return call.method == "GaleryItem.Click";
    });
    // A copied tile keeps the scene's call, which targets the copy; only a bare button needs
    // one. Bound as the scene would bind it, so replays and the state snapshot see it.
    if (!bound && !_button->onClick.AddPersistentCall(gameObject(), "GaleryItem.Click"))
        _button->onClick.AddListener(Engine::Action<>(this, &GaleryItem::Click));
}

void GaleryItem::OnEnable() {
    if (Engine::Screen::height() <= 0) return;
    const float aspect = float(Engine::Screen::width()) / float(Engine::Screen::height());
    if (aspect == _currentAspectRation) return;
    _currentAspectRation = aspect;
    if (_aspectRatioFitter) _aspectRatioFitter->aspectRatio = aspect;
}

}  // namespace Project::UI
