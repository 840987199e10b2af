/*
 * Collects the text helpers in one unit: aligning and drawing single lines, checking and copying
 * names and colours from the game data, display formats for time and percent, and stepping through
 * UTF-8. drawTextOnLayer here still sets the string and position while the global screen is null,
 * and only skips the draw.
 */
#include "core/text/TextHelpers.h"

#include "core/app/Screen.h"

#include <cmath>
#include <cstdio>
#include <cstring>

namespace zev {

namespace {

// Names of 127 characters pass isValidName, and a 128th character fails.
const size_t nameLimit = 128;
// Room for the longest formatTime text, hours included.
const size_t timeTextSize = 32;

void placeText(sf::Text& text, const sf::String& string, int align, float x, float y, float width)
{
    text.setString(string);
    text.setPosition(alignTextX(text, align, x, width), y);
}

bool isHexDigit(char c)
{
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

bool isAsciiAlphanumeric(char c)
{
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

} // namespace

float alignTextX(const sf::Text& text, int align, float x, float width)
{
    const float textWidth = text.getLocalBounds().width;
    // Centre splits the spare width: x 100, width 200 and a text 50 wide give 175, and right gives
    // 250. An unknown align value gives 0.
    switch (align) {
    case ALIGN_LEFT:
        return x;
    case ALIGN_CENTRE:
        return x + (width - textWidth) / 2.0f;
    case ALIGN_RIGHT:
        return x + width - textWidth;
    default:
        return 0.0f;
    }
}

void drawTextOnLayer(sf::Text& text, const sf::String& string, int align, int layer, float x, float y, float width)
{
    placeText(text, string, align, x, y, width);
    // Without a screen the text is still placed, only not drawn.
    if (screen != nullptr) {
        screen->draw(text, layer, SHADING_PLAIN);
    }
}

void drawTextOnTarget(sf::Text& text, const sf::String& string, int align, sf::RenderTarget& target, float x, float y,
                      float width)
{
    placeText(text, string, align, x, y, width);
    target.draw(text, sf::RenderStates::Default);
}

int lineSpacing(const FontStyle& style)
{
    if (style.font == nullptr) {
        return 0;
    }
    return static_cast<int>(style.font->getLineSpacing(style.size));
}

void copyText(char* target, size_t size, const char* text)
{
    // snprintf cuts to size - 1 characters and ends with a NUL; with size 0 nothing is written. A
    // null text copies as empty.
    std::snprintf(target, size, "%s", text != nullptr ? text : "");
}

bool startsWith(const char* text, const char* prefix)
{
    if (text == nullptr || prefix == nullptr) {
        return false;
    }
    // Only the prefix's length is compared, so an empty prefix matches any text.
    return std::strncmp(text, prefix, std::strlen(prefix)) == 0;
}

bool isValidName(const char* text)
{
    if (text == nullptr || text[0] == '\0') {
        return false;
    }
    size_t length = 0;
    for (; text[length] != '\0'; ++length) {
        // Rejects at the first character that is not an ASCII letter or digit. A 128th character
        // fails the length test, so names hold 1 to 127 characters.
        if (length + 1 >= nameLimit || !isAsciiAlphanumeric(text[length])) {
            return false;
        }
    }
    return true;
}

bool isColorString(const char* text)
{
    if (text == nullptr || text[0] != '#') {
        return false;
    }
    const size_t length = std::strlen(text);
    // Accepts "#" plus 6 hex digits (RGB) or 8 (RGBA), in either letter case.
    if (length != 7 && length != 9) {
        return false;
    }
    for (size_t i = 1; i < length; ++i) {
        if (!isHexDigit(text[i])) {
            return false;
        }
    }
    return true;
}

sf::Color parseColor(const char* text)
{
    sf::Color colour(0, 0, 0, 255);
    if (text == nullptr) {
        return colour;
    }
    // 7 characters read RGB with alpha 255. Any other length reads four pairs, and pairs that are
    // not read keep their defaults.
    if (std::strlen(text) == 7) {
        std::sscanf(text, "#%02hhx%02hhx%02hhx", &colour.r, &colour.g, &colour.b);
    } else {
        std::sscanf(text, "#%02hhx%02hhx%02hhx%02hhx", &colour.r, &colour.g, &colour.b, &colour.a);
    }
    return colour;
}

sf::String formatTime(float seconds)
{
    // A broken timer value must not reach an undefined float-to-integer cast.
    const float limit = 1.0e15f;
    const float scaled = 1000.0f * seconds;
    // Non-finite or huge values become 0, so the cast to long long stays defined. 75.25 seconds
    // gives 75250 ms and "01:15.250".
    const long long ms = (std::isfinite(scaled) && std::fabs(scaled) < limit) ? static_cast<long long>(scaled) : 0;
    const long long milliseconds = ms % 1000;
    const long long s = ms / 1000;
    const long long secondsPart = s % 60;
    const long long m = s / 60;
    const long long minutes = m % 60;
    const long long hours = m / 60;
    char text[timeTextSize];
    // Hours appear only when non-zero and are not padded: 3725.5 seconds shows as "1:02:05.500".
    if (hours != 0) {
        std::snprintf(text, sizeof(text), "%lld:%02lld:%02lld.%03lld", hours, minutes, secondsPart, milliseconds);
    } else {
        std::snprintf(text, sizeof(text), "%02lld:%02lld.%03lld", minutes, secondsPart, milliseconds);
    }
    return sf::String(text);
}

sf::String formatPercent(int part, int whole)
{
    if (whole == 0) {
        return sf::String("100%");
    }
    // long long keeps part * 100 from overflowing int. The division truncates, so 2 of 3 gives
    // 66%.
    const long long percent = static_cast<long long>(part) * 100 / whole;
    return sf::String(std::to_string(percent) + "%");
}

std::string::const_iterator utf8Next(std::string::const_iterator it, std::string::const_iterator end)
{
    if (it == end) {
        return it;
    }
    ++it;
    // Skips continuation bytes (10xxxxxx), so from the start of "é" (C3 A9) it moves two bytes.
    while (it != end && (static_cast<unsigned char>(*it) & 0xC0) == 0x80) {
        ++it;
    }
    return it;
}

size_t utf8Length(const std::string& text)
{
    size_t count = 0;
    // Counts lead bytes, so "aé" (3 bytes) gives 2. A stray continuation byte at the start still
    // counts as one.
    for (std::string::const_iterator it = text.begin(); it != text.end(); it = utf8Next(it, text.end())) {
        ++count;
    }
    return count;
}

sf::String toSfString(const std::string& text)
{
    return sf::String::fromUtf8(text.begin(), text.end());
}

sf::String toSfString(const char* text)
{
    // A null text gives an empty string, so std::string is never built from null.
    if (text == nullptr) {
        return sf::String();
    }
    return toSfString(std::string(text));
}

} // namespace zev
