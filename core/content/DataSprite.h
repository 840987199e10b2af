#pragma once

#include "core/content/DataContent.h"
#include "core/media/Picture.h"

#include <jansson.h>

namespace zev {

// A still picture; the entry is the image file's path.
class DataSprite : public DataContent {
public:
    explicit DataSprite(const json_t* entry);
    ~DataSprite() override;

    Picture* picture;
};

} // namespace zev
