#pragma once
// LocalizationServiceKeys: the keys of the service messages and the texts shown when the table
// has none.
namespace Project::Core::Localization {

struct LocalizationServiceKeys {
    static constexpr const char* alertInternetErrorTitle = "alert_internet_error_title";
    static constexpr const char* alertInternetErrorTitleDefault = "Error";
    static constexpr const char* alertInternetErrorBody = "alert_internet_error_body";
    static constexpr const char* alertInternetErrorBodyDefault =
        "You are in off-line mode. You need a connection to the Internet to perform this action.";
    static constexpr const char* alertInternetErrorText = "alert_internet_error_text";
    static constexpr const char* alertInternetErrorTextDefault = "Try again later.";
};

}  // namespace Project::Core::Localization
