/*
 * Builds a cutscene that owns one picture per slide path.
 */
#include "core/content/DataCutscene.h"

#include "core/content/ContentReaders.h"
#include "core/content/Database.h"
#include "core/media/Picture.h"
#include "core/util/JsonTree.h"
#include "core/util/StringHelpers.h"

namespace zev {

DataCutscene::DataCutscene(const json_t* value)
{
    const json_t* slideshow = json_object_get_branch(value, "Slideshow");
    size_t index;
    const json_t* item;
    // A missing or non-array Slideshow iterates nothing, leaving no slides.
    json_array_foreach(slideshow, index, item)
    {
        slides.push_back(new Picture(json_string_value(item), false, true));
    }
    track = database->getTrack(readText(value, "Track"));
    copyText(text, sizeof(text), readText(value, "Text"));
}

DataCutscene::~DataCutscene()
{
    // The base class forbids copies, so no other record holds these pointers to delete.
    while (!slides.empty()) {
        delete slides.back();
        slides.pop_back();
    }
}

} // namespace zev
