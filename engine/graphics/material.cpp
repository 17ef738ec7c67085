/*
 * Copies materials and resets their lighting to defaults, and looks up the program by shader id at
 * each call instead of storing it.
 */
#include "engine/graphics/material.h"

#include "engine/graphics/shader.h"
#include "engine/graphics/shader_library.h"

// The counted base is default-constructed, so the copy does not take over the other's references.
RMaterial::RMaterial(const RMaterial& other)
    : RRefCounted(),
      ShaderParamExSet(other),
      shaderId(other.shaderId),
      ambient(other.ambient),
      diffuse(other.diffuse),
      specular(other.specular),
      emission(other.emission),
      power(other.power),
      rimPower(other.rimPower),
      rimColour(other.rimColour) {}

void RMaterial::init() {
    rimPower = 6.0f;
    rimColour = {0.25f, 0.125f, 0.25f, 1.0f};
    ambient = {0.5f, 0.5f, 0.5f, 1.0f};
    diffuse = {1.0f, 1.0f, 1.0f, 1.0f};
    specular = {1.0f, 1.0f, 1.0f, 1.0f};
    emission = {0.0f, 0.0f, 0.0f, 1.0f};
    power = 0.0f;
}

RRef<RShader> RMaterial::shader() const {
    return getShaderProgram(shaderId);
}
