#include "interface/menu/MenuItem.h"

#include "core/text/Language.h"
#include "core/util/StringHelpers.h"

#include <cstring>

namespace zev {

MenuItem::MenuItem(Menu* menu, const char* name)
    : menu(menu)
    , parent(nullptr)
{
    copyText(this->name, sizeof(this->name), name);
}

void MenuItem::retranslate()
{
    text = language->getToken(name);
}

// Names are compared over the whole of their fixed field.
bool MenuItem::hasName(const char* other) const
{
    return other != nullptr && std::strncmp(name, other, sizeof(name)) == 0;
}

} // namespace zev
