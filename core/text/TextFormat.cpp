/*
 * Builds display texts: times split into hours, minutes, seconds and milliseconds, whole
 * percentages, and UTF-8 texts converted to SFML strings.
 */
#include "core/text/TextFormat.h"

#include <cmath>
#include <cstdio>

namespace zev {

namespace {

const size_t timeTextSize = 32;

} // namespace

sf::String formatTime(float seconds)
{
    // A broken timer value must not reach an undefined float-to-integer cast.
    const float limit = 1.0e15f;
    const float scaled = 1000.0f * seconds;
    // The limit keeps the value well inside the range of long long. NaN, infinities and larger
    // values all show as zero.
    const long long ms = (std::isfinite(scaled) && std::fabs(scaled) < limit) ? static_cast<long long>(scaled) : 0;
    // 3725.5 seconds gives ms 3725500, then 500 ms, 5 s, 2 min and 1 h, shown as "1:02:05.500";
    // 75.25 seconds shows as "01:15.250".
    const long long milliseconds = ms % 1000;
    const long long s = ms / 1000;
    const long long secondsPart = s % 60;
    const long long m = s / 60;
    const long long minutes = m % 60;
    const long long hours = m / 60;
    char text[timeTextSize];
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
    // The product is taken in long long, so part 30000000 times 100 cannot overflow int. 1 of 3
    // gives 33%.
    const long long percent = static_cast<long long>(part) * 100 / whole;
    return sf::String(std::to_string(percent) + "%");
}

sf::String toSfString(const std::string& text)
{
    // Decodes UTF-8 into SFML's code points, so non-ASCII text keeps its characters.
    return sf::String::fromUtf8(text.begin(), text.end());
}

sf::String toSfString(const char* text)
{
    if (text == nullptr) {
        return sf::String();
    }
    return toSfString(std::string(text));
}

} // namespace zev
