#pragma once
// RectOffset: distances in canvas units kept clear inside each edge of a rectangle (a layout
// group's padding).
namespace Engine {

struct RectOffset {
    int left = 0, right = 0, top = 0, bottom = 0;

    int horizontal() const { return left + right; }
    int vertical() const { return top + bottom; }

    template <class V>
    void Reflect(V& v) {
        v.Field("left", left);
        v.Field("right", right);
        v.Field("top", top);
        v.Field("bottom", bottom);
    }
};

}  // namespace Engine
