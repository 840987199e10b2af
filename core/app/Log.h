#pragma once

#include "core/util/EnumEntry.h"

#include <cstdio>
#include <ctime>

namespace zev {

enum LogLevelValue { LOG_DBG = 0, LOG_INFO = 1, LOG_WARN = 2, LOG_ERR = 3 };

extern const EnumEntry LogLevel[];

// Every line goes to standard output and to log.txt, flushed at once, so the
// file holds everything up to a crash. SFML's error stream comes here too, at
// WARN, from whichever thread writes it: the log is the one place that locks.
class Log {
public:
    static constexpr const char* fileName = "log.txt";

    explicit Log(int minLevel);
    ~Log();

    Log(const Log&) = delete;
    Log& operator=(const Log&) = delete;

    void write(int level, const char* format, ...) __attribute__((format(printf, 3, 4)));
    // One whole line of SFML's error stream, from any thread; standard error
    // takes it while no log is open.
    static void writeSfmlLine(const char* text);

private:
    static constexpr int lineLimit = 512;

    static FILE* openFile();
    void takeSfmlLine(const char* text);
    void endSfmlRun();
    void writeBoth(int level, const char* text);
    void writeLine(FILE* stream, const char* text, int level);

    int minLevel;
    FILE* file;
    time_t now;
    struct tm* local;
    // The last SFML line and how often it came again since; -1 when the
    // last line written was not SFML's.
    char sfmlLine[lineLimit];
    int sfmlRepeats;
};

extern Log* logger;

} // namespace zev
