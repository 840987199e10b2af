#pragma once

namespace zev {

class DataModel;
class DataSheet;
class DataSound;

// The world's fixed sounds and graphics, named under "Data.Game.Meta.SFX"
// and "Data.Game.Meta.GFX" by their key ("Collect", "Crack"). A missing name
// or record is logged by the lookup and gives null.
DataSound* gameMetaSound(const char* key);
DataSheet* gameMetaSheet(const char* key);
DataModel* gameMetaModel(const char* key);

} // namespace zev
