/*
 * Immediate-mode labels and boxes, passed straight on to the canvas renderer of the current
 * runtime, which is installed on demand. Skin and tint live together in one state object held by
 * that runtime, and the drawing calls read the tint at the moment they are made, so a later change
 * does not affect earlier calls.
 */
#include "platform/ui/GUI.h"

#include "platform/core/Runtime.h"
#include "platform/ui/CanvasRenderer.h"

namespace Engine::GUI {

namespace {
struct GuiState {
    Skin skin;
    Color color = Color::white();
};
}  // namespace

Skin& skin() {
    return Runtime::Current().Statics<GuiState>().skin;
}

Color& color() {
    return Runtime::Current().Statics<GuiState>().color;
}

void Label(Rect position, const std::string& text) {
    Label(position, text, skin().label);
}

void Label(Rect position, const std::string& text, const LabelStyle& style) {
    if (!Runtime::HasCurrent()) return;
    CanvasRenderer* renderer = CanvasRenderer::Install(Runtime::Current());
    if (!renderer) return;
    const Color tint = color();
    // Channels multiply, alpha included: a style alpha of 0.5 under a tint alpha of 0.5 draws at
    // 0.25.
    const Color c(style.textColor.r * tint.r, style.textColor.g * tint.g,
                  style.textColor.b * tint.b, style.textColor.a * tint.a);
    renderer->DrawLabel(position, text, style.font, style.fontSize, style.alignment, c);
}

void Box(Rect position, Color fill) {
    if (!Runtime::HasCurrent()) return;
    CanvasRenderer* renderer = CanvasRenderer::Install(Runtime::Current());
    if (!renderer) return;
    const Color tint = color();
    renderer->DrawRect(position,
                       Color(fill.r * tint.r, fill.g * tint.g, fill.b * tint.b, fill.a * tint.a));
}

}  // namespace Engine::GUI
