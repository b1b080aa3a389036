#include "screens/GaleryItem.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/input/Input.h"

namespace Project::UI {

void GaleryItem::Click() {
    if (OnClick) OnClick();
}

Engine::UI::Button* GaleryItem::button() const {
    return gameObject()->GetComponent<Engine::UI::Button>();
}

void GaleryItem::Awake() {
    _button = gameObject()->GetComponent<Engine::UI::Button>();
    if (!_button) return;
    const auto& calls = _button->onClick.persistentCalls();
    const bool bound = std::any_of(calls.begin(), calls.end(), [this](const auto& call) {
        return call.method == "GaleryItem.Click" && call.target.get() == gameObject();
    });
    // Bound as a scene binds it, so that replays and the state snapshot see the tile.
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
