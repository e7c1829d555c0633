/*
 * Holds a section-and-row position as a small value type that compares section first and then row,
 * and hashes both parts into one 64-bit key. It can therefore order lists, key QHash tables and,
 * through the metatype declaration, travel inside a QVariant.
 */
#pragma once

#include <QHash>
#include <QMetaType>

namespace platform {

// A position in a sectioned list: section and row (or item in a grid).
struct IndexPath
{
    int section = 0;
    int row = 0;

    constexpr IndexPath() = default;
    // Row comes before section in the arguments, the reverse of the member order; forRow and
    // forItem take the same order.
    constexpr IndexPath(int row, int section)
        : section(section)
        , row(row)
    {
    }
    static constexpr IndexPath forRow(int row, int section) { return IndexPath(row, section); }
    static constexpr IndexPath forItem(int item, int section) { return IndexPath(item, section); }

    constexpr int item() const { return row; }
    // The default (0, 0) is valid; only a negative part makes a path invalid.
    constexpr bool isValid() const { return section >= 0 && row >= 0; }

    friend constexpr bool operator==(const IndexPath &a, const IndexPath &b)
    {
        return a.section == b.section && a.row == b.row;
    }
    friend constexpr bool operator!=(const IndexPath &a, const IndexPath &b) { return !(a == b); }
    friend constexpr bool operator<(const IndexPath &a, const IndexPath &b)
    {
        return a.section != b.section ? a.section < b.section : a.row < b.row;
    }
};

inline size_t qHash(const IndexPath &path, size_t seed = 0) noexcept
{
    // Section fills the high 32 bits and row the low 32, so (row 1, section 0) and (row 0, section
    // 1) hash from different keys.
    return ::qHash((quint64(quint32(path.section)) << 32) | quint32(path.row), seed);
}

} // namespace platform

Q_DECLARE_METATYPE(platform::IndexPath)
