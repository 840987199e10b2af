/*
 * Maps dotted token keys to display text for the language chosen in the settings. loadTokens
 * caches the Tokens branch of that language's translation from the data store. getToken and
 * getTokenf look keys up inside that branch, logging misses and giving empty text.
 * pickStoreLanguage writes the store's language into the settings on a first run when the data has
 * a translation for it.
 */
#include "core/text/Language.h"

#include "core/app/Log.h"
#include "core/app/Settings.h"
#include "core/data/DataStore.h"
#include "core/progress/Steam.h"
#include "core/text/TextFormat.h"
#include "core/util/JsonTree.h"
#include "core/util/TextSizes.h"

#include <cstdarg>
#include <cstdio>

namespace zev {

Language* language = nullptr;

Language::Language() = default;

Language::~Language() = default;

void Language::loadTokens()
{
    // Without a name the path would collapse to "Translation.Tokens".
    const char* name = settings->language();
    // Without a language name tokens stays null, and every later getToken misses.
    tokens = name != nullptr ? json_object_get_branchf(dataStore->data, "Translation.%s.Tokens", name) : nullptr;
}

sf::String Language::getToken(const char* key) const
{
    // Without tokens every lookup misses; skip the tree helper so a miss
    // costs exactly one line.
    json_t* value = (tokens != nullptr && key != nullptr) ? json_object_get_branch(tokens, key) : nullptr;
    if (value == nullptr) {
        // A null key is logged as an empty name.
        logger->write(LOG_ERR, "Language token '%s' is not found", key != nullptr ? key : "");
        return sf::String();
    }
    if (!json_is_string(value)) {
        logger->write(LOG_ERR, "Language token '%s' is not string", key);
        return sf::String();
    }
    return toSfString(json_string_value(value));
}

sf::String Language::getTokenf(const char* format, ...) const
{
    // vsnprintf cuts the key to fit pathSize before the lookup.
    char key[pathSize];
    va_list args;
    va_start(args, format);
    vsnprintf(key, sizeof(key), format, args);
    va_end(args);
    return getToken(key);
}

void Language::pickStoreLanguage()
{
    // Only a first run with a started store gets past here, so later runs keep the settings'
    // language.
    if (!steam->initialized || !settings->isFirstRun()) {
        return;
    }
    const char* lang = steam->getLanguage();
    // The store's name is used only if the data holds a Translation branch of that name.
    if (lang == nullptr || json_object_get_branchf(dataStore->data, "Translation.%s", lang) == nullptr) {
        return;
    }
    json_object_set_branch(settings->node, "Game.Language", json_string(steam->getLanguage()));
}

} // namespace zev
