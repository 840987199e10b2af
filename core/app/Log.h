#pragma once

#include "core/app/LineRepeats.h"
#include "core/util/EnumEntry.h"

#include <cstdio>
#include <ctime>
#include <string>
#include <vector>

namespace zev {

enum LogLevelValue { LOG_DBG = 0, LOG_INFO = 1, LOG_WARN = 2, LOG_ERR = 3 };

extern const EnumEntry LogLevel[];

// Every line goes to standard output and to log.txt, flushed at once, so the
// file holds everything up to a crash. SFML's error stream comes here too, at
// WARN, from whichever thread writes it: the log is the one place that locks.
class Log {
public:
    static constexpr const char* fileName = "log.txt";

    // A tool that runs beside the game writes to the console alone: it must
    // not empty the log of a game running in the same folder.
    enum class Output { consoleAndFile, consoleOnly };

    explicit Log(int minLevel, Output output = Output::consoleAndFile);
    ~Log();

    Log(const Log&) = delete;
    Log& operator=(const Log&) = delete;

    void write(int level, const char* format, ...) __attribute__((format(printf, 3, 4)));
    // One whole line of SFML's error stream, from any thread; standard error
    // takes it while no log is open.
    static void writeSfmlLine(const char* text);

private:
    static constexpr int lineLimit = 512;

    static FILE* openFile(Output output);
    void takeSfmlLine(const char* text);
    void endSfmlRun();
    void writeSfmlLines();
    void writeBoth(int level, const char* text);
    void writeLine(FILE* stream, const char* text, int level);

    int minLevel;
    FILE* file;
    time_t now;
    struct tm* local;
    // SFML's repeats, collapsed; the game's own lines are never merged.
    LineRepeats sfmlRepeats;
    std::vector<std::string> sfmlLines;
};

extern Log* logger;

} // namespace zev
