#pragma once
// A fresh launch whose only asset folder holds the localization table a test gives (or none),
// on a device whose system language the test sets.
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "localization/Localization.h"
#include "platform/core/Resources.h"
#include "platform/device/SystemLanguage.h"
#include "platform/testing/Harness.h"

namespace LocalizationTests {

// English and Russian, each with one greeting.
inline const char* TwoLanguageTable = R"({
  "locales": { "en": "English", "ru": "Russian" },
  "localization": {
    "English": { "localizeItems": { "hello": "Hello" } },
    "Russian": { "localizeItems": { "hello": "Привет" } }
  }
})";

class TableLaunch {
public:
    // No table when `table` is absent.
    explicit TableLaunch(const std::optional<std::string>& table,
                         const std::string& deviceLanguage = "en-US") {
        namespace fs = std::filesystem;
        root_ = harness.dataDir() + "/assets";
        fs::create_directories(root_ + "/Localization");
        if (table) std::ofstream(root_ + "/Localization/GameLocalize.json") << *table;
        harness.runtime().resources() = Engine::ResourceCache({root_});
        harness.NewScene();
        Engine::SystemLanguage::SetOverrideForTests(deviceLanguage);
    }

    // Writes a file under the launch's asset folder ("Scenes/Menu.json").
    void WriteAsset(const std::string& path, const std::string& content) {
        namespace fs = std::filesystem;
        fs::create_directories(fs::path(root_ + "/" + path).parent_path());
        std::ofstream(root_ + "/" + path, std::ios::binary) << content;
    }

    Project::Core::Localization::Localization& localization() {
        return *Project::Core::Localization::Localization::Instance();
    }

    Engine::Testing::Harness harness;

private:
    std::string root_;
};

}  // namespace LocalizationTests
