/*
 * Shows the blurred capture through a coroutine started on each enabling; the image stays hidden
 * until a capture has succeeded.
 */
#include "photos/BlurredBackground.h"

#include "photos/RTManager.h"
#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"

namespace UI::BlurredBackground {

using namespace Engine;

void BlurredBackground::Awake() {
    HideBackground();
}

void BlurredBackground::OnEnable() {
    StartCoroutine(ShowBackgroundAsync());
}

Routine BlurredBackground::ShowBackgroundAsync() {
    if (!image) {
        Debug::LogError("BlurredBackground on " + gameObject()->name() + ": no image is set");
        co_return;
    }
    // Hidden before the capture, so that the capture does not contain our older backdrop.
    HideBackground();
    co_await EndOfFrame{};
    RTManager* manager = RTManager::Instance();
    RenderTexture* shot = manager ? manager->MakeBlurredScreenShot() : nullptr;
    // The image is tested again because it may have gone during the wait. Without a capture it
    // stays hidden instead of showing an old picture.
    if (!shot || !image) co_return;
    background = shot;
    image->texture = shot;
    image->gameObject()->SetActive(true);
}

void BlurredBackground::HideBackground() {
    if (image) image->gameObject()->SetActive(false);
}

// Does not clear `background` or the image's texture; the next ShowBackgroundAsync that gets a
// capture replaces both.
void BlurredBackground::DiscardBackground() {
    HideBackground();
    if (image) image->transform()->SetParent(transform(), false);
}

}  // namespace UI::BlurredBackground
