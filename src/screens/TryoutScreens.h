#pragma once
// With `brushling --character NAME` the viewer shows that character from the first frame: the
// screens then skip the loading and start on the painting screen in front of it, whose menu
// button leads on into the app. Run after the scene has loaded, before its first frame.
namespace Project::UI {

void OpenPaintingForTryout();

}  // namespace Project::UI
