#pragma once
// Type marks: data-free tags that a component type carries, read at compile time. C++ has no
// run-time attributes, so a type lists its marks in a `Marks` tuple:
//
//   struct AppData : MonoSingleton<AppData> { using Marks = std::tuple<AppSingletonAttribute>; };
//
// A type without `Marks` carries none; a derived type inherits its base's list unless it
// declares its own.
#include <optional>
#include <tuple>
#include <type_traits>

namespace Project::Core {

template <class T>
struct MarksOf {
    using type = std::tuple<>;
};
template <class T>
requires requires {
    typename T::Marks;
}
struct MarksOf<T> {
    using type = typename T::Marks;
};

namespace Detail {
template <class Mark, class Tuple>
struct LastMark;
template <class Mark, class... Ms>
struct LastMark<Mark, std::tuple<Ms...>> {
    static std::optional<Mark> Find() {
        std::optional<Mark> found;
        // Left to right, so a later mark replaces an earlier one.
        ((std::is_same_v<Ms, Mark> ? void(found.emplace()) : void()), ...);
        return found;
    }
};
}  // namespace Detail

// The last `Mark` among T's marks, or absent when T carries none.
template <class Mark, class T>
std::optional<Mark> FindMark() {
    return Detail::LastMark<Mark, typename MarksOf<T>::type>::Find();
}

}  // namespace Project::Core
