/*
 * Finds asset files under the roots, turns them into objects and keeps those objects for the run.
 * Resources::Load asks Find first, then the type's AssetTraits, whose loader goes through Locate
 * and ReadFile, and hands the result to Store. Loaders share one convention: null with `error`
 * untouched means there is no such file, null with `error` set means the file is bad, and only the
 * second is logged. Data assets are also created by their registered type name and filled through
 * reflection.
 */
#include "platform/core/Resources.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include "platform/core/Reflection.h"
#include "platform/core/TypeRegistry.h"

namespace fs = std::filesystem;

namespace Engine {

namespace {

bool ReadFile(const std::string& file, std::string* text) {
    // Binary mode keeps the bytes as stored, with no line-end translation. An empty file succeeds
    // with empty text, since only the opening is checked.
    std::ifstream in(file, std::ios::binary);
    if (!in) return false;
    std::ostringstream out;
    out << in.rdbuf();
    *text = out.str();
    return true;
}

// Asset paths never leave the asset folders.
bool IsSafeAssetPath(const std::string& path) {
    if (path.empty() || path.front() == '/') return false;
    // Whole path components are compared, so "a/../b" is refused while "a..b" passes.
    for (const auto& part : fs::path(path))
        if (part == "..") return false;
    return true;
}

}  // namespace

// The order matters: Locate takes the first match, so a source asset hides a built one with the
// same path and extension.
std::vector<std::string> ResourceCache::DefaultRoots() {
#if defined(ENGINE_SOURCE_ASSETS) && defined(ENGINE_BUILD_ASSETS)
    return {ENGINE_SOURCE_ASSETS, ENGINE_BUILD_ASSETS};
#else
    return {"assets"};
#endif
}

std::string ResourceCache::Locate(const std::string& assetPath,
                                  const std::vector<std::string>& extensions) const {
    // A refused path looks the same as a missing file, so loaders return null without an error.
    if (!IsSafeAssetPath(assetPath)) return "";
    // Root order outranks extension order: for a text asset, a .csv in the first root wins over a
    // .json in the second.
    for (const std::string& root : roots_)
        for (const std::string& ext : extensions) {
            // The extension is appended, not replaced, so a dotted name survives: "v1.2" becomes
            // "v1.2.json".
            fs::path file = fs::path(root) / (assetPath + ext);
            std::error_code ec;
            if (fs::is_regular_file(file, ec)) return file.string();
        }
    return "";
}

std::vector<std::string> ResourceCache::List(const std::string& folder,
                                             const std::vector<std::string>& extensions) const {
    // The set sorts the names and merges one found in several roots or under several extensions;
    // Locate later decides which file it means.
    std::set<std::string> names;
    // An empty folder means the roots themselves, so it has to bypass the path check, which
    // refuses empty text.
    if (!folder.empty() && !IsSafeAssetPath(folder)) return {};
    for (const std::string& root : roots_) {
        std::error_code ec;
        // With `ec`, a root that lacks this folder yields an empty iteration instead of an
        // exception.
        for (const auto& entry : fs::directory_iterator(fs::path(root) / folder, ec)) {
            if (!entry.is_regular_file()) continue;
            const std::string ext = entry.path().extension().string();
            if (std::find(extensions.begin(), extensions.end(), ext) == extensions.end()) continue;
            names.insert(entry.path().stem().string());
        }
    }
    std::vector<std::string> out;
    for (const std::string& name : names)
        out.push_back(folder.empty() ? name : folder + "/" + name);
    return out;
}

// The type is part of the key, matched exactly, so one .json path can be cached both as a
// TextAsset and as a data asset. An entry that is no longer alive is passed over, which makes Load
// read the file again and store a further entry.
Object* ResourceCache::Find(const std::string& assetPath, std::type_index type) const {
    for (const Entry& e : entries_)
        if (e.path == assetPath && e.type == type && e.asset->IsAlive()) return e.asset.get();
    return nullptr;
}

// Does not look for an existing entry, so call Find first. The returned pointer stays valid as
// entries_ grows, because only the owning pointers move.
Object* ResourceCache::Store(const std::string& assetPath, std::type_index type,
                             std::unique_ptr<Object> asset) {
    Object* raw = asset.get();
    entries_.push_back(Entry{assetPath, type, std::move(asset)});
    return raw;
}

std::string ResourceCache::PathOf(const Object* asset) const {
    for (const Entry& e : entries_)
        if (e.asset.get() == asset) return e.path;
    return "";
}

std::unique_ptr<Object> LoadDataAsset(const std::string& assetPath, bool (*accepts)(const Object&),
                                      std::string* error, bool* wrongType) {
    ResourceCache& cache = Runtime::Current().resources();
    const std::string file = cache.Locate(assetPath, {".json"});
    if (file.empty()) return nullptr;
    std::string text;
    if (!ReadFile(file, &text)) return *error = file + ": cannot be read", nullptr;
    return ReadDataAsset(text, file, accepts, error, wrongType);
}

std::unique_ptr<Object> ReadDataAsset(const std::string& text, const std::string& file,
                                      bool (*accepts)(const Object&), std::string* error,
                                      bool* wrongType) {
    // The last argument turns parse exceptions off; bad text comes back as a discarded value.
    Json document = Json::parse(text, nullptr, false);
    if (document.is_discarded()) return *error = file + ": not valid JSON", nullptr;
    if (!document.is_object() || !document.contains("type") || !document["type"].is_string())
        return *error = file + ": a data asset needs a \"type\" member naming its type", nullptr;
    const std::string typeName = document["type"].get<std::string>();
    const TypeInfo* info = TypeRegistry::Find(typeName);
    if (!info || !info->create)
        return *error = file + ": field \"type\": unknown data asset type \"" + typeName + "\"",
               nullptr;
    std::unique_ptr<Object> object = info->create();
    // Checked before any field is read. The casts in AssetTraits rely on this test, and
    // `wrongType` lets LoadAll skip other types in a folder silently.
    if (!accepts(*object)) {
        *wrongType = true;
        *error = file + ": holds a " + typeName + ", not the type asked for";
        return nullptr;
    }
    LoadContext context(file);
    FieldReader reader(document, ReadState{context, ""});
    info->read(*object, reader);
    reader.CheckUnknown({"type"});
    // Deferred steps run before ok() is asked, so errors they report also reject the asset. One
    // error is enough to drop the whole object, and only the first is passed on.
    context.RunDeferred();
    if (!context.ok()) return *error = context.FirstError(), nullptr;
    return object;
}

std::unique_ptr<TextAsset> AssetTraits<TextAsset>::Load(const std::string& assetPath,
                                                        std::string* error, bool*) {
    const std::string file = Runtime::Current().resources().Locate(assetPath, Extensions());
    if (file.empty()) return nullptr;
    auto asset = std::make_unique<TextAsset>();
    if (!ReadFile(file, &asset->text)) return *error = file + ": cannot be read", nullptr;
    return asset;
}

std::unique_ptr<Prefab> AssetTraits<Prefab>::Load(const std::string& assetPath, std::string* error,
                                                  bool*) {
    const std::string file = Runtime::Current().resources().Locate(assetPath, Extensions());
    if (file.empty()) return nullptr;
    std::string text;
    if (!ReadFile(file, &text)) return *error = file + ": cannot be read", nullptr;
    auto prefab = std::make_unique<Prefab>();
    prefab->path = file;
    Json document = Json::parse(text, nullptr, false);
    if (document.is_discarded()) return *error = file + ": not valid JSON", nullptr;
    if (!document.is_object()) return *error = file + ": a prefab is one object", nullptr;
    prefab->SetDocument(std::move(document));
    return prefab;
}

// Starts with a JSON null, so SetDocument has a value to assign into.
Prefab::Prefab() : document_(std::make_unique<Json>()) {}
Prefab::~Prefab() = default;

void Prefab::SetDocument(Json document) {
    *document_ = std::move(document);
}

namespace Resources {
std::string PathOf(const Object* asset) {
    return Runtime::HasCurrent() ? Runtime::Current().resources().PathOf(asset) : "";
}
}  // namespace Resources

}  // namespace Engine
