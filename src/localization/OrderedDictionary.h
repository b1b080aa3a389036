#pragma once
// OrderedDictionary: a dictionary that keeps its entries in insertion order, as the table's
// languages and locales must be walked in the order the file gives them.
#include <optional>
#include <utility>
#include <vector>

namespace Project::Core::Localization {

template <class K, class V>
class OrderedDictionary {
public:
    using Entry = std::pair<K, V>;

    // Stores `value` under `key`, replacing an earlier value in its place.
    void Set(const K& key, V value) {
        if (V* found = Find(key))
            *found = std::move(value);
        else
            entries_.emplace_back(key, std::move(value));
    }
    V* Find(const K& key) {
        for (auto& [k, v] : entries_)
            if (k == key) return &v;
        return nullptr;
    }
    const V* Find(const K& key) const { return const_cast<OrderedDictionary*>(this)->Find(key); }
    bool ContainsKey(const K& key) const { return Find(key) != nullptr; }

    std::size_t size() const { return entries_.size(); }
    bool empty() const { return entries_.empty(); }
    auto begin() const { return entries_.begin(); }
    auto end() const { return entries_.end(); }

private:
    std::vector<Entry> entries_;
};

}  // namespace Project::Core::Localization
