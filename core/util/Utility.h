#pragma once

#include <cstdint>
#include <cstdlib>
#include <utility>
#include <vector>

namespace zev {

// Numbers
float clamp(float value, float min, float max);
int clamp(int value, int min, int max);

// Shuffles `count` elements starting at `first` with 2 * count random swaps;
// a range that does not fit the vector is left alone.
template <typename T>
void shuffle(std::vector<T>& items, int first, unsigned count)
{
    if (count == 0 || first < 0 || static_cast<size_t>(first) + count > items.size()) {
        return;
    }
    for (unsigned n = 0; n < 2 * count; ++n) {
        const unsigned i = static_cast<unsigned>(std::rand()) % count;
        const unsigned j = static_cast<unsigned>(std::rand()) % count;
        if (i != j) {
            std::swap(items[first + i], items[first + j]);
        }
    }
}

template <typename T>
void shuffle(std::vector<T>& items)
{
    shuffle(items, 0, static_cast<unsigned>(items.size()));
}

// The one place the C library's generator is seeded: main at start-up, tests
// and replays with a fixed seed.
void seedRandom(unsigned seed);
// One of 100 evenly spaced values from a to b, both included.
float randomFloat(float a, float b);
float randomSpread(float x);
int randomInt(int a, int b);
int randomSign();

// Files, relative to the working directory
bool fileExists(const char* path);
bool isRegularFile(const char* path);
bool isDirectory(const char* path);
bool hasExtension(const char* path, const char* extension);
bool makeDirectory(const char* path);

// Flag words: bit n is flag n
uint64_t addFlag(uint64_t word, int n);
uint64_t removeFlag(uint64_t word, int n);
uint64_t setFlag(uint64_t word, int n, bool on);
uint64_t toggleFlag(uint64_t word, int n);
// Inline: a collision mask is a flag word.
inline bool hasFlag(uint64_t word, int n)
{
    return (word & (uint64_t(1) << n)) != 0;
}

} // namespace zev
