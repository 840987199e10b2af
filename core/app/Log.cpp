#include "core/app/Log.h"

#include "core/app/Version.h"

#include <cstdarg>

namespace zev {

Log* logger = nullptr;

const EnumEntry LogLevel[] = {
    {LOG_DBG,  "DBG"  },
    {LOG_INFO, "INFO" },
    {LOG_WARN, "WARN" },
    {LOG_ERR,  "ERR"  },
    {0,        nullptr},
};

Log::Log(int minLevel)
    : minLevel(minLevel)
    , file(std::fopen("log.txt", "w"))
    , now(0)
    , local(nullptr)
{
    write(LOG_INFO, "%s started", gameTitle);
}

Log::~Log()
{
    if (file != nullptr) {
        std::fclose(file);
    }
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
