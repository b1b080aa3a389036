#pragma once
// LanguageState: the "language" key of the replay's state snapshot — the locale code of the
// current language ("en", "ru"), once the localization has chosen one.
namespace Engine {
class Runtime;
}

namespace Project::Core::Localization {

void AddLanguageState(Engine::Runtime& runtime);

}  // namespace Project::Core::Localization
