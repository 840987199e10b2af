#pragma once

#include <streambuf>

namespace zev {

// What SFML writes to its error stream, taken line by line into the log.
// SFML writes there from its own threads too, and its default buffer is not
// safe for that: this one keeps no shared buffer, each thread gathers its own
// line, and whole lines go to the log under its lock.
class SfmlErrorStream : public std::streambuf {
public:
    // Points sf::err() here, once for the whole run.
    static void install();

protected:
    int_type overflow(int_type c) override;
    std::streamsize xsputn(const char* text, std::streamsize count) override;

private:
    static void take(char c);
};

} // namespace zev
