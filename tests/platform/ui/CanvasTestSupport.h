#pragma once
// Helpers for canvas tests on real headless GL: building canvases and elements by hand, and
// reading pixels of a capture from the bottom left.
#include <cstdlib>
#include <string>

#include "platform/core/GameObject.h"
#include "platform/core/RectTransform.h"
#include "platform/render/Image.h"
#include "platform/render/PngCodec.h"
#include "platform/testing/Harness.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"

namespace Engine::CanvasTesting {

inline Testing::HarnessOptions Graphics(int width = 1280, int height = 800) {
    Testing::HarnessOptions o;
    o.width = width;
    o.height = height;
    o.graphics = true;
    return o;
}

inline GameObject* UiObject(const std::string& name, GameObject* parent) {
    GameObject* g = GameObject::Create(name, GameObject::TransformKind::Rect);
    if (parent) g->transform()->SetParent(parent->transform(), false);
    return g;
}

inline Canvas* MakeCanvas(int sortingOrder = 0, GameObject* parent = nullptr) {
    Canvas* canvas = UiObject("Canvas", parent)->AddComponent<Canvas>();
    canvas->sortingOrder = sortingOrder;
    return canvas;
}

// A rectangle at (x, y) of `w` x `h` canvas units from the parent's bottom left.
inline RectTransform* Place(GameObject* g, float x, float y, float w, float h) {
    auto* rt = dynamic_cast<RectTransform*>(g->transform());
    rt->SetAnchorMin(Vector2::zero());
    rt->SetAnchorMax(Vector2::zero());
    rt->SetPivot(Vector2::zero());
    rt->SetAnchoredPosition(Vector2(x, y));
    rt->SetSizeDelta(Vector2(w, h));
    return rt;
}

inline UI::Image* AddImage(GameObject* parent, Color color, float x, float y, float w, float h,
                           const std::string& sprite = "") {
    GameObject* g = UiObject("Image", parent);
    Place(g, x, y, w, h);
    auto* image = g->AddComponent<UI::Image>();
    image->color = color;
    image->sprite = sprite;
    return image;
}

struct Rgb {
    int r, g, b;
};
// A pixel of a frame, from the bottom left.
inline Rgb At(const Engine::Image& frame, int x, int y) {
    const uint8_t* p = frame.pixel(x, frame.height - 1 - y);
    return {p[0], p[1], p[2]};
}
inline bool Near(Rgb a, Rgb b, int tolerance = 3) {
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance &&
           std::abs(a.b - b.b) <= tolerance;
}
inline std::string Show(Rgb c) {
    return "(" + std::to_string(c.r) + ", " + std::to_string(c.g) + ", " + std::to_string(c.b) +
           ")";
}

// Writes a frame for a person to look at when UI_SHOTS_DIR names a folder.
inline void KeepShot(const Engine::Image& frame, const std::string& name) {
    const char* folder = std::getenv("UI_SHOTS_DIR");
    if (!folder) return;
    std::string error;
    WritePng(frame, std::string(folder) + "/" + name + ".png", &error);
}

}  // namespace Engine::CanvasTesting
