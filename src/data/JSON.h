#pragma once
// JSON: turns reflected objects into JSON text and back with one fixed set of value converters,
// so that vectors and colours appear as short float arrays:
//
//   std::string text = JSON::Write(settings);          // {"Sensitivity":50,"Volume":20,...}
//   JSON::PopulateObject(text, settings);              // fills the existing object in place
//
// Members are the fields a type declares in its Reflect, in that order. Floats are 32-bit and
// written in invariant form: up to 7 significant digits, 9 when 7 do not read back, ".0" added
// when there is neither a point nor an exponent (1.0, 0.5, 1E-05). Reading accepts integer
// tokens for floats. Filling: present members overwrite, absent ones stay, unknown names are
// ignored; lists append and dictionaries store by key (replacing that key only); objects inside
// collections are made new, then filled. Every error is thrown as JsonError; members filled
// before it keep their new values.
#include <limits>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <typeindex>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/core/Assets.h"
#include "platform/core/Reflection.h"
#include "platform/core/TypeRegistry.h"
#include "platform/math/Color.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"
#include "platform/math/Vector4.h"

namespace Project::Core {

using OrderedJson = nlohmann::ordered_json;

// What the reading operations throw: bad text, a member of the wrong type, a malformed array.
class JsonError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class JSON {
public:
    // The array converters: [x, y(, z(, w))] for the type they handle and no other.
    template <class T, int N>
    struct FloatArrayConverter {
        using Type = T;
        static constexpr int Count = N;
        static bool CanConvert(std::type_index type) { return type == typeid(T); }
        static OrderedJson WriteJson(const T& value);
        static T ReadJson(const OrderedJson& token);
    };
    using Vector2Converter = FloatArrayConverter<Engine::Vector2, 2>;
    using Vector3Converter = FloatArrayConverter<Engine::Vector3, 3>;
    using Vector4Converter = FloatArrayConverter<Engine::Vector4, 4>;
    using ColorConverter = FloatArrayConverter<Engine::Color, 4>;

    // Writes the literals; reads true exactly when the token's text is "1". No operation uses it.
    struct BoolConverter {
        static bool CanConvert(std::type_index type) { return type == typeid(bool); }
        static OrderedJson WriteJson(bool value) { return value; }
        static bool ReadJson(const OrderedJson& token);
    };

    // Data-asset members (std::unique_ptr<Asset>) are made through the data-asset factory.
    struct DataAssetConverter {
        static bool CanConvert(std::type_index type);
        template <class T>
        static std::unique_ptr<T> ReadJson(const OrderedJson& token, const std::string& path);
    };

    // Compact: no spaces or line breaks.
    template <class T>
    static std::string Write(const T& object) {
        return Emit(ToToken(object), false);
    }
    // One member per line, two spaces per level.
    template <class T>
    static std::string WriteIndented(const T& object) {
        return Emit(ToToken(object), true);
    }
    // A new T from the text.
    template <class T>
    static T Read(const std::string& text) {
        T value{};
        Fill(ParseWhole(text), value, Options{true}, "");
        return value;
    }
    // A new, empty data asset of type T made by the factory and filled without converters:
    // vectors and colours are then objects of their components ({"x":1,"y":2}).
    template <class T>
    static std::unique_ptr<T> Populate(const std::string& text);
    // Fills `target` in place, member by member as the text is read.
    template <class T>
    static void PopulateObject(const std::string& text, T& target);

    // The token tree of a value, floats held as 32-bit values.
    template <class T>
    static OrderedJson ToToken(const T& value);
    // The text of a 32-bit float: "1.0", "0.2", "-3.0", "1E-05", "3.40282347E+38".
    static std::string FloatText(float value);
    // The text of a token tree whose floats are 32-bit values.
    static std::string Emit(const OrderedJson& tree, bool indented);

private:
    struct Options {
        bool converters;
    };

    static OrderedJson ParseWhole(const std::string& text);
    [[noreturn]] static void Fail(const std::string& path, const std::string& message);
    static std::string Kind(const OrderedJson& token);
    static std::string Member(const std::string& path, const std::string& name) {
        return path.empty() ? name : path + "." + name;
    }
    static float ReadFloat(const OrderedJson& token, const std::string& path);
    template <class T>
    static void Fill(const OrderedJson& token, T& value, const Options& options,
                     const std::string& path);
    template <class T>
    static void FillMembers(const OrderedJson& object, T& value, const Options& options,
                            const std::string& path);

    template <class T>
    static constexpr bool IsConverted =
        std::is_same_v<T, Engine::Vector2> || std::is_same_v<T, Engine::Vector3> ||
        std::is_same_v<T, Engine::Vector4> || std::is_same_v<T, Engine::Color>;

    template <class T>
    struct ConverterOf;

    template <class T>
    struct IsVector : std::false_type {};
    template <class T>
    struct IsVector<std::vector<T>> : std::true_type {};
    template <class T>
    struct IsDictionary : std::false_type {};
    template <class T>
    struct IsDictionary<std::map<std::string, T>> : std::true_type {};
    template <class T>
    struct IsDataAsset : std::false_type {};
    template <class T>
    struct IsDataAsset<std::unique_ptr<T>> : std::is_base_of<Engine::ScriptableObject, T> {};

    // Collects each declared member's writer or filler by name.
    class TokenWriter;
    template <class T>
    class MemberFiller;
};

template <>
struct JSON::ConverterOf<Engine::Vector2> {
    using Type = JSON::Vector2Converter;
};
template <>
struct JSON::ConverterOf<Engine::Vector3> {
    using Type = JSON::Vector3Converter;
};
template <>
struct JSON::ConverterOf<Engine::Vector4> {
    using Type = JSON::Vector4Converter;
};
template <>
struct JSON::ConverterOf<Engine::Color> {
    using Type = JSON::ColorConverter;
};

namespace JsonComponents {
inline float* Of(Engine::Vector2& v) {
    return &v.x;
}
inline float* Of(Engine::Vector3& v) {
    return &v.x;
}
inline float* Of(Engine::Vector4& v) {
    return &v.x;
}
inline float* Of(Engine::Color& c) {
    return &c.r;
}
inline const float* Of(const Engine::Vector2& v) {
    return &v.x;
}
inline const float* Of(const Engine::Vector3& v) {
    return &v.x;
}
inline const float* Of(const Engine::Vector4& v) {
    return &v.x;
}
inline const float* Of(const Engine::Color& c) {
    return &c.r;
}
// Member names when written without converters.
inline const char* const* Names(const Engine::Color&) {
    static const char* const names[] = {"r", "g", "b", "a"};
    return names;
}
template <class T>
const char* const* Names(const T&) {
    static const char* const names[] = {"x", "y", "z", "w"};
    return names;
}
}  // namespace JsonComponents

template <class T, int N>
OrderedJson JSON::FloatArrayConverter<T, N>::WriteJson(const T& value) {
    OrderedJson out = OrderedJson::array();
    const float* c = JsonComponents::Of(value);
    for (int i = 0; i < N; ++i)
        out.push_back(static_cast<double>(c[i]));
    return out;
}

template <class T, int N>
T JSON::FloatArrayConverter<T, N>::ReadJson(const OrderedJson& token) {
    if (!token.is_array() || token.size() != N)
        throw JsonError("expected an array of " + std::to_string(N) + " numbers, found " +
                        (token.is_array() ? std::to_string(token.size()) + " items" : Kind(token)));
    T value{};
    float* c = JsonComponents::Of(value);
    for (int i = 0; i < N; ++i)
        c[i] = ReadFloat(token[i], "[" + std::to_string(i) + "]");
    return value;
}

class JSON::TokenWriter {
public:
    template <class T>
    void Field(const char* name, T& value) {
        out_[name] = ToToken(value);
    }
    OrderedJson out_ = OrderedJson::object();
};

template <class T>
OrderedJson JSON::ToToken(const T& value) {
    if constexpr (std::is_same_v<T, bool>) {
        return value;
    } else if constexpr (std::is_enum_v<T>) {
        return static_cast<long long>(value);
    } else if constexpr (std::is_integral_v<T>) {
        return value;
    } else if constexpr (std::is_floating_point_v<T>) {
        return static_cast<double>(static_cast<float>(value));
    } else if constexpr (std::is_same_v<T, std::string>) {
        return value;
    } else if constexpr (IsConverted<T>) {
        return ConverterOf<T>::Type::WriteJson(value);
    } else if constexpr (IsVector<T>::value) {
        OrderedJson out = OrderedJson::array();
        for (const auto& item : value)
            out.push_back(ToToken(static_cast<typename T::value_type>(item)));
        return out;
    } else if constexpr (IsDictionary<T>::value) {
        OrderedJson out = OrderedJson::object();
        for (const auto& [key, item] : value)
            out[key] = ToToken(item);
        return out;
    } else if constexpr (IsDataAsset<T>::value) {
        if (!value) return nullptr;
        return ToToken(*value);
    } else if constexpr (Engine::Reflectable<T>) {
        TokenWriter writer;
        const_cast<T&>(value).Reflect(writer);
        return std::move(writer.out_);
    } else {
        return OrderedJson(Engine::FieldCodec<T>::Write(value));
    }
}

template <class T>
class JSON::MemberFiller {
public:
    MemberFiller(const std::string& name, const OrderedJson& token, const Options& options,
                 const std::string& path)
        : name_(name), token_(token), options_(options), path_(path) {}
    template <class F>
    void Field(const char* name, F& value) {
        if (!found_ && name_ == name) {
            found_ = true;
            Fill(token_, value, options_, Member(path_, name_));
        }
    }

private:
    std::string name_;
    const OrderedJson& token_;
    Options options_;
    std::string path_;
    bool found_ = false;
};

template <class T>
void JSON::FillMembers(const OrderedJson& object, T& value, const Options& options,
                       const std::string& path) {
    for (auto it = object.begin(); it != object.end(); ++it) {
        MemberFiller<T> filler(it.key(), it.value(), options, path);
        value.Reflect(filler);
    }
}

template <class T>
void JSON::Fill(const OrderedJson& token, T& value, const Options& options,
                const std::string& path) {
    if constexpr (std::is_same_v<T, bool>) {
        if (!token.is_boolean()) Fail(path, "expected true or false, found " + Kind(token));
        value = token.get<bool>();
    } else if constexpr (std::is_integral_v<T> || std::is_enum_v<T>) {
        using Int = typename std::conditional_t<std::is_enum_v<T>, std::underlying_type<T>,
                                                std::type_identity<T>>::type;
        if (!token.is_number_integer()) Fail(path, "expected an integer, found " + Kind(token));
        const auto wide = token.get<long long>();
        if (wide < static_cast<long long>(std::numeric_limits<Int>::min()) ||
            wide > static_cast<long long>(std::numeric_limits<Int>::max()))
            Fail(path, "integer " + token.dump() + " out of range");
        value = static_cast<T>(wide);
    } else if constexpr (std::is_floating_point_v<T>) {
        value = ReadFloat(token, path);
    } else if constexpr (std::is_same_v<T, std::string>) {
        if (token.is_null())
            value.clear();
        else if (token.is_string())
            value = token.get<std::string>();
        else
            Fail(path, "expected text, found " + Kind(token));
    } else if constexpr (IsConverted<T>) {
        if (options.converters) {
            try {
                value = ConverterOf<T>::Type::ReadJson(token);
            } catch (const JsonError& e) {
                Fail(path, e.what());
            }
        } else {
            if (!token.is_object()) Fail(path, "expected an object, found " + Kind(token));
            const char* const* names = JsonComponents::Names(value);
            float* c = JsonComponents::Of(value);
            for (int i = 0; i < ConverterOf<T>::Type::Count; ++i)
                if (auto it = token.find(names[i]); it != token.end())
                    c[i] = ReadFloat(*it, Member(path, names[i]));
        }
    } else if constexpr (IsVector<T>::value) {
        if (!token.is_array()) Fail(path, "expected an array, found " + Kind(token));
        for (size_t i = 0; i < token.size(); ++i) {
            typename T::value_type item{};
            Fill(token[i], item, options, path + "[" + std::to_string(i) + "]");
            value.push_back(std::move(item));
        }
    } else if constexpr (IsDictionary<T>::value) {
        if (!token.is_object()) Fail(path, "expected an object, found " + Kind(token));
        for (auto it = token.begin(); it != token.end(); ++it) {
            typename T::mapped_type item{};
            Fill(it.value(), item, options, Member(path, it.key()));
            value[it.key()] = std::move(item);
        }
    } else if constexpr (IsDataAsset<T>::value) {
        value = DataAssetConverter::ReadJson<typename T::element_type>(token, path);
    } else if constexpr (Engine::Reflectable<T>) {
        if (!token.is_object()) Fail(path, "expected an object, found " + Kind(token));
        FillMembers(token, value, options, path);
    } else {
        Engine::LoadContext context("JSON");
        if (!Engine::FieldCodec<T>::Read(Engine::Json(token), value,
                                         Engine::ReadState{context, path}))
            Fail(path, "not a valid value");
        context.RunDeferred();
        if (!context.ok()) throw JsonError(context.FirstError());
    }
}

template <class T>
std::unique_ptr<T> JSON::DataAssetConverter::ReadJson(const OrderedJson& token,
                                                      const std::string& path) {
    if (token.is_null()) return nullptr;
    if (!token.is_object()) Fail(path, "expected an object, found " + Kind(token));
    const Engine::TypeInfo* info = Engine::TypeRegistry::Find(typeid(T));
    if (!info || !info->create) Fail(path, "no data-asset type " + Engine::BareTypeName<T>());
    std::unique_ptr<Engine::Object> made = info->create();
    std::unique_ptr<T> asset(dynamic_cast<T*>(made.get()));
    if (!asset) Fail(path, "the factory made no " + Engine::BareTypeName<T>());
    made.release();
    if constexpr (Engine::Reflectable<T>) FillMembers(token, *asset, Options{true}, path);
    return asset;
}

template <class T>
std::unique_ptr<T> JSON::Populate(const std::string& text) {
    static_assert(std::is_base_of_v<Engine::ScriptableObject, T>, "Populate makes data assets");
    const Engine::TypeInfo* info = Engine::TypeRegistry::Find(typeid(T));
    if (!info || !info->create) throw JsonError("no data-asset type " + Engine::BareTypeName<T>());
    std::unique_ptr<Engine::Object> made = info->create();
    std::unique_ptr<T> asset(static_cast<T*>(made.release()));
    const OrderedJson document = ParseWhole(text);
    if (!document.is_object()) Fail("", "expected an object, found " + Kind(document));
    if constexpr (Engine::Reflectable<T>) FillMembers(document, *asset, Options{false}, "");
    return asset;
}

template <class T>
void JSON::PopulateObject(const std::string& text, T& target) {
    // Members are filled as the parser completes them, so that an error further on leaves the
    // members before it filled.
    const Options options{true};
    std::string key;
    bool started = false;
    auto onEvent = [&](int depth, OrderedJson::parse_event_t event, OrderedJson& parsed) {
        using Event = OrderedJson::parse_event_t;
        if (!started) {
            started = true;
            if (event != Event::object_start) Fail("", "the text is not a JSON object");
            return true;
        }
        if (depth != 1) return true;
        if (event == Event::key) {
            key = parsed.get<std::string>();
        } else if (event == Event::value || event == Event::object_end ||
                   event == Event::array_end) {
            MemberFiller<T> filler(key, parsed, options, "");
            target.Reflect(filler);
        }
        return true;
    };
    try {
        const OrderedJson whole = OrderedJson::parse(text, onEvent);
        (void)whole;
    } catch (const nlohmann::json::exception& e) {
        throw JsonError(e.what());
    }
}

}  // namespace Project::Core
