/*
 * Lays out extra game data in a scratch copy before the game starts: a translation cloned from
 * English and listed in main.json, a flat theme, and single-colour pictures. Paths are relative to
 * the working directory under data/base, so these run after the game data is copied there.
 */
#include "support/MenuData.h"

#include "core/util/JsonTree.h"
#include "support/TestSupport.h"

#include <SFML/Graphics/Image.hpp>
#include <gtest/gtest.h>
#include <jansson.h>

namespace zev::test {

namespace {

const char* const dataFolder = "data/base/";
const char* const mainFile = "data/base/json/main.json";
const char* const englishEntry = R"("english": "@include translation/english.json")";

std::string dataPath(const std::string& path)
{
    return dataFolder + path;
}

} // namespace

// These match the flat theme's Box Color #204060 and Border #FF8000 written below, so tests can
// look for them in pixels.
const sf::Color flatBoxFill(32, 64, 96, 255);
const sf::Color flatBoxBorder(255, 128, 0, 255);

// The copy stands beside English, so its directives find the same files.
void addTranslation(const std::string& name, const std::string& label,
                    const std::vector<std::pair<std::string, std::string>>& tokens)
{
    json_t* translation = json_load_file(dataPath("json/translation/english.json").c_str(), 0, nullptr);
    ASSERT_NE(translation, nullptr);
    json_object_set_new(translation, "Label", json_string(label.c_str()));
    for (const auto& [path, text] : tokens) {
        // Each token path is set under Tokens, so "Menu.Title" goes to "Tokens.Menu.Title".
        json_object_set_branch(translation, ("Tokens." + path).c_str(), json_string(text.c_str()));
    }
    json_dump_file(translation, dataPath("json/translation/" + name + ".json").c_str(), JSON_INDENT(4));
    json_decref(translation);

    std::string main = readFile(mainFile);
    const size_t at = main.find(englishEntry);
    ASSERT_NE(at, std::string::npos) << "main.json names English as it did";
    // The new entry goes right after English's entry with a leading comma, so main.json stays
    // valid JSON; for the name french it adds "french": "@include translation/french.json".
    main.insert(at + std::string(englishEntry).size(),
                ",\n        \"" + name + "\": \"@include translation/" + name + ".json\"");
    writeFile(mainFile, main);
}

void addFlatTheme()
{
    writeFile(dataPath("json/theme/flat.json"), R"({
    "Flat": {
        "Box": {"Color": "#204060", "Border": "#FF8000", "Round": false},
        "Arcade": {"Font": "Mono", "Color": "#FFFFFF", "Size": 16},
        "Credits": {"Font": "Sans", "Color": "#FFFFFF", "Size": 24},
        "Cutscene": {"Font": "Sans", "Color": "#FFFFFF", "Size": 22},
        "Menu": {
            "Text": {"Font": "Sans", "Color": "#FFFFFF", "Size": 16},
            "Selector": ">",
            "Sound": {"Blip": "Blip", "Back": "Back", "Pick": "Pick"}
        }
    }
})");
}

void writeFlatPicture(const std::string& path, unsigned width, unsigned height, const sf::Color& colour)
{
    sf::Image image;
    image.create(width, height, colour);
    ASSERT_TRUE(image.saveToFile(dataPath(path)));
}

} // namespace zev::test
