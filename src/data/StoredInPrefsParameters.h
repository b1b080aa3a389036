#pragma once
// The keys of the plain values kept in the ordinary key-value store (Engine::PlayerPrefs).
namespace Project::Core {

struct StoredInPrefsParameters {
    static constexpr const char* currentLanguage = "selectedLanguage";   // text: language code
    static constexpr const char* facebookLogined = "FacebookLogined";    // integer flag
    static constexpr const char* facebookLikedApp = "FacebookLikedApp";  // integer flag
    static constexpr const char* facebookShared = "FacebookShared";      // integer flag
    static constexpr const char* facebookInvited = "FacebookInvited";    // integer flag
};

}  // namespace Project::Core
