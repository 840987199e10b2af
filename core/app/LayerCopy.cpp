/*
 * Keeps a texture copy of each layer in a run, taken after it is drawn and drawn back later
 * through drawPixels under a fresh content name. A layer that still holds that name can then skip
 * the copy. Empty layers are recorded as such but never copied or drawn back.
 */
#include "core/app/LayerCopy.h"

#include "core/app/Screen.h"

namespace zev {

unsigned LayerCopy::lastContent = 0;

LayerCopy::LayerCopy(int first, int last)
    : first(first)
    , copies(last >= first ? static_cast<size_t>(last - first + 1) : 0)
    , taken(false)
{
}

void LayerCopy::take()
{
    for (size_t i = 0; i < copies.size(); ++i) {
        RenderLayer* layer = screen->getLayer(first + static_cast<int>(i));
        Copy& copy = copies[i];
        copy.empty = layer == nullptr || !layer->isCreated() || layer->isClear();
        copy.opaque = !copy.empty && layer->isOpaque();
        if (copy.empty) {
            continue;
        }
        const sf::Vector2u size(layer->getSize());
        // A layer of another size gets a new texture; if that fails, the copy counts as empty and
        // drawBack skips it.
        if (copy.pixels.getSize() != size && !copy.pixels.create(size.x, size.y)) {
            copy.empty = true;
            continue;
        }
        // What was drawn into the layer reaches its texture.
        layer->display();
        copy.pixels.update(layer->getTexture());
        // Never 0, nor a clear layer's name.
        lastContent = lastContent + 1 >= RenderLayer::clearContent ? 1 : lastContent + 1;
        copy.content = lastContent;
    }
    taken = true;
}

void LayerCopy::drawBack() const
{
    for (size_t i = 0; i < copies.size(); ++i) {
        if (copies[i].empty) {
            continue;
        }
        RenderLayer* layer = screen->getLayer(first + static_cast<int>(i));
        layer->drawPixels(copies[i].pixels, copies[i].content);
        if (copies[i].opaque) {
            // drawPixels leaves the opaque flag as the last clear set it, so an opaque copy sets
            // it again here.
            layer->markOpaque();
        }
    }
}

} // namespace zev
