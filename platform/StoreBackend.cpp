#include "platform/StoreBackend.h"

namespace zev {

StoreBackend* storeBackend = nullptr;

} // namespace zev
