/*
 * Keeps the table of built shader programs, indexed by shader id, with the text of each id's last
 * build failure. buildShaderLibrary empties the table and runs buildOne for the named rows, which
 * either fills the slot or returns why it stays empty. Loading or releasing the definition
 * document also releases the library, so programs must be built after that. Builds and releases
 * take a new libraryVersion, by which a holder of programs can notice the change.
 */
#include "engine/graphics/shader_library.h"

#include <array>

#include "engine/core/app/picture_record.h"
#include "engine/core/memory/mem_block.h"
#include "engine/core/rson/rson_binary.h"
#include "engine/core/rson/rson_text_parser.h"
#include "engine/core/text/string_format.h"
#include "engine/core/text/text_encoding.h"
#include "engine/graphics/render_cache.h"
#include "engine/graphics/shader.h"
#include "engine/graphics/shader_tables.h"
#include "engine/graphics/vertex_format.h"

namespace {

std::array<RRef<RShader>, kShaderSlots> programs;
std::uint64_t libraryVersion = nextPictureVersion();
std::array<std::string, kShaderCount> buildErrors;
RsonValue definitions;
bool definitionsLoaded = false;

// Empty on success, else why the id has no program.
std::string buildOne(int id, const ShaderRow& row, const ShaderSourceLoader& loadSource,
                     RRef<RShader>& result) {
    RRef<RShader> shader = makeRef<RShader>();
    if (std::u16string_view(row.vertexSource) == kFixedPipelineSource ||
        !renderCache().shadersEnabled) {
        shader->initFixed(id);
        result = shader;
        return {};
    }
    RRef<RMemBlock> vertex = loadSource ? loadSource(row.vertexSource) : nullptr;
    RRef<RMemBlock> fragment =
        row.fragmentSource && loadSource ? loadSource(row.fragmentSource) : nullptr;
    if (!vertex) return "missing source " + wideToAscii(row.vertexSource);
    if (!fragment)
        return "missing source " + wideToAscii(row.fragmentSource ? row.fragmentSource : u"");
    // result is assigned only after a successful build, so a failed id keeps its empty slot.
    // RShader puts a prefix on its failure messages, so the text returned here is not empty and
    // cannot pass for success.
    if (!shader->build(id, std::move(vertex), std::move(fragment))) return shader->buildLog();
    result = shader;
    return {};
}

}  // namespace

bool loadShaderDefinitions(const RRef<RMemBlock>& block) {
    releaseShaderDefinitions();
    if (!block) {
        // Counts as loaded, though its empty root is not a document.
        definitionsLoaded = true;
        return false;
    }
    definitions = rsonIsBinaryDocument(block.get()) ? rsonReadBinary(block)
                                                    : rsonParseTextBlock(block.get(), TEXT_DETECT);
    // A root that is null or the boolean false is refused; the boolean true or the number 0
    // passes.
    bool ok = !definitions.isNull() && !(definitions.kind() == RSON_BOOL && !definitions.toBool());
    definitionsLoaded = ok;
    return ok;
}

void releaseShaderDefinitions() {
    releaseShaderLibrary();
    definitions = RsonValue{};
    definitionsLoaded = false;
}

bool shaderDefinitionsLoaded() {
    return definitionsLoaded;
}

int buildShaderLibrary(const ShaderSourceLoader& loadSource) {
    releaseShaderLibrary();
    libraryVersion = nextPictureVersion();
    // Must come before the programs: linking takes attribute locations from the vertex formats,
    // which the release above freed.
    buildVertexFormats();
    int failures = 0;
    for (int id = 1; id < kShaderCount; ++id) {
        const ShaderRow* row = shaderRow(id);
        // Cleared before a row can be skipped, so no message from an earlier build remains.
        buildErrors[id].clear();
        if (!row || !row->name) continue;
        buildErrors[id] = buildOne(id, *row, loadSource, programs[id]);
        if (!buildErrors[id].empty()) ++failures;
    }
    return failures;
}

void releaseShaderLibrary() {
    libraryVersion = nextPictureVersion();
    // Drops only the table's reference; a program held elsewhere lives on. buildErrors is kept, so
    // the last build's messages stay readable.
    for (auto& p : programs) p.reset();
    releaseVertexFormats();
}

std::uint64_t shaderLibraryVersion() {
    return libraryVersion;
}

RRef<RShader> getShaderProgram(int id) {
    if (id < 0 || id >= kShaderSlots) return nullptr;
    return programs[id];
}

int findShaderId(std::u16string_view name) {
    for (int id = 0; id < kShaderCount; ++id) {
        if (name == shaderRow(id)->name) return id;
    }
    return 0;
}

const std::string& shaderBuildError(int id) {
    // Gives ids outside the table a string whose reference stays valid.
    static const std::string none;
    if (id < 0 || id >= kShaderCount) return none;
    return buildErrors[id];
}
