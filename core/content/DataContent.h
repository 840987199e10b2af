#pragma once

#include "core/util/TextSizes.h"

namespace zev {

// Base of every content record: built once by the database, read-only after.
class DataContent {
public:
    DataContent();
    virtual ~DataContent();

    DataContent(const DataContent&) = delete;
    DataContent& operator=(const DataContent&) = delete;

    // Runs once on every record of a kind after the whole kind is built.
    virtual void postLoad();

    void setName(const char* key);

    char name[nameSize];
};

} // namespace zev
