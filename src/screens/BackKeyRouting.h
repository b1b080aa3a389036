#pragma once
// BackKeyRouting: what the device's back key (Escape, Android's back button) does, for the whole
// app in one place. The main menu hands it each press, in its per-frame step:
//   1. a popup is open: the top one closes, and nothing else happens;
//   2. else the first of these screens whose own object is active goes back: the painting screen
//      (its menu action, which asks first when the painting changed), the gallery, the library,
//      the settings;
//   3. else (the lobby, the loading screen) nothing: the key never closes the app.
// The popup manager is asked only while it exists, so a press during shutdown makes none.
namespace Project::UI {

class MainMenuView;

void RouteBackKey(const MainMenuView& screens);

}  // namespace Project::UI
