#pragma once
// PopupParentalControlView: the parental gate. It shows a code as words ("seven, four, two") in
// `NumbersText`; a reading parent presses its digits on the keypad, a child who cannot read
// cannot guess them. When the last digits pressed equal `Password`, the action given to Show
// runs; that action does the protected step and closes the gate (the gate never closes itself).
//
//   gate->Show([gate] { OpenSettings(); gate->Close(); });
//
// With the gate switched off (AppData::IsParentalControl false) Show runs the action at once.
// The digits pressed are kept across showings and never shown: the code is matched against the
// last digits pressed, so 1 7 4 2 opens a "742" gate, and so does 7 4, close, reopen, 2. Closing
// drops the action, so a code pressed after reopening runs the action of the new Show.
//
// Scene fields: `NumbersText` (the label), `Password` (the code, decimal digits; "742" unless
// the scene sets another). A code that is empty or not all digits is logged as an error at
// creation and the default is used instead, so a gate can never open on any press.
#include <string>

#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "platform/ui/Text.h"
#include "ui/PopupView.h"

namespace Project::UI {

class PopupParentalControlView : public PopupView {
public:
    static constexpr const char* DefaultPassword = "742";

    Engine::Ref<Engine::UI::Text> NumbersText;
    std::string Password = DefaultPassword;

    template <class V>
    void Reflect(V& v) {
        v.Field("NumbersText", NumbersText);
        v.Field("Password", Password);
    }

    // Asks for the code, then runs `success`; runs it at once when the gate is switched off.
    void Show(Engine::Action<> success);
    // Bound to the digit keys; each passes its own digit (0–9; others are logged and ignored).
    void OnBtnNumber(int number);
    // Closes the gate without running the action.
    void Close() override;

    template <class M>
    static void Methods(M& m) {
        m.Method("OnBtnNumber", &PopupParentalControlView::OnBtnNumber);
        m.Method("Close", &PopupParentalControlView::Close);
    }

    // The code's words in the current language, joined by ", ".
    std::string CodeInWords() const;

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    Engine::Action<> _onSuccess;
    std::string _pressedNumbers;  // the last digits pressed, at most as many as the code has
};

}  // namespace Project::UI
