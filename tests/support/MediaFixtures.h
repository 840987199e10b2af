#pragma once

#include <SFML/Audio/SoundBuffer.hpp>
#include <SFML/Graphics/Image.hpp>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

namespace zev::test {

// Tiny media files written into a test's scratch directory, so no binary
// fixture needs to be kept in the repository.

inline void makeParent(const std::string& path)
{
    const std::filesystem::path parent = std::filesystem::path(path).parent_path();
    if (!parent.empty()) {
        std::filesystem::create_directories(parent);
    }
}

// A mono tone; the extension (.wav or .ogg) picks the format.
inline bool writeTone(const std::string& path, float seconds, float pitch = 440.0f)
{
    const unsigned rate = 22050;
    std::vector<sf::Int16> samples(static_cast<size_t>(seconds * rate));
    for (size_t i = 0; i < samples.size(); ++i) {
        samples[i] = static_cast<sf::Int16>(8000.0 * std::sin(6.2831853 * pitch * static_cast<double>(i) / rate));
    }
    sf::SoundBuffer buffer;
    makeParent(path);
    return buffer.loadFromSamples(samples.data(), samples.size(), 1, rate) && buffer.saveToFile(path);
}

// A strip of `frames` frames side by side; frame i is filled with the grey level 50 + 25 i.
inline bool writeStrip(const std::string& path, unsigned width, unsigned height, unsigned frames)
{
    sf::Image image;
    image.create(width, height, sf::Color::Black);
    const unsigned frameWidth = frames > 0 ? width / frames : width;
    for (unsigned x = 0; x < width; ++x) {
        const sf::Uint8 level = static_cast<sf::Uint8>(frameWidth > 0 ? 50 + 25 * (x / frameWidth) : 50);
        for (unsigned y = 0; y < height; ++y) {
            image.setPixel(x, y, sf::Color(level, level, level));
        }
    }
    makeParent(path);
    return image.saveToFile(path);
}

// From fonts-dejavu-core, present on every build machine.
inline const char* systemFont()
{
    return "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
}

} // namespace zev::test
