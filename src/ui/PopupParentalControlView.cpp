/*
 * Runs a stored action when the latest key presses spell the code. Show stores the action and
 * activates the object, OnEnable then fills the label, and OnBtnNumber keeps a sliding window of
 * digits that it compares with the code. CodeInWords and that window both rely on OnCreate having
 * left a non-empty, all-digit Password.
 */
#include "ui/PopupParentalControlView.h"

#include <algorithm>

#include "app/startup/AppData.h"
#include "localization/Localization.h"
#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"

namespace Project::UI {

namespace {
bool IsDigits(const std::string& text) {
    // all_of is true for an empty range, so an empty string needs its own test.
    return !text.empty() &&
           std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}
}  // namespace

void PopupParentalControlView::OnCreate() {
    if (IsDigits(Password)) return;
    Engine::Debug::LogError("PopupParentalControlView " + ToString() + ": the code \"" + Password +
                            "\" is not a string of decimal digits; using \"" + DefaultPassword +
                            "\"");
    Password = DefaultPassword;
}

void PopupParentalControlView::Show(Engine::Action<> success) {
    // Without AppData (the app is quitting) the gate stays on: nothing protected runs unasked.
    App::AppData* app = App::AppData::Instance();
    if (app && !app->IsParentalControl) {
        success();
        return;
    }
    // Stored before activation, so the action is already in place when the object's enabling
    // callbacks run.
    _onSuccess = std::move(success);
    gameObject()->SetActive(true);
}

std::string PopupParentalControlView::CodeInWords() const {
    std::string words;
    for (size_t i = 0; i < Password.size(); ++i) {
        // For "742" the keys are text_number7, text_number4 and text_number2.
        const std::string key = "text_number" + std::string(1, Password[i]);
        words += Core::Localization::Localization::GetValue(key, key);
        if (i + 1 < Password.size()) words += ", ";
    }
    return words;
}

void PopupParentalControlView::OnEnable() {
    PopupView::OnEnable();
    if (NumbersText) NumbersText->text = CodeInWords();
}

void PopupParentalControlView::OnBtnNumber(int number) {
    if (number < 0 || number > 9) {
        Engine::Debug::LogWarning("PopupParentalControlView " + ToString() + ": ignored key " +
                                  std::to_string(number) + ", not a digit");
        return;
    }
    _pressedNumbers += char('0' + number);
    // Trims from the front to the code's length. With "742", the presses 7 7 4 leave "774"; a 2
    // makes "7742", the first 7 is erased and "742" matches.
    if (_pressedNumbers.size() > Password.size())
        _pressedNumbers.erase(0, _pressedNumbers.size() - Password.size());
    if (_pressedNumbers == Password) {
        // The action usually closes the gate, which drops _onSuccess while it runs.
        Engine::Action<> success = _onSuccess;
        success();
    }
}

void PopupParentalControlView::Close() {
    gameObject()->SetActive(false);
}

void PopupParentalControlView::OnDisable() {
    PopupView::OnDisable();
    // Clearing here rather than in Close covers every way of deactivating the object.
    _onSuccess = {};
}

}  // namespace Project::UI
