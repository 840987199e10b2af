/*
 * currentInput returns the installed source, or else a function-local SfmlInput that is built on
 * the first call and kept for the rest of the program.
 */
#include "core/input/InputSource.h"

#include "core/input/SfmlInput.h"

namespace zev {

InputSource* inputSource = nullptr;

InputSource& currentInput()
{
    static SfmlInput devices;
    return inputSource != nullptr ? *inputSource : devices;
}

} // namespace zev
