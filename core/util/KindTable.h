#pragma once

#include <climits>

namespace zev {

// The kind of a table's last row: it answers for every kind no other row holds.
constexpr int otherKinds = INT_MIN;

// One row of a table that builds the members of a family (map objects,
// controllers, bodies, bosses, arcade games, states) by their kind. A table
// ends with a row of kind `otherKinds` whose constructor builds the family's
// default; a null constructor there means "nothing". Adding a kind adds its
// class and one row.
template <typename Base, typename... Args>
struct KindRow {
    int kind;
    Base* (*create)(Args...);
};

// The row for `kind`, or the table's last row.
template <typename Base, typename... Args>
const KindRow<Base, Args...>& findKindRow(const KindRow<Base, Args...>* table, int kind)
{
    const KindRow<Base, Args...>* row = table;
    while (row->kind != otherKinds && row->kind != kind) {
        ++row;
    }
    return *row;
}

// Builds the member of `kind`; null when its row has no constructor.
template <typename Base, typename... Args>
Base* createByKind(const KindRow<Base, Args...>* table, int kind, Args... args)
{
    const KindRow<Base, Args...>& row = findKindRow(table, kind);
    return row.create != nullptr ? row.create(args...) : nullptr;
}

// A constructor for a table row: `createKind<Derived, Base>` builds a Derived.
template <typename Derived, typename Base, typename... Args>
Base* createKind(Args... args)
{
    return new Derived(args...);
}

} // namespace zev
