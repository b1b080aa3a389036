#pragma once
// SlotOrderedMap: a small map whose entries sit in numbered slots. A new entry takes the slot
// freed most recently, else the next unused one, and iteration runs in slot order — so the
// "first" entry is the one in the lowest occupied slot, not the oldest.
#include <cstddef>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace Project::App {

template <class V>
class SlotOrderedMap {
public:
    struct Entry {
        std::string key;
        V value;
    };

    std::size_t size() const { return _count; }
    bool empty() const { return _count == 0; }

    V* Find(const std::string& key) {
        for (auto& slot : _slots)
            if (slot && slot->key == key) return &slot->value;
        return nullptr;
    }
    const V* Find(const std::string& key) const {
        return const_cast<SlotOrderedMap*>(this)->Find(key);
    }
    bool Contains(const std::string& key) const { return Find(key) != nullptr; }

    // Calls f(key, value) for each entry in slot order.
    template <class F>
    void ForEach(F&& f) const {
        for (const auto& slot : _slots)
            if (slot) f(slot->key, slot->value);
    }

    // An existing key keeps its slot and takes the new value.
    V& Insert(std::string key, V value) {
        if (V* existing = Find(key)) {
            *existing = std::move(value);
            return *existing;
        }
        std::size_t index = _slots.size();
        if (!_freed.empty()) {
            index = _freed.back();
            _freed.pop_back();
        } else {
            _slots.emplace_back();
        }
        _slots[index] = Entry{std::move(key), std::move(value)};
        ++_count;
        return _slots[index]->value;
    }

    // The removed value, or nothing when the key is absent.
    std::optional<V> Remove(const std::string& key) {
        for (std::size_t i = 0; i < _slots.size(); ++i) {
            if (!_slots[i] || _slots[i]->key != key) continue;
            std::optional<V> value(std::move(_slots[i]->value));
            _slots[i].reset();
            _freed.push_back(i);
            --_count;
            return value;
        }
        return std::nullopt;
    }

    // The key in the lowest occupied slot; null when empty.
    const std::string* FirstKey() const {
        for (const auto& slot : _slots)
            if (slot) return &slot->key;
        return nullptr;
    }

    // Keys in slot order.
    std::vector<std::string> Keys() const {
        std::vector<std::string> keys;
        for (const auto& slot : _slots)
            if (slot) keys.push_back(slot->key);
        return keys;
    }

    void Clear() {
        _slots.clear();
        _freed.clear();
        _count = 0;
    }

private:
    std::vector<std::optional<Entry>> _slots;
    std::vector<std::size_t> _freed;  // most recently freed last
    std::size_t _count = 0;
};

}  // namespace Project::App
