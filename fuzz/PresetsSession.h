#pragma once
// PresetsSession: a fuzz session of the data module, with an active scene and the shipped presets
// loaded, as the app has them when it reads records.
#include "FuzzSession.h"
#include "data/DataRegistration.h"
#include "data/PresetsData.h"
#include "platform/anim/AnimRegistration.h"
#include "platform/core/Scene.h"

struct PresetsSession : FuzzSession {
    explicit PresetsSession(const std::string& name)
        : FuzzSession(name, [] {
              Engine::RegisterAnimTypes();
              Project::RegisterDataTypes();
          }) {
        runtime->SetActiveScene(runtime->CreateScene("Fuzz", "", 0));
        Project::Core::PresetsData::Instance()->Load();
    }
};
