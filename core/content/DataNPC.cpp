/*
 * Builds a talking character from its model, wandering flag, speed and speech object.
 */
#include "core/content/DataNPC.h"

#include "core/content/ContentReaders.h"
#include "core/content/Database.h"
#include "core/util/JsonTree.h"

namespace zev {

DataNPC::DataNPC(const json_t* value)
{
    model = database->getModel(readText(value, "Model"));
    wander = readFlag(value, "Wander");
    // A missing Speed reads 0.
    speed = readNumber(value, "Speed");
    speech = json_object_get_branch(value, "Speech");
}

} // namespace zev
