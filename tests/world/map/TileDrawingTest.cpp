// The map's tiles drawn from their atlases against the plain way, a sprite
// per tile from its own image file cell by cell, column by column: screen
// layers 1 to 3 must come out the same to the pixel, on every shipped map at
// its spawn and on a fixture whose tiles overlap, are see-through and spread
// over several atlases.
#include "core/app/Screen.h"
#include "core/content/DataMap.h"
#include "core/util/Geometry.h"
#include "support/WorldFixture.h"
#include "world/map/Tile.h"
#include "world/map/Tileset.h"

#include <SFML/Graphics/Image.hpp>
#include <SFML/Graphics/Sprite.hpp>
#include <SFML/Graphics/Texture.hpp>

#include <cstring>
#include <map>
#include <string>
#include <vector>

namespace zev {
namespace {

using Layers = std::vector<sf::Image>;

// The tiles as a sprite each, every texture loaded from the tile's own file.
class PlainTiles {
public:
    void draw(const Map& map)
    {
        sf::Vector2i first;
        sf::Vector2i last;
        map.visibleTiles(first, last);
        for (int x = first.x; x <= last.x; ++x) {
            for (int y = first.y; y <= last.y; ++y) {
                const MapCell& cell = map.cells[x][y];
                const sf::Vector2f position = map.tileToPixel({x, y});
                drawTile(cell.tiles[TILE_BACK], Screen::worldLayer, position);
                drawTile(cell.tiles[TILE_WALL], Screen::worldLayer, position);
                drawTile(cell.tiles[TILE_BLOCK], Screen::frontLayer, position);
                drawTile(cell.tiles[TILE_DECOR], Screen::frontLayer, position);
            }
        }
    }

private:
    void drawTile(const Tile* tile, int layer, const sf::Vector2f& position)
    {
        if (tile == nullptr) {
            return;
        }
        auto found = textures.find(tile->path);
        if (found == textures.end()) {
            found = textures.emplace(tile->path, sf::Texture()).first;
            found->second.loadFromFile(tile->path);
        }
        sf::Sprite sprite(found->second);
        sprite.setPosition(position);
        screen->draw(sprite, layer, SHADING_PLAIN);
    }

    std::map<std::string, sf::Texture> textures;
};

Layers worldLayers()
{
    Layers layers;
    for (int i = Screen::firstWorldLayer; i <= Screen::lastWorldLayer; ++i) {
        screen->getLayer(i)->display();
        layers.push_back(screen->getLayer(i)->getTexture().copyToImage());
    }
    return layers;
}

bool samePixels(const sf::Image& a, const sf::Image& b)
{
    return a.getSize() == b.getSize() &&
        std::memcmp(a.getPixelsPtr(), b.getPixelsPtr(), static_cast<size_t>(a.getSize().x) * a.getSize().y * 4) == 0;
}

int countPixels(const sf::Image& image, sf::Uint8 leastAlpha)
{
    int count = 0;
    for (unsigned x = 0; x < image.getSize().x; ++x) {
        for (unsigned y = 0; y < image.getSize().y; ++y) {
            count += image.getPixel(x, y).a >= leastAlpha ? 1 : 0;
        }
    }
    return count;
}

int seenPixels(const sf::Image& image)
{
    return countPixels(image, 1);
}

int opaquePixels(const sf::Image& image)
{
    return countPixels(image, 255);
}

// The map drawn both ways with the camera on the point; the layers of each,
// and whether the map marked its world layer opaque.
bool drawBothWays(Map& map, const sf::Vector2f& point, Layers& batched, Layers& plain)
{
    static sf::Vector2f followed;
    followed = point;
    map.camera->setTarget(&followed);
    screen->clear();
    map.drawTiles();
    const bool opaque = screen->getLayer(Screen::worldLayer)->isOpaque();
    batched = worldLayers();
    screen->clear();
    PlainTiles().draw(map);
    plain = worldLayers();
    return opaque;
}

// The same pixels both ways; whether the map found its world layer opaque,
// which must then hold for every pixel.
bool expectSameDrawing(Map& map, const sf::Vector2f& point, const std::string& what)
{
    Layers batched;
    Layers plain;
    const bool opaque = drawBothWays(map, point, batched, plain);
    for (size_t i = 0; i < plain.size(); ++i) {
        EXPECT_TRUE(samePixels(plain[i], batched[i])) << what << ": screen layer " << i + Screen::firstWorldLayer;
    }
    EXPECT_GT(seenPixels(plain[0]), 0) << what << ": the test drew no tile";
    const sf::Image& world = batched[0];
    if (opaque) {
        EXPECT_EQ(static_cast<int>(world.getSize().x * world.getSize().y), opaquePixels(world)) << what;
    }
    return opaque;
}

// The atlases' side for one test.
class AtlasSide {
public:
    explicit AtlasSide(unsigned side) { Tileset::atlasSide = side; }
    ~AtlasSide() { Tileset::atlasSide = 0; }
};

class TileDrawingTest : public test::WorldFixture {
protected:
    static void writeImage(const char* name, unsigned width, unsigned height, const sf::Color& colour)
    {
        sf::Image image;
        image.create(width, height, colour);
        // A see-through hole in the middle.
        for (unsigned x = width / 4; x < width / 2; ++x) {
            image.setPixel(x, height / 2, sf::Color::Transparent);
        }
        image.saveToFile(std::string("maps/tiles/") + name);
    }

    // 30 by 20 cells over all four layers, their tiles picked by a fixed
    // pattern from images of three sizes, some see-through, one missing.
    static std::string patternMap()
    {
        const char* images[] = {"a.png", "big.png", "c.png", "missing.png", "d.png", "small.png", "e.png"};
        std::string tiles;
        for (int id = 0; id < 7; ++id) {
            tiles += std::string(id > 0 ? "," : "") + "{\"id\": " + std::to_string(id) + ", \"image\": \"tiles/" +
                images[id] + "\"}";
        }
        std::string layers;
        const char* names[] = {"back", "wall", "block", "decor"};
        for (int layer = 0; layer < 4; ++layer) {
            std::string data;
            for (int i = 0; i < 30 * 20; ++i) {
                const int gid = (i * (layer + 3) + i / 30) % 9;
                data += std::string(i > 0 ? "," : "") + std::to_string(gid > 7 ? 0 : gid);
            }
            layers += std::string(layer > 0 ? "," : "") + "{\"type\": \"tilelayer\", \"name\": \"" + names[layer] +
                "\", \"data\": [" + data + "]}";
        }
        return R"({"width": 30, "height": 20, "tilewidth": 16, "tileheight": 16, "tilesets": [{"firstgid": 1, "tiles": [)" +
            tiles + "]}], \"layers\": [" + layers + "]}";
    }
};

TEST_F(TileDrawingTest, OverlappingSeeThroughTilesOverSeveralAtlasesDrawAsSpritesWould)
{
    writeImage("a.png", 16, 16, sf::Color(200, 40, 40, 255));
    writeImage("big.png", 32, 32, sf::Color(40, 200, 40, 160));
    writeImage("c.png", 16, 16, sf::Color(40, 40, 200, 90));
    writeImage("d.png", 16, 16, sf::Color(220, 220, 40, 255));
    writeImage("small.png", 8, 8, sf::Color(40, 220, 220, 200));
    writeImage("e.png", 16, 16, sf::Color(250, 250, 250, 30));
    // a; big alone; then c, d, small and e: three atlases.
    const AtlasSide side(32);
    Map* map = loadText(patternMap());
    EXPECT_EQ(3u, map->tileset->atlasCount());
    EXPECT_EQ(1, countLines("ERR", "Error loading image: 'maps/tiles/missing.png'"));
    const struct {
        const char* what;
        sf::Vector2f point;
    } views[] = {
        {"the top-left corner",                        {0.f, 0.f}    },
        {"a view between cells",                       {203.f, 157.f}},
        {"one pixel on, the same cells",               {204.f, 157.f}},
        {"the bottom-right corner",                    {480.f, 320.f}},
        {"back at the corner, its tiles batched anew", {0.f, 0.f}    },
    };
    for (const auto& view : views) {
        EXPECT_FALSE(expectSameDrawing(*map, view.point, view.what)) << view.what << ": it has see-through cells";
    }
}

TEST_F(TileDrawingTest, AnImageTooLargeForAnAtlasIsReportedAndDrawsNothing)
{
    writeImage("a.png", 16, 16, sf::Color::Red);
    writeImage("big.png", 32, 32, sf::Color::Green);
    const AtlasSide side(16);
    Map* map = loadText(
        R"({"width": 2, "height": 1, "tilewidth": 16, "tileheight": 16,
            "tilesets": [{"firstgid": 1, "tiles": [{"id": 0, "image": "tiles/big.png"}, {"id": 1, "image": "tiles/a.png"}]}],
            "layers": [{"type": "tilelayer", "name": "back", "data": [1, 2]}]})");
    EXPECT_EQ(1, countLines("ERR", "Tile image too large: 'maps/tiles/big.png' (32x32)"));
    EXPECT_EQ(1u, map->tileset->atlasCount());
    EXPECT_EQ(nullptr, map->cells[0][0].tiles[TILE_BACK]->atlas);
    static sf::Vector2f corner;
    map->camera->setTarget(&corner);
    screen->clear();
    map->drawTiles();
    const sf::Image world = worldLayers()[0];
    EXPECT_EQ(0, world.getPixel(4, 4).a) << "the image too large draws nothing";
    EXPECT_EQ(sf::Color::Red, world.getPixel(20, 4));
}

// The world layer is found opaque only where opaque tiles fill every cell of
// a view that lies on the map.
TEST_F(TileDrawingTest, OpaqueTilesFillingTheViewMakeTheWorldLayerOpaque)
{
    writeImage("a.png", 16, 16, sf::Color(200, 40, 40, 255));
    sf::Image solid;
    solid.create(16, 16, sf::Color(40, 40, 200, 255));
    solid.saveToFile("maps/tiles/solid.png");
    const auto filled = [](int width, int height, int seeThroughCell) {
        std::string data;
        for (int i = 0; i < width * height; ++i) {
            data += std::string(i > 0 ? "," : "") + (i == seeThroughCell ? "1" : "2");
        }
        return "{\"width\": " + std::to_string(width) + ", \"height\": " + std::to_string(height) +
            R"(, "tilewidth": 16, "tileheight": 16, "tilesets": [{"firstgid": 1, "tiles": [)" +
            R"({"id": 0, "image": "tiles/a.png"}, {"id": 1, "image": "tiles/solid.png"}]}],)" +
            R"( "layers": [{"type": "tilelayer", "name": "wall", "data": [)" + data + "]}]}";
    };
    const struct {
        const char* what;
        std::string map;
        bool opaque;
    } cases[] = {
        {"every cell solid",               filled(30, 20, -1),           true },
        {"a see-through cell in the view", filled(30, 20, 30 * 5 + 5),   false},
        {"a see-through cell out of view", filled(30, 20, 30 * 19 + 29), true },
        {"a map smaller than the view",    filled(10, 10, -1),           false},
    };
    for (const auto& c : cases) {
        Map* map = loadText(c.map);
        EXPECT_EQ(c.opaque, expectSameDrawing(*map, {0.f, 0.f}, c.what)) << c.what;
    }
}

using ShippedTileDrawingTest = test::ShippedMapsFixture;

TEST_F(ShippedTileDrawingTest, EveryMapsSpawnDrawsAsASpritePerTileWould)
{
    for (DataMap* record : database->maps) {
        WorldHost host;
        host.map = new Map(&host, record);
        EXPECT_EQ(1u, host.map->tileset->atlasCount()) << record->name;
        const sf::FloatRect start = host.map->checkpointPosition(-1);
        // Each map fills its world layer with opaque tiles, which hide the star field.
        EXPECT_TRUE(expectSameDrawing(*host.map, rectCenter(start), record->name)) << record->name;
        delete host.map;
    }
}

} // namespace
} // namespace zev
