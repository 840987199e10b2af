/*
 * Reads a music track from JSON: a Filename cut to fit, empty if missing, and Loop, set only by
 * JSON true; play passes both to the music player.
 */
#include "core/DataTrack.h"

#include "core/MusicPlayer.h"

#include <cstdio>

namespace zev {

DataTrack::DataTrack(const json_t* entry)
    : filename{}
    , loop(json_is_true(json_object_get(entry, "Loop")))
{
    const char* path = json_string_value(json_object_get(entry, "Filename"));
    std::snprintf(filename, sizeof(filename), "%s", path != nullptr ? path : "");
}

DataTrack::~DataTrack() = default;

void DataTrack::play(bool fadeIn)
{
    musicPlayer->play(filename, loop, fadeIn);
}

} // namespace zev
