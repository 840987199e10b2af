#pragma once

namespace zev {

// One row of a value-name table. A table ends with a row whose name is null;
// that row's value is the table's default.
struct EnumEntry {
    int value;
    const char* name;
};

// The value of the first row named `name`; the end row's value when none
// matches, and 0 when no name is given at all.
int enumFromName(const char* name, const EnumEntry* table);

// The name of the first row holding `value`, or null (the end row never matches).
const char* enumToName(int value, const EnumEntry* table);

// True when a row before the end row holds `value`.
bool enumHasValue(int value, const EnumEntry* table);

} // namespace zev
