/*
 * Holds a music file path and loop flag and hands both to the music player on play.
 */
#include "core/content/DataTrack.h"

#include "core/media/MusicPlayer.h"
#include "core/util/StringHelpers.h"

namespace zev {

DataTrack::DataTrack(const json_t* entry)
    : filename{}
    , loop(json_is_true(json_object_get(entry, "Loop")))
{
    copyText(filename, sizeof(filename), json_string_value(json_object_get(entry, "Filename")));
}

DataTrack::~DataTrack() = default;

void DataTrack::play(bool fadeIn)
{
    musicPlayer->play(filename, loop, fadeIn);
}

} // namespace zev
