#pragma once
// AppIdentity: who the running app is. The engine names no app: the app gives its own through the
// runtime's options (and the app host's, LaunchOptions). The defaults are neutral placeholders.
#include <string>

namespace Engine {

struct AppIdentity {
    std::string productName = "App";  // Application::productName(), the window title
    // The app's folders are named after it ("$XDG_DATA_HOME/<folderName>"), as are its messages.
    std::string folderName = "app";
    std::string identifier = "org.example.app";  // Application::identifier()
};

}  // namespace Engine
