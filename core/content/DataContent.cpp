/*
 * Base record plumbing: an empty name, a no-op postLoad hook and name copying.
 */
#include "core/content/DataContent.h"

#include "core/util/StringHelpers.h"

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
    copyText(name, sizeof(name), key);
}

} // namespace zev
