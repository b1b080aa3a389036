#pragma once
// PopupManager: knows every popup by its type and keeps the popups that are open, oldest first,
// so that any screen can fetch a popup without holding a reference to it, the back key can
// close the most recent one, and the viewer can ignore touches while one is open.
//
//   auto* gate = PopupManager::Instance()->GetRegisteredPopup<PopupParentalControlView>();
//   if (gate) gate->Show([this] { OpenSettings(); });
//   PopupManager::Instance()->CloseCurrentPopup();   // the back key
//
// It sits on the object whose direct children are the popups; at creation it registers every
// child that carries a PopupView, inactive ones included, so each popup is known before it has
// ever been shown. The popups themselves report their showing and closing (see PopupView). The
// manager neither hides popups nor orders their drawing: the scene does. Absent popups are
// ignored by every operation.
#include <list>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "app/DontDestroyMonoSingleton.h"
#include "platform/core/Ref.h"
#include "ui/PopupView.h"

namespace Project::UI {

class PopupManager : public Project::Core::DontDestroyMonoSingleton<PopupManager> {
public:
    // Whether any popup is open.
    bool IsShowing() const;

    // Registers `popup` under its most-derived type, replacing a popup of that type.
    void RegisterPopup(PopupView* popup);
    // Removes the entry of `popup`'s type, whichever popup it names.
    void UnRegisterPopup(PopupView* popup);
    // The popup registered under exactly `popupType`, or null.
    PopupView* GetRegisteredPopup(std::type_index popupType) const;
    template <class T>
    T* GetRegisteredPopup() const {
        return dynamic_cast<T*>(GetRegisteredPopup(std::type_index(typeid(T))));
    }

    // The popup base reports these when a popup's object becomes active or inactive.
    void OnShowPopup(PopupView* popup);
    // Removes the first occurrence of `popup`, wherever it stands.
    void OnClosePopup(PopupView* popup);

    // The popup opened last and still open, or null.
    PopupView* GetUpper() const;
    // Closes the upper popup; nothing when none is open.
    void CloseCurrentPopup();
    // Forgets the open popups without closing them.
    void Clear();

    // The open popups, oldest first (the upper one last).
    std::vector<PopupView*> OpenPopups() const;

protected:
    // Handles creation itself (registers its children), so OnCreate does not run.
    void Awake() override;

private:
    std::unordered_map<std::type_index, Engine::Ref<PopupView>> _availablePopups;
    std::list<Engine::Ref<PopupView>> _popups;  // oldest first
};

}  // namespace Project::UI
