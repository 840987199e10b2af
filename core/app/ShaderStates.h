#pragma once

#include <SFML/Graphics/RenderStates.hpp>
#include <SFML/Graphics/Shader.hpp>

namespace zev {

// Render states with an optional fragment shader, compiled once. Without a
// source, or when the driver refuses the shader, the states stay the default.
class ShaderStates {
public:
    explicit ShaderStates(const char* source = nullptr);
    ~ShaderStates();

    ShaderStates(const ShaderStates&) = delete;
    ShaderStates& operator=(const ShaderStates&) = delete;

    const sf::RenderStates& getStates() const { return states; }
    bool hasShader() const { return states.shader != nullptr; }

private:
    sf::RenderStates states;
    sf::Shader* shader;
};

} // namespace zev
