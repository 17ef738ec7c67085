#version 130

uniform sampler2D tex0;
uniform sampler2D tex1;
centroid in vec2 vTexCoord0;
out vec4 fColor;

void main() {
    fColor = texture(tex0, vTexCoord0) + texture(tex1, vTexCoord0);
}
