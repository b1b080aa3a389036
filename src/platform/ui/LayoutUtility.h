#pragma once
// LayoutUtility: the minimum, preferred and flexible sizes of an object along an axis (0
// horizontal, 1 vertical), as a layout group or size fitter reads them during a pass.
//
// Each enabled source on the object offers its sizes: a LayoutElement (which wins over the
// others where it sets a size, -1 meaning unset), a layout group (the sizes its children need),
// a Text (its preferred size). Among the sources of the highest priority that set a size the
// largest counts; unset sizes are 0. The preferred size is never below the minimum. The first
// source of each kind on an object counts.
namespace Engine {

class LayoutRebuilder;
class RectTransform;

namespace LayoutUtility {
float GetMinSize(RectTransform* rt, int axis, LayoutRebuilder& pass);
float GetPreferredSize(RectTransform* rt, int axis, LayoutRebuilder& pass);
float GetFlexibleSize(RectTransform* rt, int axis, LayoutRebuilder& pass);
}  // namespace LayoutUtility

}  // namespace Engine
