#pragma once
// Compile-time helpers with which the table sources keep parallel tables as
// one row per item and still expose each table as its own array.
#include <QStringView>
#include <array>
#include <cstddef>

namespace vocabulary_detail {

// A table entry written with the number that records store for it.
struct NumberedText
{
    int index;
    QStringView text;
};

// True when every row's `index` equals its position: the numbers written in
// the source are the numbers stored on disk.
template <typename Row, std::size_t N>
consteval bool NumberedInOrder(const Row (&rows)[N])
{
    for (std::size_t i = 0; i < N; ++i) {
        if (rows[i].index != static_cast<int>(i))
            return false;
    }
    return true;
}

// One field of every row, in row order.
template <typename Row, std::size_t N, typename Field>
constexpr std::array<Field, N> Column(const Row (&rows)[N], Field Row::*field)
{
    std::array<Field, N> column{};
    for (std::size_t i = 0; i < N; ++i)
        column[i] = rows[i].*field;
    return column;
}

} // namespace vocabulary_detail
