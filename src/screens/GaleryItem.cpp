/*
 * Ties a gallery tile to its button and keeps two shapes in step: the grid's cells follow the
 * screen's aspect ratio, the picture follows its texture's. Awake wires the button to Click, which
 * runs OnClick. OnEnable reshapes the cells and then the picture when the screen's ratio differs
 * from the remembered one. The gallery calls FitPicture too, after it changes the tile's texture.
 */
#include "screens/GaleryItem.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/input/Input.h"
#include "platform/ui/GridLayoutGroup.h"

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
    // Both the method name and the target must match: a call to another tile's Click must not
    // count as this tile's binding.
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
    // The field starts at 0, which no screen of positive width gives, so the first enabling goes
    // through.
    if (aspect == _currentAspectRation) return;
    _currentAspectRation = aspect;
    ShapeCell(aspect);
    FitPicture();
}

void GaleryItem::FitPicture() {
    if (!_aspectRatioFitter) return;
    const Engine::Texture* texture = Preview ? Preview->texture.get() : nullptr;
    if (texture && texture->width() > 0 && texture->height() > 0)
        _aspectRatioFitter->aspectRatio = float(texture->width()) / float(texture->height());
    else if (_currentAspectRation > 0)
        _aspectRatioFitter->aspectRatio = _currentAspectRation;
}

void GaleryItem::ShapeCell(float aspect) {
    Engine::Transform* parent = transform()->parent();
    auto* grid = parent ? parent->GetComponent<Engine::GridLayoutGroup>() : nullptr;
    if (!grid || aspect <= 0) return;
    // Another tile may have resized the grid already, but that keeps the longer side, so the same
    // value is read. Cells of 300 by 200 give 300: a 2:1 screen then gets 300 by 150, a 1:2 screen
    // 150 by 300.
    if (_cellLongSide <= 0) _cellLongSide = std::max(grid->cellSize.x, grid->cellSize.y);
    const Engine::Vector2 cell = aspect >= 1
                                     ? Engine::Vector2(_cellLongSide, _cellLongSide / aspect)
                                     : Engine::Vector2(_cellLongSide * aspect, _cellLongSide);
    if (grid->cellSize.x != cell.x || grid->cellSize.y != cell.y) grid->cellSize = cell;
}

}  // namespace Project::UI
