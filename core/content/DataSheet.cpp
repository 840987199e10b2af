/*
 * Builds a sheet record, repairing a bad frame count or rate before they reach the sheet and
 * logging each repair.
 */
#include "core/content/DataSheet.h"

#include "core/app/Log.h"

namespace zev {

DataSheet::DataSheet(const json_t* entry)
    : sheet(nullptr)
    , rate(fallbackRate)
{
    const char* filename = json_string_value(json_object_get(entry, "Filename"));
    // Frames are checked before the sheet is built, since the sheet takes the count in its
    // constructor.
    sheet = new Sheet(filename, readFrames(entry, filename), ORIGIN_CENTRE);
    rate = readRate(entry, filename);
}

DataSheet::~DataSheet()
{
    delete sheet;
}

int DataSheet::readFrames(const json_t* entry, const char* filename)
{
    const json_int_t frames = json_integer_value(json_object_get(entry, "Frames"));
    // A missing Frames reads 0 and, like any count below 1, becomes 1.
    if (frames < 1) {
        logger->write(LOG_ERR, "Sheet '%s' has %lld frames, using 1", filename != nullptr ? filename : "",
                      static_cast<long long>(frames));
        return 1;
    }
    return static_cast<int>(frames);
}

float DataSheet::readRate(const json_t* entry, const char* filename)
{
    const float value = static_cast<float>(json_number_value(json_object_get(entry, "Rate")));
    // Written as a negation so NaN also falls back.
    if (!(value > 0.0f)) {
        logger->write(LOG_ERR, "Sheet '%s' has the rate %g, using %g", filename != nullptr ? filename : "",
                      static_cast<double>(value), static_cast<double>(fallbackRate));
        return fallbackRate;
    }
    return value;
}

} // namespace zev
