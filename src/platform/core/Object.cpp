/*
 * Gives each object an id, counting from 1, and a shared handle whose target is nulled on
 * destruction. Destroy queues the object with the current runtime, while DestroyImmediate goes
 * straight to the virtual OnDestroyNow.
 */
#include "platform/core/Object.h"

#include "platform/core/Runtime.h"
#include "platform/core/TypeName.h"

namespace Engine {

namespace {
int NextInstanceId() {
    static int next = 0;
    return ++next;
}
}  // namespace

Object::Object() : id_(NextInstanceId()), handle_(std::make_shared<ObjectHandle>()) {
    handle_->target = this;
}

Object::~Object() {
    handle_->target = nullptr;
}

std::string Object::TypeFullName() const {
    return DemangledName(typeid(*this));
}

std::string Object::ToString() const {
    return name_ + " (" + TypeFullName() + ")";
}

void Object::Destroy(Object* object) {
    // The pending flag keeps a second Destroy from queuing the same object twice.
    if (!object || !object->IsAlive() || object->destroyPending_) return;
    if (!Runtime::HasCurrent()) {
        // Without a runtime there is no queue.
        DestroyImmediate(object);
        return;
    }
    object->destroyPending_ = true;
    Runtime::Current().ScheduleDestroy(object);
}

void Object::DestroyImmediate(Object* object) {
    if (!object || !object->IsAlive()) return;
    object->OnDestroyNow();
}

void Object::OnDestroyNow() {
    ClearHandle();
}

}  // namespace Engine
