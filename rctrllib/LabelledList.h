#pragma once

#include <QString>

#include <memory>
#include <vector>

// An owned, ordered list of records whose labels are unique (compared exactly), holding at
// most the 256 entries that a one-byte [Sort] column can order. Every operation that returns
// an int gives 1 on success and 0 when it refused and changed nothing.
template <typename T> class CLabelledList
{
public:
    static constexpr int kMaxItems = 256;

    int Count() const { return int(m_items.size()); }
    bool IsBad(int index) const { return index < 0 || index >= Count(); }
    T &At(int index) { return *m_items[std::size_t(index)]; }
    const T &At(int index) const { return *m_items[std::size_t(index)]; }

    int IndexOf(const QString &label) const
    {
        for (int i = 0; i < Count(); ++i)
            if (At(i).m_strLabel.compare(label, Qt::CaseSensitive) == 0)
                return i;
        return -1;
    }

    // At index when it is a position of the list, else at the end.
    int Add(T item, int index)
    {
        if (IndexOf(item.m_strLabel) >= 0 || Count() >= kMaxItems)
            return 0;
        auto owned = std::make_unique<T>(std::move(item));
        if (IsBad(index))
            m_items.push_back(std::move(owned));
        else
            m_items.insert(m_items.begin() + index, std::move(owned));
        return 1;
    }

    int SetLabel(int index, const QString &label)
    {
        if (IsBad(index))
            return 0;
        const int other = IndexOf(label);
        if (other >= 0 && other != index)
            return 0;
        At(index).m_strLabel = label;
        return 1;
    }

    // "to" counts positions before the removal; outside them the record goes last.
    int Move(int from, int to)
    {
        if (IsBad(from))
            return 0;
        const bool last = IsBad(to);
        std::unique_ptr<T> item = std::move(m_items[std::size_t(from)]);
        m_items.erase(m_items.begin() + from);
        if (last || to >= Count())
            m_items.push_back(std::move(item));
        else
            m_items.insert(m_items.begin() + to, std::move(item));
        return 1;
    }

    int Remove(int index)
    {
        if (IsBad(index))
            return 0;
        m_items.erase(m_items.begin() + index);
        return 1;
    }

    void Clear() { m_items.clear(); }

    // One field of record index into out; 0 for a bad index, out untouched.
    template <typename M, typename V> int Get(int index, M T::*field, V &out) const
    {
        if (IsBad(index))
            return 0;
        out = At(index).*field;
        return 1;
    }

    template <typename M, typename V> int Set(int index, M T::*field, const V &value)
    {
        if (IsBad(index))
            return 0;
        At(index).*field = value;
        return 1;
    }

private:
    std::vector<std::unique_ptr<T>> m_items;
};
