#pragma once
// ProductIdentity: the painting app's name as the engine is given it — the window title and
// product name "Brushling", its folders and messages "brushling".
#include "platform/core/AppIdentity.h"

namespace Project::App {

inline Engine::AppIdentity ProductIdentity() {
    Engine::AppIdentity app;
    app.productName = "Brushling";
    app.folderName = "brushling";
    app.identifier = "com.brushling.app";
    return app;
}

}  // namespace Project::App
