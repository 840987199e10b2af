#pragma once

#include "core/util/EnumEntry.h"
#include "core/util/TextSizes.h"

#include <jansson.h>

#include <cstdint>

namespace zev {

// Readers of a model node's "@attr"; each logs what it misses and gives
// the value an absent attribute stands for.

enum AttrTypeValue {
    ATTR_UNKNOWN = 0,
    ATTR_OBJECT = 1,
    ATTR_STRING = 2,
    ATTR_INTEGER = 3,
    ATTR_REAL = 4,
    ATTR_BOOLEAN = 5,
    ATTR_FILENAME = 6,
    ATTR_COLOR = 7,
    ATTR_LINK = 8,
    ATTR_ENUM = 9,
};

enum AttrContainerValue {
    CONTAINER_UNKNOWN = 0,
    CONTAINER_SIMPLE = 1,
    CONTAINER_ARRAY = 2,
    CONTAINER_MULTI = 3,
};

extern const EnumEntry AttrType[];
extern const EnumEntry AttrContainer[];

// A string must be shorter than "maxlen"; without it, it must fit a name.
constexpr int defaultMaxLength = nameSize;
constexpr const char* baseDirectory = "data/base";

int attrType(const json_t* node);
int attrContainer(const json_t* node);
json_t* attrDefault(const json_t* node);
int attrMaxLength(const json_t* node);
int32_t attrMinInteger(const json_t* node);
int32_t attrMaxInteger(const json_t* node);
float attrMinReal(const json_t* node);
float attrMaxReal(const json_t* node);
const char* attrData(const json_t* node);
json_t* attrEnum(const json_t* node);
json_t* attrTraits(const json_t* node);
// "name": true on a string node: a text that is not empty must be a name
// (letters and digits), like the entries of a multi container. Flags take it,
// since the save game keeps them as such entries.
bool attrName(const json_t* node);

} // namespace zev
