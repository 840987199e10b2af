/*
 * Base for loaded content that holds a name key, cut to fit and empty for null; postLoad does
 * nothing here.
 */
#include "core/DataContent.h"

#include <cstdio>

namespace zev {

DataContent::DataContent()
    : name{}
{
}

DataContent::~DataContent() = default;

void DataContent::postLoad()
{
}

void DataContent::setName(const char* key)
{
    std::snprintf(name, sizeof(name), "%s", key != nullptr ? key : "");
}

} // namespace zev
