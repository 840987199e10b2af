/*
 * Declares the main-loop object, its open flag and the global instance pointer.
 */
#pragma once

namespace zev {

class Application {
public:
    Application();
    ~Application();
    void frame();
    bool isOpen() const { return open; }

private:
    bool open = true;
};

extern Application* application;

} // namespace zev
