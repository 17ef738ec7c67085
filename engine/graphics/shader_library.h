// The shader library: one program per shader id of the built-in shader table, built from the
// GLSL sources of the built-in image, and the vertex formats of those ids.
// Returned programs are counted references. Main thread only (the OpenGL context's thread).
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "engine/core/memory/ref_counted.h"

class RMemBlock;
class RShader;

// Parses the shader definition document ("/shader_def.json"; binary rson, else text) and keeps
// it, releasing the library and any previous document first. Its values are not consulted:
// the shader set is the built-in table. True when the root is neither null nor false; the
// document then counts as loaded, and so does the empty one a null block leaves (false).
bool loadShaderDefinitions(const RRef<RMemBlock>& block);
// Releases the library and drops the document.
void releaseShaderDefinitions();
bool shaderDefinitionsLoaded();

// Loads one source file by its path in the built-in image; null when it is missing.
using ShaderSourceLoader = std::function<RRef<RMemBlock>(std::u16string_view path)>;

// Releases everything, rebuilds the vertex formats and registers a program for every named id
// 1..89: fixed-function for "FIXED_PIPELINE" rows and while shaders are disabled, else built
// from its two sources. An id whose sources are missing or whose build fails keeps an empty
// slot, so its draws are skipped; answers the number of such ids (see shaderBuildError).
int buildShaderLibrary(const ShaderSourceLoader& loadSource);
// Drops every program and frees every vertex format.
void releaseShaderLibrary();
// Changes at every build and release of the library (see nextPictureVersion).
std::uint64_t shaderLibraryVersion();
// The program of an id; null when the id has none.
RRef<RShader> getShaderProgram(int id);
// The first id whose name equals the given one exactly; 0 when none does.
int findShaderId(std::u16string_view name);
// Why the last build of an id left its slot empty; empty when it did not.
const std::string& shaderBuildError(int id);
