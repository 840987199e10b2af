/*
 * Small helpers for clamping, randomness, file checks and 64-bit flag words. Every random helper
 * draws from the C library's rand, so a single seedRandom call fixes all of their sequences. The
 * file checks use POSIX access, stat and mkdir, and any of them returns false for a null path.
 */
#include "core/util/Utility.h"

#include <unistd.h>

#include <cstring>
#include <sys/stat.h>

namespace zev {

float clamp(float value, float min, float max)
{
    if (value < min) {
        return min;
    }
    if (value > max) {
        return max;
    }
    return value;
}

int clamp(int value, int min, int max)
{
    if (value < min) {
        return min;
    }
    if (value > max) {
        return max;
    }
    return value;
}

void seedRandom(unsigned seed)
{
    std::srand(seed);
}

float randomFloat(float a, float b)
{
    // rand() % 100 gives 0 to 99. The value 0 maps to a and 99 maps to b. For a = 0 and b = 1 the
    // steps are 1/99 apart.
    return static_cast<float>(std::rand() % 100) * (b - a) / 99.0f + a;
}

float randomSpread(float x)
{
    return randomFloat(-x, x);
}

int randomInt(int a, int b)
{
    // Both ends are included: randomInt(1, 3) takes rand() % 3 and returns 1, 2 or 3. b - a + 1
    // must be positive.
    return a + std::rand() % (b - a + 1);
}

int randomSign()
{
    return (std::rand() % 2 != 0) ? -1 : 1;
}

bool fileExists(const char* path)
{
    return path != nullptr && access(path, F_OK) == 0;
}

bool isRegularFile(const char* path)
{
    struct stat info;
    return path != nullptr && stat(path, &info) == 0 && S_ISREG(info.st_mode);
}

bool isDirectory(const char* path)
{
    struct stat info;
    return path != nullptr && stat(path, &info) == 0 && S_ISDIR(info.st_mode);
}

bool hasExtension(const char* path, const char* extension)
{
    if (path == nullptr || extension == nullptr) {
        return false;
    }
    const char* dot = std::strrchr(path, '.');
    // The extension includes its dot, as in hasExtension("a.png", ".png"). The name ".config" has
    // its only dot at the start, so it counts as having no extension.
    return dot != nullptr && dot != path && std::strcmp(dot, extension) == 0;
}

bool makeDirectory(const char* path)
{
    // mkdir also fails when the path already exists, so this returns false in that case.
    return path != nullptr && mkdir(path, 0755) == 0;
}

uint64_t addFlag(uint64_t word, int n)
{
    // n must be from 0 to 63. Shifting a 64-bit value by more is undefined.
    return word | (uint64_t(1) << n);
}

uint64_t removeFlag(uint64_t word, int n)
{
    return word & ~(uint64_t(1) << n);
}

uint64_t setFlag(uint64_t word, int n, bool on)
{
    return on ? addFlag(word, n) : removeFlag(word, n);
}

uint64_t toggleFlag(uint64_t word, int n)
{
    return word ^ (uint64_t(1) << n);
}

} // namespace zev
