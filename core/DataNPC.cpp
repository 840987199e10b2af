/*
 * Reads an NPC entry and resolves its Model name through the database, which must already exist;
 * Speech stays a JSON branch.
 */
#include "core/DataNPC.h"

#include "core/ContentReaders.h"
#include "core/Database.h"
#include "core/JsonTree.h"

namespace zev {

DataNPC::DataNPC(const json_t* value)
{
    model = database->getModel(readText(value, "Model"));
    wander = readFlag(value, "Wander");
    speed = readNumber(value, "Speed");
    speech = json_object_get_branch(value, "Speech");
}

} // namespace zev
