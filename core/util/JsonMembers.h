#pragma once

#include <jansson.h>

#include <string>
#include <vector>

namespace zev {

// The members of an object, each with a reference held, so the object itself
// may be changed (members replaced or deleted) while they are walked.
class JsonMembers {
public:
    explicit JsonMembers(const json_t* object)
    {
        const char* key;
        json_t* value;
        members.reserve(json_object_size(object));
        json_object_foreach(const_cast<json_t*>(object), key, value)
        {
            members.push_back({key, json_incref(value)});
        }
    }

    ~JsonMembers()
    {
        while (!members.empty()) {
            json_decref(members.back().value);
            members.pop_back();
        }
    }

    JsonMembers(const JsonMembers&) = delete;
    JsonMembers& operator=(const JsonMembers&) = delete;

    struct Member {
        std::string key;
        json_t* value;
    };

    std::vector<Member>::const_iterator begin() const { return members.begin(); }
    std::vector<Member>::const_iterator end() const { return members.end(); }

private:
    std::vector<Member> members;
};

} // namespace zev
