#pragma once

namespace zev {

// The achievement banner as the core sees it: the application runs it as a
// service and the records queue what they unlock. The interface's popup
// implements it; this base does nothing, so a run without an interface (a
// tool, a core test) still has a service to call.
class PopupBase {
public:
    PopupBase() = default;
    virtual ~PopupBase() = default;

    PopupBase(const PopupBase&) = delete;
    PopupBase& operator=(const PopupBase&) = delete;

    // Once the language and the style are loaded.
    virtual void init() {}
    // An achievement that was just unlocked, shown after those already waiting.
    virtual void push(int /*id*/) {}
    // Every focused frame, after the state has drawn.
    virtual void update() {}
    virtual void applyStyle() {}
    virtual void updateTexts() {}
};

extern PopupBase* achievementPopup;

} // namespace zev
