/*
 * Holds one pending delete action between Show and the answer; yes runs it, and closing by either
 * button drops it.
 */
#include "screens/PopupPhotoDeleteView.h"

#include "platform/core/GameObject.h"
#include "platform/input/Input.h"

namespace Project::UI {

void PopupPhotoDeleteView::Show(Engine::Texture* texture, Engine::Action<> onDelete) {
    if (_preview) _preview->texture = texture;
    _onDelete = std::move(onDelete);
    gameObject()->SetActive(true);
}

void PopupPhotoDeleteView::OnStart() {
    // The height check avoids dividing by zero; 1920 by 1080 gives about 1.78.
    if (_aspectRatioFitter && Engine::Screen::height() > 0)
        _aspectRatioFitter->aspectRatio =
            float(Engine::Screen::width()) / float(Engine::Screen::height());
}

void PopupPhotoDeleteView::OnBtnYes() {
    // Taken first: the action may show this popup again with another one.
    Engine::Action<> onDelete = std::move(_onDelete);
    _onDelete = {};
    if (onDelete) onDelete();
    Close();
}

void PopupPhotoDeleteView::OnBtnNo() {
    Close();
}

void PopupPhotoDeleteView::Close() {
    gameObject()->SetActive(false);
    // Releases whatever the action captured and keeps a later yes from running it.
    _onDelete = {};
}

}  // namespace Project::UI
