#pragma once
// Resources: shipped assets loaded by path relative to the asset folders (the source `assets/`
// and the build's generated one), without extension:
// Resources::Load<TextAsset>("Localization/GameLocalize"). Loaded assets are cached per run and
// owned by it. A missing asset loads as null; a damaged one logs one error naming the file and what
// is wrong, and loads as null.
//
// Each asset type says how it loads through AssetTraits<T>: the file extensions it is stored
// under and a Load function. Data assets (ScriptableObject), text assets and prefabs are here;
// other modules add theirs (textures, audio clips).
//
// A run may defer the assets that files reference (SetDeferReferences): their loading then waits
// until a reference is first read or the window loop has time after a frame (DeferredAssets.h).
#include <memory>
#include <string>
#include <type_traits>
#include <typeindex>
#include <vector>

#include "platform/core/Assets.h"
#include "platform/core/Debug.h"
#include "platform/core/DeferredAssets.h"
#include "platform/core/Runtime.h"

namespace Engine {

class ResourceCache {
public:
    explicit ResourceCache(std::vector<std::string> roots) : roots_(std::move(roots)) {}
    // The source and build asset folders this binary was built with.
    static std::vector<std::string> DefaultRoots();

    const std::vector<std::string>& roots() const { return roots_; }
    // The file of an asset path under the first root that has one of the extensions, or "".
    std::string Locate(const std::string& assetPath,
                       const std::vector<std::string>& extensions) const;
    // The asset paths directly inside a folder with one of the extensions, sorted by asset name.
    std::vector<std::string> List(const std::string& folder,
                                  const std::vector<std::string>& extensions) const;

    Object* Find(const std::string& assetPath, std::type_index type) const;
    Object* Store(const std::string& assetPath, std::type_index type,
                  std::unique_ptr<Object> asset);
    std::string PathOf(const Object* asset) const;

    // Off unless set: "asset:" references in scene, prefab and data asset files whose file
    // exists read as deferred Refs (DeferredAssets.h) instead of loading while the file is read.
    void SetDeferReferences(bool on) { deferReferences_ = on; }
    bool defersReferences() const { return deferReferences_; }
    DeferredAssets& deferred() { return deferred_; }

private:
    struct Entry {
        std::string path;
        std::type_index type;
        std::unique_ptr<Object> asset;
    };
    std::vector<std::string> roots_;
    std::vector<Entry> entries_;
    bool deferReferences_ = false;
    DeferredAssets deferred_;
};

// Loads the file of a data asset, checking its "type" names `expected` or a type derived from it
// (by `accepts`). Reports problems in `error`.
std::unique_ptr<Object> LoadDataAsset(const std::string& assetPath, bool (*accepts)(const Object&),
                                      std::string* error, bool* wrongType);
// The same for the text of a data asset file, reported as `file`.
std::unique_ptr<Object> ReadDataAsset(const std::string& text, const std::string& file,
                                      bool (*accepts)(const Object&), std::string* error,
                                      bool* wrongType);

template <class T, class Enable = void>
struct AssetTraits;

template <class T>
struct AssetTraits<T, std::enable_if_t<std::is_base_of_v<ScriptableObject, T>>> {
    static std::vector<std::string> Extensions() { return {".json"}; }
    static std::unique_ptr<T> Load(const std::string& assetPath, std::string* error,
                                   bool* wrongType) {
        auto object = LoadDataAsset(
            assetPath, [](const Object& o) { return dynamic_cast<const T*>(&o) != nullptr; }, error,
            wrongType);
        return std::unique_ptr<T>(static_cast<T*>(object.release()));
    }
    static std::unique_ptr<T> FromText(const std::string& text, const std::string& file,
                                       std::string* error, bool* wrongType) {
        auto object = ReadDataAsset(
            text, file, [](const Object& o) { return dynamic_cast<const T*>(&o) != nullptr; },
            error, wrongType);
        return std::unique_ptr<T>(static_cast<T*>(object.release()));
    }
};

template <>
struct AssetTraits<TextAsset> {
    static std::vector<std::string> Extensions() { return {".json", ".txt", ".csv"}; }
    static std::unique_ptr<TextAsset> Load(const std::string& assetPath, std::string* error,
                                           bool* wrongType);
};

template <>
struct AssetTraits<Prefab> {
    static std::vector<std::string> Extensions() { return {".json"}; }
    static std::unique_ptr<Prefab> Load(const std::string& assetPath, std::string* error,
                                        bool* wrongType);
};

namespace Resources {

template <class T>
T* Load(const std::string& assetPath) {
    ResourceCache& cache = Runtime::Current().resources();
    if (Object* cached = cache.Find(assetPath, typeid(T))) return static_cast<T*>(cached);
    std::string error;
    bool wrongType = false;
    std::unique_ptr<T> asset = AssetTraits<T>::Load(assetPath, &error, &wrongType);
    if (!asset) {
        if (!error.empty()) Debug::LogError(error);
        return nullptr;
    }
    asset->SetName(assetPath.substr(assetPath.rfind('/') + 1));
    return static_cast<T*>(cache.Store(assetPath, typeid(T), std::move(asset)));
}

// What a reference to the asset at `assetPath` holds: the asset itself, or, when the run defers
// references and the asset has a file but is not loaded yet, a Ref that loads it when first read.
// Null when the asset cannot be had (a missing one, or a damaged one, whose error is logged).
template <class T>
Ref<T> Reference(const std::string& assetPath) {
    ResourceCache& cache = Runtime::Current().resources();
    if (cache.defersReferences() && !cache.Find(assetPath, typeid(T)) &&
        !cache.Locate(assetPath, AssetTraits<T>::Extensions()).empty())
        return Ref<T>::Deferred(cache.deferred().StandIn(
            assetPath, typeid(T), [](const std::string& path, Object** object) -> void* {
                T* asset = Load<T>(path);
                *object = asset;
                return asset;
            }));
    return Ref<T>(Load<T>(assetPath));
}

// Every asset of type T directly inside `folder`, in asset-name order; others are skipped.
template <class T>
std::vector<T*> LoadAll(const std::string& folder) {
    std::vector<T*> out;
    ResourceCache& cache = Runtime::Current().resources();
    for (const std::string& path : cache.List(folder, AssetTraits<T>::Extensions())) {
        if (Object* cached = cache.Find(path, typeid(T))) {
            out.push_back(static_cast<T*>(cached));
            continue;
        }
        std::string error;
        bool wrongType = false;
        std::unique_ptr<T> asset = AssetTraits<T>::Load(path, &error, &wrongType);
        if (!asset) {
            if (!wrongType && !error.empty()) Debug::LogError(error);
            continue;
        }
        asset->SetName(path.substr(path.rfind('/') + 1));
        out.push_back(static_cast<T*>(cache.Store(path, typeid(T), std::move(asset))));
    }
    return out;
}

// The path an asset was loaded from, or "".
std::string PathOf(const Object* asset);

}  // namespace Resources

}  // namespace Engine
