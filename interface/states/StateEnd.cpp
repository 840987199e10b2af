/*
 * Stops the application as soon as this state is built; it has no other code.
 */
#include "interface/states/StateEnd.h"

#include "core/app/Application.h"

namespace zev {

StateEnd::StateEnd()
{
    application->stop();
}

} // namespace zev
