/*
 * Checks, copies and measures C strings and UTF-8 text. Each check answers false for a null
 * pointer instead of reading it. The name limit comes from nameSize, so any name that passes fits
 * a name array together with its terminator.
 */
#include "core/util/StringHelpers.h"

#include "core/util/TextSizes.h"

#include <cstdio>
#include <cstring>

namespace zev {

namespace {

bool isHexDigit(char c)
{
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

bool isAsciiAlphanumeric(char c)
{
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

} // namespace

// snprintf cuts the text at size - 1 bytes and ends the target with a terminator. A null text
// copies as an empty string.
void copyText(char* target, size_t size, const char* text)
{
    std::snprintf(target, size, "%s", text != nullptr ? text : "");
}

bool startsWith(const char* text, const char* prefix)
{
    if (text == nullptr || prefix == nullptr) {
        return false;
    }
    // An empty prefix compares zero characters, so it matches any text.
    return std::strncmp(text, prefix, std::strlen(prefix)) == 0;
}

bool isValidName(const char* text)
{
    if (text == nullptr || text[0] == '\0') {
        return false;
    }
    size_t length = 0;
    for (; text[length] != '\0'; ++length) {
        // length + 1 counts the terminator. With nameSize at 128, the character at index 127
        // fails, so at most 127 characters pass.
        if (length + 1 >= static_cast<size_t>(nameSize) || !isAsciiAlphanumeric(text[length])) {
            return false;
        }
    }
    return true;
}

bool isColorString(const char* text)
{
    if (text == nullptr || text[0] != '#') {
        return false;
    }
    const size_t length = std::strlen(text);
    // Both lengths count the leading '#'.
    if (length != 7 && length != 9) {
        return false;
    }
    for (size_t i = 1; i < length; ++i) {
        if (!isHexDigit(text[i])) {
            return false;
        }
    }
    return true;
}

std::string::const_iterator utf8Next(std::string::const_iterator it, std::string::const_iterator end)
{
    if (it == end) {
        return it;
    }
    ++it;
    // UTF-8 continuation bytes have 10 as their top two bits. Skipping them stops on the next lead
    // byte, so a two-byte character moves the iterator 2 bytes.
    while (it != end && (static_cast<unsigned char>(*it) & 0xC0) == 0x80) {
        ++it;
    }
    return it;
}

size_t utf8Length(const std::string& text)
{
    size_t count = 0;
    // Each step counts one lead byte. A 3-byte string made of "a" and a two-byte character counts
    // 2.
    for (std::string::const_iterator it = text.begin(); it != text.end(); it = utf8Next(it, text.end())) {
        ++count;
    }
    return count;
}

} // namespace zev
