#pragma once

#include "core/util/EnumEntry.h"

#include <cstdio>
#include <ctime>

namespace zev {

enum LogLevelValue { LOG_DBG = 0, LOG_INFO = 1, LOG_WARN = 2, LOG_ERR = 3 };

extern const EnumEntry LogLevel[];

// Every line goes to standard output and to log.txt, flushed at once, so the
// file holds everything up to a crash.
class Log {
public:
    explicit Log(int minLevel);
    ~Log();

    Log(const Log&) = delete;
    Log& operator=(const Log&) = delete;

    void write(int level, const char* format, ...) __attribute__((format(printf, 3, 4)));

private:
    static constexpr int lineLimit = 512;

    void writeLine(FILE* stream, const char* text, int level);

    int minLevel;
    FILE* file;
    time_t now;
    struct tm* local;
};

extern Log* logger;

} // namespace zev
