/*
 * Reads a datamodel node's "@attr" object, mapping its "type" and "container" names through the
 * value-name tables below and supplying a default when an attribute is absent. Every reader goes
 * through attributes(), so a node lacking "@attr" is logged each time one of its attributes is
 * read. Each table ends with a null name on the value 0, the same value tableValue reports as
 * unknown.
 */
#include "core/data/SchemaAttributes.h"

#include "core/app/Log.h"

#include <cstdio>

namespace zev {

const EnumEntry AttrType[] = {
    {ATTR_OBJECT,   "object"  },
    {ATTR_STRING,   "string"  },
    {ATTR_INTEGER,  "integer" },
    {ATTR_REAL,     "real"    },
    {ATTR_BOOLEAN,  "boolean" },
    {ATTR_FILENAME, "filename"},
    {ATTR_COLOR,    "color"   },
    {ATTR_LINK,     "link"    },
    {ATTR_ENUM,     "enum"    },
    {ATTR_UNKNOWN,  nullptr   },
};

const EnumEntry AttrContainer[] = {
    {CONTAINER_SIMPLE,  "simple"},
    {CONTAINER_ARRAY,   "array" },
    {CONTAINER_MULTI,   "multi" },
    {CONTAINER_UNKNOWN, nullptr },
};

namespace {

// Every reading starts here, so a node without "@attr" is reported each time.
const json_t* attributes(const json_t* node)
{
    const json_t* attr = json_object_get(node, "@attr");
    if (!json_is_object(attr)) {
        logger->write(LOG_ERR, "Cannot find @attr object");
        return nullptr;
    }
    return attr;
}

// Returns a borrowed reference into the model, or null when either "@attr" or the attribute is
// missing; only the missing "@attr" is logged.
const json_t* attribute(const json_t* node, const char* name)
{
    const json_t* attr = attributes(node);
    return attr != nullptr ? json_object_get(attr, name) : nullptr;
}

// A bound is reported missing only when "@attr" itself is there.
const json_t* bound(const json_t* node, const char* name, const char* missingMessage)
{
    const json_t* attr = attributes(node);
    if (attr == nullptr) {
        return nullptr;
    }
    const json_t* value = json_object_get(attr, name);
    if (value == nullptr) {
        logger->write(LOG_ERR, "%s", missingMessage);
    }
    return value;
}

// A name of a value-name table; a name it lacks gives 0, reported by what it names.
int tableValue(const json_t* value, const EnumEntry* table, const char* what)
{
    // A non-string attribute is looked up as an empty name rather than read as a string.
    const char* name = json_is_string(value) ? json_string_value(value) : "";
    const int result = enumFromName(name, table);
    if (result == 0) {
        logger->write(LOG_ERR, "Unknown %s: '%s'", what, name);
    }
    return result;
}

} // namespace

int attrType(const json_t* node)
{
    // When "@attr" is missing, attributes() yields null and json_object_get on null also yields
    // null, so both the missing object and the missing "type" are logged.
    const json_t* type = json_object_get(attributes(node), "type");
    if (type == nullptr) {
        logger->write(LOG_ERR, "Cannot find 'type' in @attr object");
        return ATTR_UNKNOWN;
    }
    return tableValue(type, AttrType, "type");
}

int attrContainer(const json_t* node)
{
    const json_t* container = attribute(node, "container");
    // A node without "container" counts as a simple value; a container that is present must be
    // named in AttrContainer.
    return container != nullptr ? tableValue(container, AttrContainer, "container") : CONTAINER_SIMPLE;
}

// Returns a new reference that the caller owns: either a deep copy of the default, or, for a
// filename, a new string prefixed with the base directory, so "img/x.png" becomes
// "data/base/img/x.png". A filename default that is not a string gives null.
json_t* attrDefault(const json_t* node)
{
    const json_t* value = attribute(node, "default");
    if (attrType(node) == ATTR_FILENAME) {
        if (!json_is_string(value)) {
            return nullptr;
        }
        char path[pathSize];
        std::snprintf(path, sizeof(path), "%s/%s", baseDirectory, json_string_value(value));
        return json_string(path);
    }
    return value != nullptr ? json_deep_copy(value) : nullptr;
}

int attrMaxLength(const json_t* node)
{
    const json_t* value = attribute(node, "maxlen");
    // A missing or non-integer "maxlen" falls back to defaultMaxLength.
    return json_is_integer(value) ? static_cast<int>(json_integer_value(value)) : defaultMaxLength;
}

int32_t attrMinInteger(const json_t* node)
{
    // json_integer_value gives 0 for a missing bound, after bound() has logged it.
    return static_cast<int32_t>(json_integer_value(bound(node, "min", "Cannot find 'min' value in @attr")));
}

int32_t attrMaxInteger(const json_t* node)
{
    return static_cast<int32_t>(json_integer_value(bound(node, "max", "Cannot find 'max' value in @attr")));
}

float attrMinReal(const json_t* node)
{
    return static_cast<float>(json_number_value(bound(node, "min", "Cannot find 'min' value in @attr")));
}

float attrMaxReal(const json_t* node)
{
    return static_cast<float>(json_number_value(bound(node, "max", "Cannot find 'max' value in @attr")));
}

const char* attrData(const json_t* node)
{
    return json_string_value(attribute(node, "data"));
}

json_t* attrEnum(const json_t* node)
{
    // The array stays owned by the model, and an "enum" that is not an array gives null.
    json_t* values = const_cast<json_t*>(attribute(node, "enum"));
    return json_is_array(values) ? values : nullptr;
}

json_t* attrTraits(const json_t* node)
{
    return const_cast<json_t*>(attribute(node, "traits"));
}

bool attrName(const json_t* node)
{
    // Only a JSON true sets the flag; any other value, or none, leaves it false.
    return json_is_true(attribute(node, "name"));
}

} // namespace zev
