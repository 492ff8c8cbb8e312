#pragma once
// A growable array whose element access is bounds-checked: reading or
// writing an element outside 0 .. size() - 1 is a programming error and
// throws std::invalid_argument. The columns of the movie store, its side
// lists and the view rows are all of this kind.
#include <QString>
#include <QtGlobal>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <vector>

template <typename T>
class CheckedArray
{
public:
    using value_type = T;

    CheckedArray() = default;
    CheckedArray(std::initializer_list<T> items) : m_items(items) {}

    int size() const { return static_cast<int>(m_items.size()); }
    bool isEmpty() const { return m_items.empty(); }

    const T& operator[](int i) const { return m_items[Checked(i)]; }
    T& operator[](int i) { return m_items[Checked(i)]; }
    const T& at(int i) const { return m_items[Checked(i)]; }
    const T& last() const { return m_items[Checked(size() - 1)]; }

    // The element read as a signed 32-bit number (-1 is stored as 0xFFFFFFFF).
    qint32 Signed(int i) const
        requires std::is_same_v<T, quint32>
    {
        return static_cast<qint32>(m_items[Checked(i)]);
    }

    // Writes element i; an index at or beyond the end grows the array, the
    // elements between taking the default value (set-at with growth).
    void SetAtGrow(int i, T value)
    {
        if (i < 0)
            throw std::invalid_argument("CheckedArray::SetAtGrow: negative index");
        if (i >= size())
            m_items.resize(static_cast<std::size_t>(i) + 1);
        m_items[static_cast<std::size_t>(i)] = std::move(value);
    }

    void append(T value) { m_items.push_back(std::move(value)); }

    // Inserts before position i (0 .. size()).
    void insert(int i, T value)
    {
        if (i < 0 || i > size())
            throw std::invalid_argument("CheckedArray::insert: index " + std::to_string(i)
                                        + " outside 0.." + std::to_string(size()));
        m_items.insert(m_items.begin() + i, std::move(value));
    }

    void removeAt(int i) { m_items.erase(m_items.begin() + static_cast<std::ptrdiff_t>(Checked(i))); }
    void clear() { m_items.clear(); }
    void reserve(int count) { m_items.reserve(static_cast<std::size_t>(count)); }
    void resize(int count) { m_items.resize(static_cast<std::size_t>(count)); }

    // The first index whose element equals the value, else -1.
    int indexOf(const T& value) const
    {
        for (std::size_t i = 0; i < m_items.size(); ++i)
            if (m_items[i] == value)
                return static_cast<int>(i);
        return -1;
    }
    bool contains(const T& value) const { return indexOf(value) >= 0; }

    auto begin() const { return m_items.begin(); }
    auto end() const { return m_items.end(); }
    auto begin() { return m_items.begin(); }
    auto end() { return m_items.end(); }

    const std::vector<T>& items() const { return m_items; }
    std::vector<T>& items() { return m_items; }

    bool operator==(const CheckedArray& other) const = default;

private:
    std::size_t Checked(int i) const
    {
        if (i < 0 || i >= size())
            throw std::invalid_argument("CheckedArray: index " + std::to_string(i) + " outside 0.."
                                        + std::to_string(size() - 1));
        return static_cast<std::size_t>(i);
    }

    std::vector<T> m_items;
};

using TextArray = CheckedArray<QString>;
using NumberArray = CheckedArray<quint32>;
using RowArray = CheckedArray<qint32>;
