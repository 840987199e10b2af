#include "core/app/Log.h"

#include "core/app/SfmlErrorStream.h"
#include "core/app/Version.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdarg>
#include <cstring>
#include <mutex>

namespace zev {

Log* logger = nullptr;

const EnumEntry LogLevel[] = {
    {LOG_DBG,  "DBG"  },
    {LOG_INFO, "INFO" },
    {LOG_WARN, "WARN" },
    {LOG_ERR,  "ERR"  },
    {0,        nullptr},
};

namespace {

// Guards the log's lines and the pointer below: SFML writes its errors from
// its audio threads as well as from ours.
std::mutex lineLock;
// The log that takes SFML's lines; null while none is open.
Log* sfmlLog = nullptr;

} // namespace

Log::Log(int minLevel)
    : minLevel(minLevel)
    , file(openFile())
    , now(0)
    , local(nullptr)
    , sfmlLine{}
    , sfmlRepeats(-1)
{
    write(LOG_INFO, "%s started", gameTitle);
    {
        std::lock_guard<std::mutex> guard(lineLock);
        sfmlLog = this;
    }
    SfmlErrorStream::install();
}

Log::~Log()
{
    std::lock_guard<std::mutex> guard(lineLock);
    endSfmlRun();
    if (sfmlLog == this) {
        sfmlLog = nullptr;
    }
    if (file != nullptr) {
        std::fclose(file);
    }
}

// Never through a link: one planted at log.txt would have every start empty
// the file it points at. Without the file the log goes on with standard
// output alone.
FILE* Log::openFile()
{
    const int descriptor = open(fileName, O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (descriptor < 0) {
        return nullptr;
    }
    FILE* stream = fdopen(descriptor, "w");
    if (stream == nullptr) {
        close(descriptor);
    }
    return stream;
}

void Log::write(int level, const char* format, ...)
{
    if (level < minLevel) {
        return;
    }
    char text[lineLimit];
    va_list args;
    va_start(args, format);
    std::vsnprintf(text, sizeof(text), format, args);
    va_end(args);

    std::lock_guard<std::mutex> guard(lineLock);
    endSfmlRun();
    writeBoth(level, text);
}

void Log::writeSfmlLine(const char* text)
{
    std::lock_guard<std::mutex> guard(lineLock);
    if (sfmlLog == nullptr) {
        std::fprintf(stderr, "%s\n", text);
        return;
    }
    sfmlLog->takeSfmlLine(text);
}

// A library in trouble may say the same thing thousands of times a second:
// a run of one line is written once, and then how often it came.
void Log::takeSfmlLine(const char* text)
{
    if (sfmlRepeats >= 0 && std::strncmp(text, sfmlLine, sizeof(sfmlLine) - 1) == 0) {
        ++sfmlRepeats;
        return;
    }
    endSfmlRun();
    char line[lineLimit];
    std::snprintf(line, sizeof(line), "SFML: %s", text);
    writeBoth(LOG_WARN, line);
    std::snprintf(sfmlLine, sizeof(sfmlLine), "%s", text);
    sfmlRepeats = 0;
}

void Log::endSfmlRun()
{
    if (sfmlRepeats > 0) {
        char line[lineLimit];
        std::snprintf(line, sizeof(line), "SFML: the line above came %d times in a row", sfmlRepeats + 1);
        writeBoth(LOG_WARN, line);
    }
    sfmlRepeats = -1;
}

void Log::writeBoth(int level, const char* text)
{
    if (level < minLevel) {
        return;
    }
    now = std::time(nullptr);
    local = std::localtime(&now);
    writeLine(stdout, text, level);
    writeLine(file, text, level);
}

void Log::writeLine(FILE* stream, const char* text, int level)
{
    if (stream == nullptr) {
        return;
    }
    const char* name = enumToName(level, LogLevel);
    std::fprintf(stream, "[%02d:%02d:%02d] [ %-4s ]: %s\n", local->tm_hour, local->tm_min, local->tm_sec,
                 name != nullptr ? name : "", text);
    std::fflush(stream);
}

} // namespace zev
