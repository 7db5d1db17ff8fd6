#pragma once

#include <vector>

// Bounds-checked access to the entries of a chart's list, kept by value in display order.
// Each answers 1, or 0 for an index outside the list and then changes nothing.
namespace chart_items {

template <typename T> bool IsBad(const std::vector<T> &list, int index)
{
    return index < 0 || index >= int(list.size());
}

template <typename T, typename V> int Get(const std::vector<T> &list, int index, V &out)
{
    if (IsBad(list, index))
        return 0;
    out = list[std::size_t(index)];
    return 1;
}

template <typename T, typename V> int Set(std::vector<T> &list, int index, const V &value)
{
    if (IsBad(list, index))
        return 0;
    list[std::size_t(index)] = value;
    return 1;
}

// One field of entry index.
template <typename T, typename M, typename V> int Get(const std::vector<T> &list, int index, M T::*field, V &out)
{
    if (IsBad(list, index))
        return 0;
    out = list[std::size_t(index)].*field;
    return 1;
}

template <typename T, typename M, typename V> int Set(std::vector<T> &list, int index, M T::*field, const V &value)
{
    if (IsBad(list, index))
        return 0;
    list[std::size_t(index)].*field = value;
    return 1;
}

} // namespace chart_items
