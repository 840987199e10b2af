// The datamodel's rules over the data tree: traits, defaults, class rules
// and links.
#include "core/app/Log.h"
#include "core/data/DataStore.h"
#include "core/data/SchemaAttributes.h"
#include "core/util/JsonMembers.h"
#include "core/util/JsonTree.h"

#include <cstdio>

namespace zev {

namespace {

// Copies each member of each named trait into node, replacing any key of the same name, so a later
// trait in the list wins. json_object_set shares the trait's values instead of copying them.
void applyTraitList(json_t* node, const json_t* list, const json_t* traits)
{
    if (!json_is_array(list)) {
        logger->write(LOG_ERR, "Traits object should be an array");
        return;
    }
    size_t index;
    const json_t* item;
    json_array_foreach(list, index, item)
    {
        const char* name = json_string_value(item);
        // Entries that are not strings, and names with no trait, are logged and skipped; the rest
        // of the list still applies.
        if (name == nullptr) {
            logger->write(LOG_ERR, "Traits list contains wrong object");
            continue;
        }
        const json_t* trait = json_object_get(traits, name);
        if (trait == nullptr) {
            logger->write(LOG_ERR, "Trait '%s' is not found", name);
            continue;
        }
        const char* key;
        json_t* value;
        json_object_foreach(const_cast<json_t*>(trait), key, value)
        {
            json_object_set(node, key, value);
        }
    }
}

// A present member is never replaced; an object member is completed.
void fillSimple(json_t* target, const char* key, const json_t* child)
{
    json_t* member = json_object_get(target, key);
    // When the model says object but the member present is not an object, fillDefaults returns it
    // unchanged.
    if (attrType(child) == ATTR_OBJECT) {
        if (member == nullptr) {
            member = json_object();
            json_object_set_new(target, key, member);
        }
        DataStore::fillDefaults(member, child);
        return;
    }
    if (member == nullptr) {
        // attrDefault's value is handed to set_new, which takes that reference; a null default
        // adds nothing.
        json_t* value = attrDefault(child);
        if (value != nullptr) {
            json_object_set_new(target, key, value);
        }
    }
}

bool namesObject(const json_t* objects, const char* name)
{
    return json_array_has_string(objects, name);
}

// For a rule with Objects ["A", "B"] and list {A, C}, this logs B as missing and adds it as an
// empty object. It then logs C and deletes it. When the list is missing, the missing names are
// only logged.
void checkEntry(json_t* entry, const json_t* rule)
{
    const char* listName = json_string_value(json_object_get(rule, "List"));
    const char* shownList = listName != nullptr ? listName : "";
    json_t* list = listName != nullptr ? json_object_get(entry, listName) : nullptr;
    const json_t* objects = json_object_get(rule, "Objects");

    size_t index;
    const json_t* item;
    json_array_foreach(objects, index, item)
    {
        const char* name = json_string_value(item);
        // A null list gives null here, so every named object counts as missing.
        if (name == nullptr || json_object_get(list, name) != nullptr) {
            continue;
        }
        logger->write(LOG_ERR, "Object missing '%s' in '%s'", name, shownList);
        if (json_is_object(list)) {
            json_object_set_new(list, name, json_object());
        }
    }
    if (!json_is_object(list)) {
        return;
    }
    const JsonMembers members(list);
    for (const JsonMembers::Member& member : members) {
        if (!namesObject(objects, member.key.c_str())) {
            logger->write(LOG_ERR, "Object should not have '%s' in '%s'", member.key.c_str(), shownList);
            json_object_del(list, member.key.c_str());
        }
    }
}

void resolveLink(const json_t* root, json_t* value, const json_t* modelNode)
{
    const char* text = json_string_value(value);
    if (text == nullptr) {
        return;
    }
    const char* collection = attrData(modelNode);
    char path[pathSize];
    // With collection "X" and text "y", the lookup path is "X.y"; a null collection can never be
    // found.
    std::snprintf(path, sizeof(path), "%s.%s", collection != nullptr ? collection : "", text);
    if (collection != nullptr && json_object_get_branch(root, path) != nullptr) {
        return;
    }
    logger->write(LOG_WARN, "Linked object '%s' is not found", path);
    json_t* fallback = attrDefault(modelNode);
    if (json_is_string(fallback)) {
        // The string is changed in place, so the tree now holds the default name. A default that
        // is not a string leaves the unknown name in place.
        json_string_set(value, json_string_value(fallback));
    }
    json_decref(fallback);
}

void resolveValue(const json_t* root, json_t* value, const json_t* modelNode)
{
    // Objects are walked again for their own links; values of any type other than object or link
    // are ignored.
    switch (attrType(modelNode)) {
    case ATTR_OBJECT:
        DataStore::resolveLinks(root, value, modelNode);
        break;
    case ATTR_LINK:
        resolveLink(root, value, modelNode);
        break;
    default:
        break;
    }
}

} // namespace

void DataStore::applyTraits(json_t* modelNode, const json_t* traits)
{
    if (!json_is_object(modelNode)) {
        return;
    }
    // A trait may replace "@attr" and with it the list being walked.
    json_t* list = json_incref(attrTraits(modelNode));
    if (list != nullptr) {
        applyTraitList(modelNode, list, traits);
        json_decref(list);
    }
    // Members copied from traits are walked too, so the traits named inside them also apply.
    const JsonMembers members(modelNode);
    for (const JsonMembers::Member& member : members) {
        if (member.key != "@attr" && json_is_object(member.value)) {
            applyTraits(member.value, traits);
        }
    }
}

json_t* DataStore::fillDefaults(json_t* target, const json_t* modelNode)
{
    // With no target, a new object is made and returned, and the caller owns it.
    if (target == nullptr) {
        target = json_object();
    }
    // A non-object target or model node is returned as it stands.
    if (!json_is_object(target) || !json_is_object(modelNode)) {
        return target;
    }
    const char* key;
    json_t* child;
    json_object_foreach(const_cast<json_t*>(modelNode), key, child)
    {
        if (std::string(key) == "@attr") {
            continue;
        }
        json_t* member = json_object_get(target, key);
        switch (attrContainer(child)) {
        case CONTAINER_MULTI:
            // A missing keyed collection becomes an empty object; each existing entry is completed
            // as a single member.
            if (member == nullptr) {
                json_object_set_new(target, key, json_object());
            } else {
                const char* entryKey;
                json_t* entry;
                json_object_foreach(member, entryKey, entry)
                {
                    fillSimple(member, entryKey, child);
                }
            }
            break;
        case CONTAINER_ARRAY:
            if (member == nullptr) {
                json_object_set_new(target, key, json_array());
            } else if (attrType(child) == ATTR_OBJECT) {
                size_t index;
                json_t* item;
                json_array_foreach(member, index, item)
                {
                    fillDefaults(item, child);
                }
            }
            break;
        default:
            fillSimple(target, key, child);
            break;
        }
    }
    return target;
}

void DataStore::checkClasses(json_t* data, const json_t* classes)
{
    const char* name;
    const json_t* rule;
    json_object_foreach(const_cast<json_t*>(classes), name, rule)
    {
        // Each rule's "Path" names a collection of the data. A missing path or collection gives no
        // entries to check.
        json_t* collection = json_object_get_branch(data, json_string_value(json_object_get(rule, "Path")));
        const char* entryName;
        json_t* entry;
        json_object_foreach(collection, entryName, entry)
        {
            checkEntry(entry, rule);
        }
    }
}

void DataStore::checkConditionalClass(json_t* entry, const json_t* rule)
{
    const char* param = json_string_value(json_object_get(rule, "Param"));
    const json_t* value = param != nullptr ? json_object_get(entry, param) : nullptr;
    // json_equal compares deeply, so the rule applies only when the entry's Param value matches
    // Value exactly.
    if (value == nullptr || !json_equal(value, json_object_get(rule, "Value"))) {
        return;
    }
    size_t index;
    const json_t* check;
    json_array_foreach(json_object_get(rule, "Check"), index, check)
    {
        checkEntry(entry, check);
    }
}

void DataStore::resolveLinks(const json_t* root, json_t* dataNode, const json_t* modelNode)
{
    const char* key;
    json_t* member;
    json_object_foreach(dataNode, key, member)
    {
        // Data members that the model does not describe are skipped, so their texts are never
        // treated as links.
        const json_t* child = json_object_get(modelNode, key);
        if (child == nullptr) {
            continue;
        }
        // root stays the whole tree throughout, so a link in a deep node is looked up from the
        // top.
        switch (attrContainer(child)) {
        case CONTAINER_SIMPLE:
            resolveValue(root, member, child);
            break;
        case CONTAINER_ARRAY: {
            size_t index;
            json_t* item;
            json_array_foreach(member, index, item)
            {
                resolveValue(root, item, child);
            }
            break;
        }
        case CONTAINER_MULTI: {
            const char* entryKey;
            json_t* entry;
            json_object_foreach(member, entryKey, entry)
            {
                resolveValue(root, entry, child);
            }
            break;
        }
        default:
            break;
        }
    }
}

} // namespace zev
