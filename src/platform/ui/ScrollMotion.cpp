#include "platform/ui/ScrollMotion.h"

#include <cmath>

#include "platform/math/Mathf.h"

namespace Engine::UI {

namespace {
// Slower than this (pixels a second) the content has stopped.
constexpr float kRestSpeed = 1.0f;
// Closer than this (pixels) to its edge a spring has settled.
constexpr float kSettleDistance = 0.05f;
// Pixels past a bound that still count as inside it.
constexpr float kBoundsSlack = 1e-3f;
// How quickly the drag velocity follows the pointer's (per second).
constexpr float kVelocityFollow = 10.0f;
}  // namespace

float ScrollMotion::OffsetToBounds(float position, float minPosition, float maxPosition) {
    // Bounds come from layout arithmetic; crumbs of a pixel past them count as inside, so content
    // at rest never creeps by rounding (and never makes its canvas rebuild).
    if (position < minPosition - kBoundsSlack) return minPosition - position;
    if (position > maxPosition + kBoundsSlack) return maxPosition - position;
    return 0;
}

float ScrollMotion::RubberBand(float overStretch, float viewSize) {
    if (viewSize <= 0) return 0;
    const float given = (1 - 1 / (std::fabs(overStretch) * 0.55f / viewSize + 1)) * viewSize;
    return overStretch < 0 ? -given : given;
}

float ScrollMotion::PullFor(float given, float viewSize) {
    if (viewSize <= 0) return 0;
    // The band never gives the whole view; a stretch that far is a pull beyond measure.
    const float share = Mathf::Min(std::fabs(given) / viewSize, 0.999f);
    const float pull = (1 / (1 - share) - 1) * viewSize / 0.55f;
    return given < 0 ? -pull : pull;
}

void ScrollMotion::Drag(const ScrollSettings& settings, float pointerPosition, float minPosition,
                        float maxPosition, float viewSize, float dt) {
    float next = pointerPosition;
    if (settings.movementType != ScrollMovementType::Unrestricted) {
        const float offset = OffsetToBounds(next, minPosition, maxPosition);
        if (settings.movementType == ScrollMovementType::Clamped)
            next += offset;
        else if (offset != 0)
            next += offset + RubberBand(-offset, viewSize);
    }
    if (dt > 0) {
        const float frameVelocity = (next - position) / dt;
        velocity = Mathf::Lerp(velocity, frameVelocity, dt * kVelocityFollow);
    }
    position = next;
}

void ScrollMotion::Coast(const ScrollSettings& settings, float minPosition, float maxPosition,
                         float dt) {
    if (dt <= 0) return;
    const ScrollMovementType type = settings.movementType;
    const float offset = type == ScrollMovementType::Unrestricted
                             ? 0
                             : OffsetToBounds(position, minPosition, maxPosition);
    if (type == ScrollMovementType::Elastic && offset != 0) {
        const float edge = position + offset;
        if (settings.elasticity <= 0 || std::fabs(offset) < kSettleDistance) {
            position = edge;
            velocity = 0;
            return;
        }
        // The spring keeps its own speed in `velocity`, inertia or not.
        position =
            Mathf::SmoothDamp(position, edge, velocity, settings.elasticity, Mathf::Infinity, dt);
        if (std::fabs(position - edge) < kSettleDistance) {
            position = edge;
            velocity = 0;
        }
        return;
    }
    if (settings.inertia) {
        velocity *= std::pow(Mathf::Clamp01(settings.decelerationRate), dt);
        if (std::fabs(velocity) < kRestSpeed) velocity = 0;
        position += velocity * dt;
    } else {
        velocity = 0;
    }
    if (type == ScrollMovementType::Clamped) {
        const float back = OffsetToBounds(position, minPosition, maxPosition);
        if (back != 0) {
            position += back;
            velocity = 0;
        }
    }
}

void ScrollMotion::Nudge(const ScrollSettings& settings, float delta, float minPosition,
                         float maxPosition) {
    position += delta;
    if (settings.movementType == ScrollMovementType::Clamped)
        position += OffsetToBounds(position, minPosition, maxPosition);
}

bool ScrollMotion::AtRest(const ScrollSettings& settings, float minPosition,
                          float maxPosition) const {
    if (velocity != 0) return false;
    return settings.movementType == ScrollMovementType::Unrestricted ||
           OffsetToBounds(position, minPosition, maxPosition) == 0;
}

}  // namespace Engine::UI
