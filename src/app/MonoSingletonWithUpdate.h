#pragma once
// MonoSingletonWithUpdate<T>: a MonoSingleton whose per-frame step also calls OnUpdate every
// `updateTime` seconds (from the first frame; missed periods are not made up) and
// OnScheduleUpdate after a delay asked for with ScheduleUpdate.
//
//   class Poller : public MonoSingletonWithUpdate<Poller> {
//   public:
//       Poller() : MonoSingletonWithUpdate(0.5f) {}
//   protected:
//       void OnUpdate() override;            // at most once per frame, every 0.5 s
//       void OnScheduleUpdate() override;    // after ScheduleUpdate(time, loop)
//   };
//
// Update is sealed here: the level check runs first, then the periodic and scheduled calls.
#include "app/MonoSingleton.h"
#include "platform/core/Time.h"

namespace Project::Core {

template <class T>
class MonoSingletonWithUpdate : public MonoSingleton<T> {
public:
    // One OnScheduleUpdate `time` seconds from now, or one every `time` seconds when `loop`;
    // replaces the pending request.
    void ScheduleUpdate(float time, bool loop) {
        _scheduleUpdateTime = time;
        _isScheduleLoop = loop;
        _isScheduleUpdate = true;
        _nextScheduleUpdate = CurrentTime() + time;
    }

protected:
    explicit MonoSingletonWithUpdate(float updateTime) : _updateTime(updateTime) {}

    virtual void OnUpdate() {}
    virtual void OnScheduleUpdate() {}

    // Engine time in seconds since the app started, as of the current frame.
    float CurrentTime() const { return Engine::Time::time(); }

    void Update() final {
        MonoSingleton<T>::Update();
        if (_nextUpdate <= CurrentTime()) {
            OnUpdate();
            _nextUpdate = CurrentTime() + _updateTime;
        }
        if (_isScheduleUpdate && _nextScheduleUpdate <= CurrentTime()) {
            OnScheduleUpdate();
            if (_isScheduleLoop)
                _nextScheduleUpdate = CurrentTime() + _scheduleUpdateTime;
            else
                _isScheduleUpdate = false;
        }
    }

private:
    float _updateTime;
    float _nextUpdate = 0;
    float _scheduleUpdateTime = 0;
    float _nextScheduleUpdate = 0;
    bool _isScheduleLoop = false;
    bool _isScheduleUpdate = false;
};

}  // namespace Project::Core
