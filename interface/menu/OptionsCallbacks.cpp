#include "interface/menu/OptionsCallbacks.h"

#include "core/app/Application.h"
#include "core/app/PopupBase.h"
#include "core/app/Screen.h"
#include "core/app/Settings.h"
#include "core/app/StateBase.h"
#include "core/app/Style.h"
#include "core/media/MusicPlayer.h"
#include "core/media/SoundPlayer.h"
#include "core/progress/Progress.h"
#include "core/text/Language.h"

namespace zev {

void optionsOnLanguage(void* /*owner*/, json_t* /*payload*/)
{
    language->loadTokens();
    if (application->getState() != nullptr) {
        application->getState()->onLanguageChanged();
    }
    achievementPopup->updateTexts();
}

void optionsOnTheme(void* /*owner*/, json_t* /*payload*/)
{
    style->load();
    if (application->getState() != nullptr) {
        application->getState()->onThemeChanged();
    }
    progress->applyStyle();
    achievementPopup->applyStyle();
}

// Called from inside the event poll when the row is clicked: the poll reads
// the application's window afresh for every event, so the old one is gone
// for good.
void optionsOnFullscreen(void* /*owner*/, json_t* /*payload*/)
{
    application->createWindow();
}

void optionsOnSmooth(void* /*owner*/, json_t* /*payload*/)
{
    screen->setSmooth(settings->smooth());
}

void optionsOnFrameRate(void* /*owner*/, json_t* /*payload*/)
{
    application->getWindow()->setFramerateLimit(settings->frameRate());
}

void optionsOnVolume(void* /*owner*/, json_t* /*payload*/)
{
    soundPlayer->reloadVolume();
    musicPlayer->reloadVolume();
}

} // namespace zev
