#include "core/app/SfmlErrorStream.h"

#include "core/app/Log.h"

#include <SFML/System/Err.hpp>

namespace zev {

namespace {

// Longer lines are cut; the log cuts them anyway.
constexpr size_t lineSize = 512;

// Plain arrays, with nothing to destroy: SFML may still write while the
// program ends.
thread_local char line[lineSize];
thread_local size_t length = 0;

} // namespace

void SfmlErrorStream::install()
{
    // Never destroyed, for the same reason.
    static SfmlErrorStream* const stream = new SfmlErrorStream();
    if (sf::err().rdbuf() != stream) {
        sf::err().rdbuf(stream);
    }
}

SfmlErrorStream::int_type SfmlErrorStream::overflow(int_type c)
{
    if (!traits_type::eq_int_type(c, traits_type::eof())) {
        take(traits_type::to_char_type(c));
    }
    return traits_type::not_eof(c);
}

std::streamsize SfmlErrorStream::xsputn(const char* text, std::streamsize count)
{
    for (std::streamsize i = 0; i < count; ++i) {
        take(text[i]);
    }
    return count;
}

// Blank lines say nothing in the log.
void SfmlErrorStream::take(char c)
{
    if (c != '\n') {
        if (length < lineSize - 1) {
            line[length++] = c;
        }
        return;
    }
    line[length] = '\0';
    if (length > 0) {
        Log::writeSfmlLine(line);
    }
    length = 0;
}

} // namespace zev
