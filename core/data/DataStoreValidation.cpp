// Checks of the loaded game data against the datamodel: what the model does
// not describe, or what has the wrong type or limits, is deleted.
#include "core/app/Log.h"
#include "core/data/DataStore.h"
#include "core/data/SchemaAttributes.h"
#include "core/util/JsonMembers.h"
#include "core/util/JsonTree.h"
#include "core/util/StringHelpers.h"
#include "core/util/TextSizes.h"
#include "core/util/Utility.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace zev {

namespace {

// Accepts only a string shorter than the node's limit in code points, as counted by utf8Length,
// and, when the node sets "name", a text made of valid name symbols unless it is empty.
bool validateString(const json_t* value, const json_t* node, const char* key)
{
    if (!json_is_string(value)) {
        logger->write(LOG_WARN, "Value '%s' must be a string", key);
        return false;
    }
    const std::string text(json_string_value(value), json_string_length(value));
    // The limit is clamped to at least zero, so a negative "maxlen" rejects every string; with a
    // maxlen of 10, a 9-character text passes and a 10-character one fails.
    if (utf8Length(text) >= static_cast<size_t>(std::max(attrMaxLength(node), 0))) {
        logger->write(LOG_WARN, "Value '%s' is too long", key);
        return false;
    }
    // An empty text skips the name check, so a name-flagged field may be left blank.
    if (attrName(node) && !text.empty() && !isValidName(text.c_str())) {
        logger->write(LOG_ERR, "Value '%s' has wrong symbols: '%s'", key, text.c_str());
        return false;
    }
    return true;
}

// Accepts a JSON integer within the node's "min" and "max", both ends included; a bound absent
// from "@attr" is logged and reads as 0 through json_integer_value.
bool validateInteger(const json_t* value, const json_t* node, const char* key)
{
    if (!json_is_integer(value)) {
        logger->write(LOG_WARN, "Value '%s' must be an integer", key);
        return false;
    }
    const json_int_t number = json_integer_value(value);
    const int32_t minimum = attrMinInteger(node);
    // The 64-bit value is compared with the 32-bit bounds after promotion, so a value outside the
    // int32 range is rejected rather than wrapped.
    if (number < minimum) {
        logger->write(LOG_WARN, "Value '%s' is less than minimum (%lld < %d)", key, number, minimum);
        return false;
    }
    const int32_t maximum = attrMaxInteger(node);
    if (number > maximum) {
        logger->write(LOG_WARN, "Value '%s' is more than maximum (%lld > %d)", key, number, maximum);
        return false;
    }
    return true;
}

// json_is_number accepts integers as well as reals; the bounds come back as float and are compared
// inclusively.
bool validateReal(const json_t* value, const json_t* node, const char* key)
{
    if (!json_is_number(value)) {
        logger->write(LOG_WARN, "Value '%s' must be a real number", key);
        return false;
    }
    const double number = json_number_value(value);
    const double minimum = attrMinReal(node);
    if (number < minimum) {
        logger->write(LOG_WARN, "Value '%s' is less than minimum (%f < %f)", key, number, minimum);
        return false;
    }
    const double maximum = attrMaxReal(node);
    if (number > maximum) {
        logger->write(LOG_WARN, "Value '%s' is more than maximum (%f > %f)", key, number, maximum);
        return false;
    }
    return true;
}

// Only JSON true or false passes.
bool validateBoolean(const json_t* value, const char* key)
{
    if (!json_is_boolean(value)) {
        logger->write(LOG_WARN, "Value '%s' must be boolean", key);
        return false;
    }
    return true;
}

// Looked for below the loaded directory first, then below data/base; the
// value is rewritten to the path where the file was found.
bool validateFilename(json_t* value, const char* key, const char* directory)
{
    // A value that is not a string is refused before any path is built.
    if (!json_is_string(value)) {
        logger->write(LOG_WARN, "Value '%s' must be a filename", key);
        return false;
    }
    const char* text = json_string_value(value);
    char path[pathSize];
    // With directory "data/mod" and text "img/a.png", the first try is "data/mod/img/a.png". A
    // null directory makes both tries the same base path, and snprintf cuts any path longer than
    // pathSize.
    std::snprintf(path, sizeof(path), "%s/%s", directory != nullptr ? directory : baseDirectory, text);
    if (!fileExists(path)) {
        logger->write(LOG_WARN, "File '%s' is not found: using %s dir instead", path, baseDirectory);
        std::snprintf(path, sizeof(path), "%s/%s", baseDirectory, text);
    }
    if (!fileExists(path)) {
        logger->write(LOG_WARN, "File '%s' is also not found", path);
        return false;
    }
    // After this rewrite the stored text carries its directory prefix, which is why a filename
    // must be checked only once.
    json_string_set(value, path);
    return true;
}

// The format itself is left to isColorString; this function only adds the string type check.
bool validateColor(const json_t* value, const char* key)
{
    if (!json_is_string(value)) {
        logger->write(LOG_WARN, "Value '%s' must be a color", key);
        return false;
    }
    if (!isColorString(json_string_value(value))) {
        logger->write(LOG_WARN, "Value '%s' has wrong format (%s)", key, json_string_value(value));
        return false;
    }
    return true;
}

// Unlike validateString, the length here is counted in bytes and the limit is always nameSize,
// whatever "maxlen" says.
bool validateLink(const json_t* value, const char* key)
{
    if (!json_is_string(value)) {
        logger->write(LOG_WARN, "Value '%s' must be a link", key);
        return false;
    }
    const char* text = json_string_value(value);
    if (std::strlen(text) >= static_cast<size_t>(nameSize)) {
        logger->write(LOG_WARN, "Value '%s' is too long", key);
        return false;
    }
    if (!isValidName(text)) {
        logger->write(LOG_ERR, "Value '%s' has wrong symbols: '%s'", key, text);
        return false;
    }
    return true;
}

// The text is checked as a link first, so an enum value obeys the same length and symbol rules,
// and only then is it looked up in the node's "enum" array.
bool validateEnum(const json_t* value, const json_t* node, const char* key)
{
    if (!validateLink(value, key)) {
        return false;
    }
    const char* text = json_string_value(value);
    if (!json_array_has_string(attrEnum(node), text)) {
        logger->write(LOG_ERR, "Value '%s' is not in the enum list: %s", key, text);
        return false;
    }
    return true;
}

// Each item is checked once: a filename item that passed has already been
// rewritten and would not be found again.
void validateArray(json_t* array, const json_t* node, const char* key, const char* directory)
{
    size_t index = 0;
    // The size is reread on each pass because a removal shortens the array. With [1, "x", 2] on an
    // integer node, "x" at index 1 is removed and 2 moves to index 1, which is then checked
    // without advancing.
    while (index < json_array_size(array)) {
        if (DataStore::validateValue(json_array_get(array, index), node, key, directory)) {
            ++index;
            continue;
        }
        logger->write(LOG_WARN, "Item [%zu] of array '%s' has wrong type", index, key);
        json_array_remove(array, index);
    }
}

// The member names of a multi container are free-form, so each name must pass the same length and
// symbol rules as a link. Each value is checked against this same model node, and a member failing
// either check is deleted.
void validateMulti(json_t* object, const json_t* node, const char* directory)
{
    const JsonMembers members(object);
    for (const JsonMembers::Member& member : members) {
        const char* name = member.key.c_str();
        if (member.key.size() >= static_cast<size_t>(nameSize)) {
            logger->write(LOG_ERR, "Name is too long: '%s'", name);
            json_object_del(object, name);
        } else if (!isValidName(name)) {
            logger->write(LOG_ERR, "Name has wrong symbols: '%s'", name);
            json_object_del(object, name);
        } else if (!DataStore::validateValue(member.value, node, name, directory)) {
            json_object_del(object, name);
        }
    }
}

} // namespace

// Each member of a data object must be named by a child of the model node; an unknown name or a
// failed check deletes the member. A value that is not an object is left untouched.
void DataStore::validateObject(json_t* object, const json_t* modelNode, const char* directory)
{
    if (!json_is_object(object)) {
        return;
    }
    const JsonMembers members(object);
    for (const JsonMembers::Member& member : members) {
        const char* name = member.key.c_str();
        // The model child found by this name decides both the container and the type of the
        // member's value.
        const json_t* child = json_object_get(modelNode, name);
        if (child == nullptr) {
            logger->write(LOG_WARN, "Object '%s' is not found in the datamodel", name);
            json_object_del(object, name);
        } else if (!validateContainer(member.value, child, name, directory)) {
            json_object_del(object, name);
        }
    }
}

// Picks how the value is laid out before its type is checked. A simple value is checked directly,
// while an array or multi container returns true after its bad items are pruned, even if none
// remain.
bool DataStore::validateContainer(json_t* value, const json_t* modelNode, const char* key, const char* directory)
{
    switch (attrContainer(modelNode)) {
    case CONTAINER_SIMPLE:
        return validateValue(value, modelNode, key, directory);
    case CONTAINER_ARRAY:
        if (!json_is_array(value)) {
            logger->write(LOG_WARN, "Value '%s' must be an array", key);
            return false;
        }
        validateArray(value, modelNode, key, directory);
        return true;
    case CONTAINER_MULTI:
        if (!json_is_object(value)) {
            logger->write(LOG_ERR, "Value '%s' should be object", key);
            return false;
        }
        validateMulti(value, modelNode, directory);
        return true;
    // An unknown container kind returns false, which makes the caller delete the value.
    default:
        return false;
    }
}

// Dispatches on the node's "type". An object recurses through validateObject and
// validateContainer, so the nesting depth follows the datamodel. An unknown type returns false,
// which deletes the value.
bool DataStore::validateValue(json_t* value, const json_t* modelNode, const char* key, const char* directory)
{
    switch (attrType(modelNode)) {
    case ATTR_OBJECT:
        if (!json_is_object(value)) {
            logger->write(LOG_ERR, "Value '%s' should be object", key);
            return false;
        }
        validateObject(value, modelNode, directory);
        return true;
    case ATTR_STRING:
        return validateString(value, modelNode, key);
    case ATTR_INTEGER:
        return validateInteger(value, modelNode, key);
    case ATTR_REAL:
        return validateReal(value, modelNode, key);
    case ATTR_BOOLEAN:
        return validateBoolean(value, key);
    case ATTR_FILENAME:
        return validateFilename(value, key, directory);
    case ATTR_COLOR:
        return validateColor(value, key);
    case ATTR_LINK:
        return validateLink(value, key);
    case ATTR_ENUM:
        return validateEnum(value, modelNode, key);
    default:
        return false;
    }
}

} // namespace zev
