/*
 * Gives the animator data its lookups, its enum names in JSON and its loading step. The codecs
 * read and write enum members through two name tables, so both directions agree. Load takes a data
 * asset, narrows it to a controller and hands it out only if Validate finds each name it checks,
 * while FindState and defaultStateIndex turn names into the indices that playback uses.
 */
#include "platform/anim/AnimatorController.h"
#include "platform/core/Reflection.h"

#include <array>
#include <utility>

namespace Engine {

namespace {

// Serves reading and writing alike. A new enumerator needs a row here and a larger array size, or
// it is refused on reading and written as null.
constexpr std::array<std::pair<AnimatorParameterType, const char*>, 4> kTypeNames = {{
    {AnimatorParameterType::Float, "Float"},
    {AnimatorParameterType::Int, "Int"},
    {AnimatorParameterType::Bool, "Bool"},
    {AnimatorParameterType::Trigger, "Trigger"},
}};
constexpr std::array<std::pair<AnimatorConditionMode, const char*>, 6> kModeNames = {{
    {AnimatorConditionMode::If, "If"},
    {AnimatorConditionMode::IfNot, "IfNot"},
    {AnimatorConditionMode::Greater, "Greater"},
    {AnimatorConditionMode::Less, "Less"},
    {AnimatorConditionMode::Equals, "Equals"},
    {AnimatorConditionMode::NotEquals, "NotEquals"},
}};

// Sets v only on an exact, case-sensitive match and leaves it alone on failure. The names passed
// over are gathered on the way, so that the error can list all the accepted ones.
template <class E, size_t N>
bool ReadName(const Json& j, E& v, const ReadState& s,
              const std::array<std::pair<E, const char*>, N>& names) {
    std::string all;
    for (auto& [value, name] : names) {
        if (j.is_string() && j.get<std::string>() == name) return v = value, true;
        all += std::string(all.empty() ? "" : ", ") + name;
    }
    s.Error("expected one of " + all + ", found " + (j.is_string() ? j.dump() : JsonKind(j)));
    return false;
}

template <class E, size_t N>
Json WriteName(E v, const std::array<std::pair<E, const char*>, N>& names) {
    for (auto& [value, name] : names)
        if (value == v) return name;
    // A value missing from the table becomes JSON null.
    return nullptr;
}

}  // namespace

bool FieldCodec<AnimatorParameterType>::Read(const Json& j, AnimatorParameterType& v,
                                             const ReadState& s) {
    return ReadName(j, v, s, kTypeNames);
}
Json FieldCodec<AnimatorParameterType>::Write(AnimatorParameterType v) {
    return WriteName(v, kTypeNames);
}
bool FieldCodec<AnimatorConditionMode>::Read(const Json& j, AnimatorConditionMode& v,
                                             const ReadState& s) {
    return ReadName(j, v, s, kModeNames);
}
Json FieldCodec<AnimatorConditionMode>::Write(AnimatorConditionMode v) {
    return WriteName(v, kModeNames);
}

// The first of several equal names wins. The pointer leads into the parameters vector, so adding
// or removing entries can invalidate it.
const AnimatorParameter* AnimatorController::FindParameter(const std::string& name) const {
    for (const AnimatorParameter& p : parameters)
        if (p.name == name) return &p;
    return nullptr;
}

int AnimatorController::FindState(const std::string& name) const {
    for (size_t i = 0; i < states.size(); ++i)
        if (states[i].name == name) return static_cast<int>(i);
    return -1;
}

// Falls back to state 0 when defaultState is empty or unknown. Validate refuses an unknown name on
// loading, but a controller built in code need not have passed through it. The result is -1 only
// when there are no states.
int AnimatorController::defaultStateIndex() const {
    if (states.empty()) return -1;
    const int named = defaultState.empty() ? 0 : FindState(defaultState);
    return named < 0 ? 0 : named;
}

AnimationClip* AnimatorController::AddClip(std::unique_ptr<AnimationClip> clip) {
    ownedClips_.push_back(std::move(clip));
    // The vector may move its unique_ptrs as it grows, but the clip itself stays put, so the
    // returned pointer is good for as long as the controller owns the clip.
    return ownedClips_.back().get();
}

// Stops at the first problem and names the transition by its position, as in: transition 2: no
// state "Jump". "Any" is accepted as a source only; a target has to be a real state.
std::string AnimatorController::Validate() const {
    if (!defaultState.empty() && FindState(defaultState) < 0)
        return "field \"defaultState\": no state \"" + defaultState + "\"";
    for (size_t i = 0; i < transitions.size(); ++i) {
        const AnimatorTransition& t = transitions[i];
        const std::string where = "transition " + std::to_string(i) + ": ";
        if (t.from != AnimatorTransition::kAny && FindState(t.from) < 0)
            return where + "no state \"" + t.from + "\"";
        if (FindState(t.to) < 0) return where + "no state \"" + t.to + "\"";
        for (const AnimatorCondition& c : t.conditions)
            if (!FindParameter(c.parameter)) return where + "no parameter \"" + c.parameter + "\"";
    }
    return "";
}

std::unique_ptr<AnimatorController> AssetTraits<AnimatorController>::Load(
    const std::string& assetPath, std::string* error, bool* wrongType) {
    auto object = LoadDataAsset(
        assetPath,
        [](const Object& o) { return dynamic_cast<const AnimatorController*>(&o) != nullptr; },
        error, wrongType);
    // The static_cast depends on the predicate given to LoadDataAsset, which accepts only an
    // AnimatorController. A null object passes through as null and is caught next.
    std::unique_ptr<AnimatorController> controller(
        static_cast<AnimatorController*>(object.release()));
    if (!controller) return nullptr;
    // Locate is called again for the message, so that it names the file rather than the asset
    // path. error is written without a test and must not be null.
    if (std::string problem = controller->Validate(); !problem.empty()) {
        *error = Runtime::Current().resources().Locate(assetPath, Extensions()) + ": " + problem;
        return nullptr;
    }
    return controller;
}

}  // namespace Engine
