#include "core/app/ShaderStates.h"

namespace zev {

ShaderStates::ShaderStates(const char* source)
    : states(sf::RenderStates::Default)
    , shader(nullptr)
{
    if (source == nullptr || !sf::Shader::isAvailable()) {
        return;
    }
    shader = new sf::Shader();
    // A refused shader leaves the default states: the drawing shows plain.
    if (shader->loadFromMemory(source, sf::Shader::Fragment)) {
        states.shader = shader;
    }
}

ShaderStates::~ShaderStates()
{
    delete shader;
}

} // namespace zev
