#include "painting/MovePostition.h"

#include "platform/core/Transform.h"
#include "platform/math/Mathf.h"

void MovePostition::OnEnable() {
    ResetPosition();
}

void MovePostition::ResetPosition() {
    const Engine::Vector3 p = transform()->position();
    startX = p.x - distanceNegativeX;
    endX = p.x + distancePositiveX;
    startY = p.y - distanceNegativeY;
    endY = p.y + distancePositiveY;
}

void MovePostition::Update() {
    Engine::Vector3 p = transform()->position();
    p.x = Engine::Mathf::Lerp(p.x, positive ? endX : startX, speed);
    p.y = Engine::Mathf::Lerp(p.y, positive ? endY : startY, speed);
    if (distancePositiveX != 0 || distanceNegativeX != 0) {
        if (p.x >= endX - 0.02f)
            positive = false;
        else if (p.x <= startX + 0.02f)
            positive = true;
    }
    if (distancePositiveY != 0 || distanceNegativeY != 0) {
        if (p.y >= endY - 0.02f)
            positive = false;
        else if (p.y <= startY + 0.02f)
            positive = true;
    }
    transform()->SetPosition(p);
}
