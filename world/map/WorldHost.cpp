/*
 * Gives every entry point an empty body and saveMovedOn false, so a host overriding none of them
 * leaves the process untouched.
 */
#include "world/map/WorldHost.h"

namespace zev {

WorldHost::WorldHost()
    : map(nullptr)
    , player(nullptr)
{
}

WorldHost::~WorldHost() = default;

void WorldHost::teleport(const sf::FloatRect&)
{
}

void WorldHost::completeMap()
{
}

void WorldHost::openPauseMenu()
{
}

void WorldHost::openArcade()
{
}

void WorldHost::openLevelSelect(int)
{
}

void WorldHost::showMessage(const char*)
{
}

void WorldHost::fadeIn()
{
}

bool WorldHost::saveMovedOn() const
{
    return false;
}

} // namespace zev
