#pragma once

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <vector>

/// Pointers in the order of adding, each under a number that is greater than those before it. Taking one out costs
/// log n: it leaves a hole, and the holes are closed once they are half of the list. Finding one by position costs
/// log n while there are holes and nothing otherwise. Owns nothing.
template <class T>
class COrderList {
    struct SSlot {
        std::uint64_t number;
        T* item;  ///< null for a hole
    };

public:
    /// Walks the items in order, over the holes.
    class iterator {
    public:
        using value_type = T*;
        using difference_type = std::ptrdiff_t;
        using iterator_category = std::forward_iterator_tag;

        iterator() = default;
        iterator(const SSlot* slot, const SSlot* end) : m_slot(slot), m_end(end) { SkipHoles(); }

        T* operator*() const { return m_slot->item; }
        iterator& operator++() {
            ++m_slot;
            SkipHoles();
            return *this;
        }
        iterator operator++(int) {
            iterator before = *this;
            ++*this;
            return before;
        }
        bool operator==(const iterator& other) const { return m_slot == other.m_slot; }

    private:
        void SkipHoles() {
            while (m_slot != m_end && !m_slot->item) {
                ++m_slot;
            }
        }

        const SSlot* m_slot = nullptr;
        const SSlot* m_end = nullptr;
    };

    std::int32_t Size() const { return static_cast<std::int32_t>(m_slots.size()) - m_holes; }

    /// `number` must be greater than every number given before.
    void Append(T* item, std::uint64_t number) {
        m_slots.push_back({number, item});
        const std::size_t node = m_slots.size();
        std::int32_t count = 1;
        for (std::size_t below = node - 1; below > node - LowestBit(node); below -= LowestBit(below)) {
            count += m_counts[below - 1];
        }
        m_counts.push_back(count);
    }

    /// False when no item has the number.
    bool Remove(std::uint64_t number) {
        const auto slot =
            std::lower_bound(m_slots.begin(), m_slots.end(), number,
                             [](const SSlot& slot, std::uint64_t wanted) { return slot.number < wanted; });
        if (slot == m_slots.end() || slot->number != number || !slot->item) {
            return false;
        }
        slot->item = nullptr;
        ++m_holes;
        for (std::size_t node = slot - m_slots.begin() + 1; node <= m_counts.size(); node += LowestBit(node)) {
            --m_counts[node - 1];
        }
        if (m_holes * 2 > std::ssize(m_slots)) {
            CloseHoles();
        }
        return true;
    }

    /// `index` must lie in 0 to size - 1.
    T* At(std::int32_t index) const {
        if (m_holes == 0) {
            return m_slots[index].item;
        }
        // The slot below which there are `index` items, found bit by bit from the top.
        std::size_t node = 0;
        std::int32_t left = index;
        for (std::size_t step = std::bit_floor(m_counts.size()); step > 0; step /= 2) {
            if (node + step <= m_counts.size() && m_counts[node + step - 1] <= left) {
                node += step;
                left -= m_counts[node - 1];
            }
        }
        return m_slots[node].item;
    }

    iterator begin() const { return {m_slots.data(), m_slots.data() + m_slots.size()}; }
    iterator end() const { return {m_slots.data() + m_slots.size(), m_slots.data() + m_slots.size()}; }

    /// Empties the list and returns what it held, in order.
    std::vector<T*> Take() {
        std::vector<T*> items(begin(), end());
        m_slots.clear();
        m_counts.clear();
        m_holes = 0;
        return items;
    }

private:
    static std::size_t LowestBit(std::size_t node) { return node & (~node + 1); }

    void CloseHoles() {
        std::erase_if(m_slots, [](const SSlot& slot) { return !slot.item; });
        m_holes = 0;
        m_counts.assign(m_slots.size(), 1);
        for (std::size_t node = 1; node <= m_counts.size(); ++node) {
            if (const std::size_t above = node + LowestBit(node); above <= m_counts.size()) {
                m_counts[above - 1] += m_counts[node - 1];
            }
        }
    }

    std::vector<SSlot> m_slots;
    /// A Fenwick tree of the items in the slots: node n, counted from 1, holds those in the LowestBit(n) slots up to n.
    std::vector<std::int32_t> m_counts;
    std::int32_t m_holes = 0;
};
