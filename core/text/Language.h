#pragma once

#include <SFML/System/String.hpp>
#include <jansson.h>

namespace zev {

// Turns translation tokens (dotted keys such as "UI.Menu.Misc.Off") into the
// display text of the current language.
class Language {
public:
    Language();
    ~Language();

    Language(const Language&) = delete;
    Language& operator=(const Language&) = delete;

    void loadTokens();

    // A missing or non-string token logs one line and gives an empty text.
    sf::String getToken(const char* key) const;
    sf::String getTokenf(const char* format, ...) const __attribute__((format(printf, 2, 3)));

    // On the very first start, takes the store's language when we have it.
    void pickStoreLanguage();

    json_t* tokens = nullptr;
};

extern Language* language;

} // namespace zev
