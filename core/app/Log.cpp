#include "core/app/Log.h"

#include "core/app/SfmlErrorStream.h"
#include "core/app/Version.h"
#include "core/util/FileBytes.h"

#include <unistd.h>

#include <cstdarg>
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

Log::Log(int minLevel, Output output)
    : minLevel(minLevel)
    , file(openFile(output))
    , now(0)
    , local(nullptr)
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

// Replaced, never emptied in place: a link planted at log.txt, symbolic or
// hard, would have every start write over the file it points at. Without the
// file the log goes on with standard output alone.
FILE* Log::openFile(Output output)
{
    if (output == Output::consoleOnly) {
        return nullptr;
    }
    std::string reason;
    const int descriptor = createFreshFile(fileName, reason);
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

void Log::takeSfmlLine(const char* text)
{
    sfmlRepeats.take(text, sfmlLines);
    writeSfmlLines();
}

void Log::endSfmlRun()
{
    sfmlRepeats.finish(sfmlLines);
    writeSfmlLines();
}

void Log::writeSfmlLines()
{
    for (const std::string& text : sfmlLines) {
        char line[lineLimit];
        std::snprintf(line, sizeof(line), "SFML: %s", text.c_str());
        writeBoth(LOG_WARN, line);
    }
    sfmlLines.clear();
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
