#include "core/Application.h"

#include "core/Log.h"

namespace zev {

Application* application = nullptr;

Application::Application()
{
    logger = new Log(LOG_INFO);
}

Application::~Application()
{
    delete logger;
}

void Application::frame()
{
    open = false;
}

} // namespace zev
