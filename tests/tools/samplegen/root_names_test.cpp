// Every file the program's own tables name and load is in the root samplegen writes: a path with no
// file loads nothing, and the program goes on with an empty picture, a silent track or a figure
// that never shows. The screen tests cannot tell: several write the files they draw themselves.
#include <gtest/gtest.h>

#include <cstdio>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/files/memfs_image.h"
#include "engine/sound/sound_data.h"
#include "engine/sound/sound_format.h"
#include "game/anime/anime_sets.h"
#include "game/app/app_tables.h"
#include "game/app/bgm_table.h"
#include "game/app/chara_resource_cache.h"
#include "game/app/movie_table.h"
#include "game/app/narration_table.h"
#include "game/events/event_sequence.h"
#include "game/objects/chara_type_param.h"
#include "game/shots/effect_texture_table.h"
#include "game/stage/stage_tables.h"
#include "tests/tools/samplegen/generated_root.h"

namespace root_names_test {

using sample_test::generatedRoot;

// The root's key of a table's path (the tables' paths are ASCII).
std::string rootKey(std::u16string_view path) {
    std::string key;
    for (char16_t c : path) key += c < 0x80 ? char(c) : '?';
    return key;
}

// The paths a table names, each once, and those of them the root lacks, each with where it
// was named.
class NamedFiles {
public:
    void need(const char16_t* path, const std::string& namedBy) {
        if (!path) return;
        const std::string key = rootKey(path);
        if (!named_.insert(key).second) return;
        if (!generatedRoot().find(key)) missing_.push_back(key + " (" + namedBy + ")");
    }
    std::vector<std::string> missing(const char* table) const {
        std::printf("[ names    ] %s: %zu files named, %zu missing\n", table, named_.size(),
                    missing_.size());
        return missing_;
    }

private:
    std::set<std::string> named_;
    std::vector<std::string> missing_;
};

const std::vector<std::string> kNone;

// Every variant of every character row: its animation and box files and its voice bank, as the
// character cache loads them for (character, variant).
TEST(RootHoldsWhatTheGameNames, EveryCharacterVariantsFiles) {
    NamedFiles files;
    for (int id = 1; id < kCharaTypeIdCount; ++id)
        for (int variant = 0; variant < kCharaVariantCount; ++variant) {
            const LCharaResourcePaths paths = charaResourcePaths(id, variant);
            const std::string by =
                "type " + std::to_string(id) + " variant " + std::to_string(variant);
            files.need(paths.rani, by);
            files.need(paths.rbox, by);
            files.need(paths.voiceBank, by);
        }
    EXPECT_EQ(files.missing("character rows"), kNone);
}

// The shared animations the program's start loads: the feelers', the sickles', the quest
// messages' and the heads-up display's pictures in both languages.
TEST(RootHoldsWhatTheGameNames, TheSharedAnimations) {
    NamedFiles files;
    for (int row = 1; row < LCharaResourceCache::kSharedRaniCount; ++row) {
        const char16_t* path = LCharaResourceCache::sharedRaniPath(row);
        EXPECT_NE(path, nullptr) << "row " << row;
        files.need(path, "shared row " + std::to_string(row));
    }
    EXPECT_EQ(files.missing("shared animations"), kNone);
}

// Every scene's map, and for every stage a player may play, its scene's map and the files of
// every character its areas load ahead and place (in the colour set they name) and its spawn set
// brings.
TEST(RootHoldsWhatTheGameNames, TheStagesMapsAndTheirCharacters) {
    NamedFiles files;
    for (int n = 0; n < kSceneRowCount; ++n)
        if (const LSceneRow* scene = sceneRow(n))
            files.need(scene->mapPath, "scene " + std::to_string(n));
    int stages = 0;
    const auto needCharacter = [&](int type, int colour, const std::string& by) {
        const LCharaResourcePaths paths = charaResourcePaths(type, colour);
        EXPECT_NE(paths.rani, nullptr) << by << " names type " << type << " colour " << colour;
        files.need(paths.rani, by);
        files.need(paths.rbox, by);
    };
    for (int n = 1; n < kStageRowCount; ++n) {
        const LStageRow* row = playableStageRow(n);
        if (!row) continue;
        ++stages;
        const std::string stage = "stage " + std::to_string(n);
        const LSceneRow* scene = sceneRow(row->sceneRow);
        ASSERT_NE(scene, nullptr) << stage;
        EXPECT_NE(scene->mapPath, nullptr) << stage;
        files.need(scene->mapPath, stage);
        for (std::uint16_t a : row->areaRows) {
            const LAreaRow* area = a ? areaRow(a) : nullptr;
            if (!area) break;
            const std::string by = stage + " area " + std::to_string(a);
            for (const LAreaPreload& p : area->preloads)
                if (p.typeId) needCharacter(p.typeId, p.colour, by + " preload");
            for (const LSpawnPlacement& p : area->placements)
                if (p.typeId) needCharacter(p.typeId, p.colour, by + " placement");
        }
        if (const LSpawnSetRow* set = spawnSetRow(row->spawnSetRow))
            for (const LSpawnSetCharacter& c : set->characters)
                if (c.typeId) needCharacter(c.typeId, 0, stage + " spawn set");
    }
    EXPECT_GT(stages, 0);
    EXPECT_EQ(files.missing("stages and maps"), kNone);
}

// The movie ids a stage's sequences (opening, clear, areas) play, in both languages.
constexpr std::uint32_t kOpPlayMovie = 70;
void addPlayed(const LStageRow& row, std::set<int>& movies) {
    std::vector<const LEventSequence*> sequences = {row.startSequence, row.clearSequence};
    sequences.insert(sequences.end(), row.areaSequences.begin(), row.areaSequences.end());
    for (const LEventSequence* sequence : sequences) {
        if (!sequence) continue;
        for (const LEventInstruction& in : sequence->instructions) {
            if (in.op == kOpPlayMovie) movies.insert({int(in.a[0]), int(in.a[1])});
        }
    }
}

// Every track the music table names is in the music archive and opens as a sound, whichever
// screen, stage or event plays it.
TEST(RootHoldsWhatTheGameNames, EveryTrackTheMusicTableNames) {
    const RRef<RMemBlock> archive = sample_test::generatedBlock("/spec_win/bgm/bgm.memfs");
    ASSERT_TRUE(archive) << "no music archive";
    std::vector<std::string> tracksMissing;
    int tracks = 0;
    for (const LBgmRow& row : bgmTable()) {
        if (!row.file) continue;
        ++tracks;
        const RRef<RMemBlock> file = memfsReadFile(archive, nullptr, row.file);
        RRef<RSoundData> sound = makeRef<RSoundData>();
        if (!file || !sound->openBlock(file, soundCodecFromPath(row.file)) || !sound->hasData())
            tracksMissing.push_back(rootKey(row.file) + " (" + rootKey(row.id) + ")");
    }
    std::printf("[ names    ] music: %d tracks named, %zu missing\n", tracks, tracksMissing.size());
    EXPECT_GT(tracks, 0);
    EXPECT_EQ(tracksMissing, kNone) << "tracks the music archive lacks or cannot open";
}

// Every line the narration table names is in the narration archive and opens as a sound: the
// settings' voice samples and the events play them by row.
TEST(RootHoldsWhatTheGameNames, EveryLineTheNarrationTableNames) {
    const RRef<RMemBlock> archive = sample_test::generatedBlock("/spec_win/voice/voice.memfs");
    ASSERT_TRUE(archive) << "no narration archive";
    std::set<std::u16string> named;
    std::vector<std::string> missing;
    for (int row = 1; row < kNarrationCount; ++row) {
        const std::u16string path = u"/" + narrationFileName(row);
        if (path.size() == 1 || !named.insert(path).second) continue;
        const RRef<RMemBlock> file = memfsReadFile(archive, nullptr, path);
        RRef<RSoundData> sound = makeRef<RSoundData>();
        if (!file || !sound->openBlock(file, soundCodecFromPath(path)) || !sound->hasData())
            missing.push_back(rootKey(path) + " (row " + std::to_string(row) + ")");
    }
    std::printf("[ names    ] narration: %zu lines named, %zu missing\n", named.size(),
                missing.size());
    EXPECT_GT(named.size(), 0u);
    EXPECT_EQ(missing, kNone);
}

// Every movie the movie table names, and every movie a playable stage plays (in both languages)
// is a row with a file.
TEST(RootHoldsWhatTheGameNames, EveryMovieTheMovieTableNames) {
    std::set<int> movies;
    for (int n = 1; n < kStageRowCount; ++n)
        if (const LStageRow* row = playableStageRow(n)) addPlayed(*row, movies);
    for (int id : movies) EXPECT_NE(moviePath(id), nullptr) << "movie " << id;
    NamedFiles files;
    for (int id = 0; id < kMovieCount; ++id)
        files.need(moviePath(id),
                   "movie " + std::to_string(id) + " " + rootKey(kMovieTable[std::size_t(id)].id));
    EXPECT_EQ(files.missing("movies"), kNone);
}

// The anime list, and the sheet of every entry of every anime set, as each language and online
// play resolve its texture id.
TEST(RootHoldsWhatTheGameNames, TheSheetsTheAnimeSetsDraw) {
    NamedFiles files;
    for (const char16_t* path : kAnimeListPathTable) files.need(path, "anime list");
    for (std::size_t set = 0; set < kAnimeSetTable.size(); ++set) {
        const AnimeSetRow& row = kAnimeSetTable[set];
        for (std::uint16_t f = 0; f < row.frameCount; ++f) {
            const std::uint16_t id = row.frames[f].textureId;
            if (id == 0) continue;
            for (const std::int32_t language : {kTextureLanguageEnglish, kTextureLanguageJapanese})
                for (const bool networked : {false, true}) {
                    const std::uint32_t shown = resolveEffectTextureId(id, language, networked);
                    const std::string by = "anime set " + std::to_string(set) + " entry " +
                                           std::to_string(f) + " texture " + std::to_string(shown);
                    ASSERT_LT(shown, kEffectTextureIdCount) << by;
                    EXPECT_NE(kEffectTexturePaths[shown], nullptr) << by;
                    files.need(kEffectTexturePaths[shown], by);
                }
        }
    }
    EXPECT_EQ(files.missing("anime sets"), kNone);
}

}  // namespace root_names_test
