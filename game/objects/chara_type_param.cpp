#include "game/objects/chara_type_param.h"

namespace {

constexpr std::array<const char*, kCharaTypeIdCount> kObjectNames = {
    nullptr,       "vosk",         "touzoku",       "zozoko",         "asobinin",      "monk",
    "samurai",     "butouka",      "neko",          "dknight",        "dknight2",      "guardian",
    "littlewitch", "cane",         "ika",           "ika2",           "maou1",         "maou2",
    "optionring",  "mandora",      "ogre",          "undead",         "slime",         "troll",
    "trollsmall",  "oak",          "bominsect",     "empty",          "ghost",         "killerbee",
    "soldier",     "e_soldier",    "e_soldier_h",   "e_soldier_zako", "e_soldier_b",   "o_soldier",
    "s_soldier",   "touzokuzako1", "touzokuzako2",  "giant_b",        "kobold",        "tree",
    "spider",      "vbat",         "golem",         "skeleton",       "skeletonmagic", "zombi",
    "daemon",      "dragon",       "king",          "iruda",          "boy",           "girl_a",
    "girl_b",      "seinen",       "seinen2",       "chuunen",        "musume",        "obasan",
    "jii",         "baa",          "taru",          "saku",           "hako",          "ki",
    "take",        "kinoko",       "Iwa",           "hono_s",         "hono_s2",       "hono_b",
    "bag",         "istone",       "littlewitchev", "shining",        "dummy1",        "dummy2",
    "dummy3",
};
static_assert(kObjectNames.size() == kCharaTypeIdCount);

using LStats = std::array<std::int16_t, kStatCount>;

constexpr StatBlock block(const LStats& stats) {
    StatBlock b;
    b.cls = 5;
    b.stats = stats;
    return b;
}

struct Body {
    float width = 0, height = 0, weight = 0;
};

// Speeds in units a frame: jump is the take-off speed, rise the forward jump's take-off speed,
// leap the forward jump's drift.
struct Motion {
    float jump = 0, rise = 0, walk = 0, leap = 0, dash = 0;
};

struct Box {
    float marginX = 0, marginTop = 0;
};

// One type's row. An empty full name is the short name; empty weights stay unset (affinity and
// class 0), and empty versus weights are the normal ones.
struct SampleRow {
    int id = 0;
    std::array<const char16_t*, 2> name{};  // Japanese, English
    std::array<const char16_t*, 2> fullName{};
    std::array<const char16_t*, 2> profile{};
    LStats weights{};
    LStats versus{};
    Body body{};
    Motion motion{};
    Box box{};
    LCharaAssetPaths files{};                        // every variant
    std::array<LCharaAssetPaths, 3> otherColours{};  // variants 1-3, each when set
    bool firstTwoOnly = false;                       // files for variants 0 and 1 only
    std::uint16_t previewAnimBase = 0;
    std::uint16_t unlockItem = 0;  // obtained and worn when the type is unlocked; 0 none
};

// Sample rows, from here to the end of kSampleRows: every type's names, weights, body, speeds and
// files, but for the values the comments name as the game's; fighters 1-8 bring a piece of the
// sample equipment each may wear when they are unlocked (the swordsman a buckler, which a new save
// gives him).
constexpr Body kKnightBody = {1.1f, 2.0f, 70};
constexpr Motion kKnightMotion = {
    .jump = 0.11f, .rise = 0.11f, .walk = 0.04f, .leap = 0.07f, .dash = 0.1f};
constexpr Box kFighterBox = {1.44f, 1.92f};
constexpr Body kSoldierBody = {0.9f, 1.8f, 55};
constexpr Motion kSoldierMotion = {
    .jump = 0.109375f, .rise = 0.109375f, .walk = 0.04f, .leap = 0.065f, .dash = 0.09f};

// A townsperson: a small person of its own height, slow on foot.
constexpr SampleRow villager(int id, float width, float height, const char16_t* rani,
                             const char16_t* rbox) {
    return {.id = id,
            .body = {width, height, 45},
            .motion = {.jump = 0.1f, .walk = 0.035f},
            .box = {1.2f, height + 0.1f},
            .files = {rani, rbox}};
}

// A stage prop: immovable, its box its body; tough props take more to break.
constexpr SampleRow prop(int id, float width, float height, const char16_t* rani,
                         const char16_t* rbox, std::int16_t tough = 5) {
    return {.id = id,
            .weights = {5, tough, tough, 5, 5, 5},
            .body = {width, height, 1000},
            .box = {width, height},
            .files = {rani, rbox}};
}

// A soldier or a bandit henchman: one name for short and full.
constexpr SampleRow soldier(int id, const char16_t* ja, const char16_t* en, LCharaAssetPaths files,
                            std::int16_t strength, std::int16_t speed, Body body = kSoldierBody,
                            float walk = kSoldierMotion.walk) {
    Motion motion = kSoldierMotion;
    motion.walk = walk;
    return {.id = id,
            .name = {ja, en},
            .weights = {strength, strength, 3, speed, 4, 1},
            .body = body,
            .motion = motion,
            .files = files};
}

constexpr SampleRow withId(SampleRow row, int id) {
    row.id = id;
    return row;
}

// A type with a second colour set: its files for variant 1, the other variants keeping the first.
constexpr SampleRow withSecondColours(SampleRow row, LCharaAssetPaths second) {
    row.otherColours[0] = second;
    return row;
}

// The witch (her take-off speed is the game's), as her scene twin is too.
constexpr SampleRow kWitch = {.name = {u"魔女", u"Witch"},
                              .fullName = {u"小さな魔女", u"The Little Witch"},
                              .weights = {4, 5, 10, 6, 6, 3},
                              .body = {0.7f, 1.5f, 45},
                              .motion = {.jump = 0.109375f},
                              .files = {u"/chara/littlewitch.rani", u"/chara/littlewitch.rbox"}};

// A squid boss: one name for short and full.
constexpr SampleRow squid(int id, std::array<const char16_t*, 2> name, LCharaAssetPaths files) {
    return {.id = id,
            .name = name,
            .weights = {9, 7, 6, 6, 6, 3},
            .body = {1.05f, 2.71f, 150},
            .motion = {.jump = 0.1328125f,
                       .rise = 0.1328125f,
                       .walk = 0.04f,
                       .leap = 0.07f,
                       .dash = 0.1f},
            .box = {1.6f, 2.8f},
            .files = files};
}

// The demon lord, tall and heavy, in either form.
constexpr SampleRow demonLord(int id, LCharaAssetPaths files) {
    return {.id = id,
            .name = {u"魔王", u"Demon Lord"},
            .fullName = {u"魔王", u"The Demon Lord"},
            .weights = {9, 7, 12, 6, 7, 3},
            .body = {1.1f, 2.3f, 160},
            .motion = {.jump = 0.109375f,
                       .rise = 0.109375f,
                       .walk = 0.035f,
                       .leap = 0.06f,
                       .dash = 0.09f},
            .box = {1.6f, 2.4f},
            .files = files};
}

// The rows by type id; the fighters 1-8 have menu names and profile lines, and every playable
// type (1-10) its character screens' preview at 10 x its id and a file of its own for each colour
// those screens offer ("<stem>2P" on; the heroine's each with its boxes, the others' sharing their
// first colour's .rbox, the boxes being the same). A profile line is at most 40 letters: written
// from x 36 in the description window, which ends at x 388, it stays inside the window's rim.
constexpr SampleRow kSampleRows[] = {
    {.id = 1,
     .name = {u"ヴォスク", u"Vosk"},
     .fullName = {u"剣士ヴォスク", u"Vosk the Swordsman"},
     .profile = {u"旅の剣士。まっすぐな剣で道をひらく。", u"A swordsman who cuts a straight path."},
     .weights = {10, 4, 3, 7, 4, 1},
     .versus = {10, 5, 8, 7, 10, 3},
     .body = {1, 1.89f, 50},
     .motion =
         {.jump = 0.1171875f, .rise = 0.1171875f, .walk = 0.045f, .leap = 0.075f, .dash = 0.105f},
     .box = kFighterBox,
     .files = {u"/chara/vosk.rani", u"/chara/vosk.rbox"},
     .otherColours = {{{u"/chara/vosk2P.rani", u"/chara/vosk2P.rbox"},
                       {u"/chara/vosk3P.rani", u"/chara/vosk3P.rbox"},
                       {u"/chara/vosk4P.rani", u"/chara/vosk4P.rbox"}}},
     .previewAnimBase = 10,
     .unlockItem = 52},
    // The thief: her take-off speed, from which her action set computes her leaps, is the game's.
    {.id = 2,
     .name = {u"リンナ", u"Linna"},
     .fullName = {u"盗賊リンナ", u"Linna the Thief"},
     .profile = {u"身軽な盗賊。宝箱には目がない。", u"A nimble thief who cannot pass a chest."},
     .weights = {8, 3, 6, 5, 6, 2},
     .versus = {8, 4, 8, 6, 10, 3},
     .body = {0.9f, 1.7f, 45},
     .motion = {.jump = 0.125f, .rise = 0.125f, .walk = 0.05f, .leap = 0.08f, .dash = 0.115f},
     .box = {1.3f, 1.8f},
     .files = {u"/chara/touzoku.rani", u"/chara/touzoku.rbox"},
     .otherColours = {{{u"/chara/touzoku2P.rani", u"/chara/touzoku.rbox"},
                       {u"/chara/touzoku3P.rani", u"/chara/touzoku.rbox"},
                       {u"/chara/touzoku4P.rani", u"/chara/touzoku.rbox"}}},
     .previewAnimBase = 20,
     .unlockItem = 72},
    // A light caster: the walk speed sets the hover's top speed.
    {.id = 3,
     .name = {u"ゾゾ", u"Zozo"},
     .fullName = {u"魔法使いゾゾ", u"Zozo the Mage"},
     .profile = {u"火と雷をあやつる若い魔法使い。", u"A young mage of fire and thunder."},
     .weights = {8, 3, 9, 6, 5, 2},
     .versus = {8, 4, 10, 6, 9, 3},
     .body = {0.9f, 1.6f, 40},
     .motion =
         {.jump = 0.1171875f, .rise = 0.1171875f, .walk = 0.045f, .leap = 0.07f, .dash = 0.1f},
     .box = kFighterBox,
     .files = {u"/chara/zozoko.rani", u"/chara/zozoko.rbox"},
     .otherColours = {{{u"/chara/zozoko2P.rani", u"/chara/zozoko.rbox"},
                       {u"/chara/zozoko3P.rani", u"/chara/zozoko.rbox"},
                       {u"/chara/zozoko4P.rani", u"/chara/zozoko.rbox"}}},
     .previewAnimBase = 30,
     .unlockItem = 15},
    {.id = 4,
     .name = {u"ピップ", u"Pip"},
     .fullName = {u"遊び人ピップ", u"Pip the Jester"},
     .profile = {u"気まぐれな遊び人。運だけは強い。", u"A fickle jester with uncommon luck."},
     .weights = {6, 4, 8, 9, 4, 4},
     .versus = {7, 5, 9, 9, 8, 4},
     .body = {0.9f, 1.7f, 40},
     .motion = {.jump = 0.125f, .rise = 0.125f, .walk = 0.05f, .leap = 0.08f, .dash = 0.11f},
     .box = kFighterBox,
     .files = {u"/chara/asobinin.rani", u"/chara/asobinin.rbox"},
     .otherColours = {{{u"/chara/asobinin2P.rani", u"/chara/asobinin.rbox"},
                       {u"/chara/asobinin3P.rani", u"/chara/asobinin.rbox"},
                       {u"/chara/asobinin4P.rani", u"/chara/asobinin.rbox"}}},
     .previewAnimBase = 40,
     .unlockItem = 135},
    {.id = 5,
     .name = {u"アンセル", u"Ansel"},
     .fullName = {u"僧侶アンセル", u"Brother Ansel"},
     .profile = {u"仲間を癒やす山寺の僧侶。", u"A mountain monk who mends his friends."},
     .weights = {6, 6, 8, 4, 6, 10},
     .versus = {7, 7, 9, 5, 9, 8},
     .body = {1.1f, 1.86f, 65},
     .motion =
         {.jump = 0.109375f, .rise = 0.109375f, .walk = 0.04f, .leap = 0.065f, .dash = 0.095f},
     .box = kFighterBox,
     .files = {u"/chara/monk.rani", u"/chara/monk.rbox"},
     .otherColours = {{{u"/chara/monk2P.rani", u"/chara/monk.rbox"}}},
     .previewAnimBase = 50,
     .unlockItem = 14},
    {.id = 6,
     .name = {u"カエデ", u"Kaede"},
     .fullName = {u"侍カエデ", u"Kaede the Samurai"},
     .profile = {u"一太刀に全てをかける侍。", u"A samurai who puts all into one stroke."},
     .weights = {11, 5, 2, 6, 3, 1},
     .versus = {11, 6, 6, 6, 8, 3},
     .body = {1, 1.95f, 60},
     .motion = {.jump = 0.1125f, .rise = 0.1125f, .walk = 0.042f, .leap = 0.07f, .dash = 0.12f},
     .box = {1.5f, 1.98f},
     .files = {u"/chara/samurai.rani", u"/chara/samurai.rbox"},
     .otherColours = {{{u"/chara/samurai2P.rani", u"/chara/samurai.rbox"}}},
     .previewAnimBase = 60,
     .unlockItem = 16},
    // The brawler: his take-off speed and drift are the game's.
    {.id = 7,
     .name = {u"ドルゴ", u"Dorgo"},
     .fullName = {u"武闘家ドルゴ", u"Dorgo the Brawler"},
     .profile = {u"素手で岩を割る武闘家。", u"A brawler who splits rocks bare-handed."},
     .weights = {12, 6, 2, 6, 5, 1},
     .versus = {12, 7, 6, 6, 9, 3},
     .body = {1.1f, 1.95f, 70},
     .motion =
         {.jump = 0.1328125f, .rise = 0.1328125f, .walk = 0.045f, .leap = 0.075f, .dash = 0.11f},
     .box = {1.5f, 1.98f},
     .files = {u"/chara/butouka.rani", u"/chara/butouka.rbox"},
     .otherColours = {{{u"/chara/butouka2P.rani", u"/chara/butouka.rbox"}}},
     .previewAnimBase = 70,
     .unlockItem = 136},
    {.id = 8,
     .name = {u"ミーナ", u"Mina"},
     .fullName = {u"商人ミーナ", u"Mina the Merchant"},
     .profile = {u"猫の商人。店はいつも開いている。", u"A cat merchant whose shop never closes."},
     .weights = {8, 3, 5, 10, 6, 4},
     .versus = {8, 4, 6, 10, 8, 4},
     .body = {0.8f, 1.5f, 40},
     .motion =
         {.jump = 0.1328125f, .rise = 0.1171875f, .walk = 0.05f, .leap = 0.085f, .dash = 0.12f},
     .box = {1.2f, 1.6f},
     .files = {u"/chara/neko.rani", u"/chara/neko.rbox"},
     .otherColours = {{{u"/chara/neko2P.rani", u"/chara/neko.rbox"}}},
     .previewAnimBase = 80,
     .unlockItem = 137},
    {.id = 9,
     .name = {u"ブラム", u"Bram"},
     .fullName = {u"黒騎士ブラム", u"Bram the Black Knight"},
     .profile = {u"黒い鎧の騎士。剣と炎の魔法を使う。", u"A black knight of sword and flame."},
     .weights = {12, 6, 3, 5, 3, 1},
     .versus = {12, 6, 7, 5, 9, 3},
     .body = kKnightBody,
     .motion = kKnightMotion,
     .box = kFighterBox,
     .files = {u"/chara/dknight.rani", u"/chara/dknight.rbox"},
     .otherColours = {{{u"/chara/dknight2P.rani", u"/chara/dknight.rbox"}}},
     .previewAnimBase = 90},
    {.id = 10,
     .name = {u"セリス", u"Seris"},
     .fullName = {u"蒼騎士セリス", u"Seris the Blue Knight"},
     .profile = {u"離れた敵をも斬る蒼い鎧の騎士。", u"A blue knight whose blade reaches far."},
     .weights = {11, 5, 4, 6, 3, 1},
     .versus = {11, 5, 8, 6, 9, 3},
     .body = kKnightBody,
     .motion = kKnightMotion,
     .box = kFighterBox,
     .files = {u"/chara/dknight2.rani", u"/chara/dknight2.rbox"},
     .otherColours = {{{u"/chara/dknight22P.rani", u"/chara/dknight2.rbox"}}},
     .previewAnimBase = 100},
    {.id = 11,
     .name = {u"ガーディアン", u"Guardian"},
     .fullName = {u"城のガーディアン", u"Castle Guardian"},
     .body = {1.3f, 2.4f, 120},
     .motion = kKnightMotion,
     .box = kFighterBox,
     .files = {u"/chara/guardian.rani", u"/chara/guardian.rbox"}},
    withId(kWitch, 12),
    {.id = 13,
     .name = {u"杖", u"Cane"},
     .fullName = {u"魔女の杖", u"The Witch's Cane"},
     .body = {0.3f, 1.2f, 10},
     .files = {u"/chara/cane.rani", u"/chara/cane.rbox"}},
    // The squid bosses: the body and the take-off speed are the game's.
    squid(14, {u"イカ", u"Ika"}, {u"/chara/ika.rani", u"/chara/ika.rbox"}),
    squid(15, {u"イカ・ナシ", u"Ika Nashi"}, {u"/chara/ika_nashi.rani", u"/chara/ika_nashi.rbox"}),
    // The demon lord's scene figure (16) and fighting form (17), and the ring it summons (18),
    // whose second colour set (its summoner's) has the files the game names.
    demonLord(16, {u"/chara/maou1EV1.rani", u"/chara/maou1EV1.rbox"}),
    demonLord(17, {u"/chara/maou2.rani", u"/chara/maou2.rbox"}),
    {.id = 18,
     .name = {u"オプションリング", u"Option Ring"},
     .weights = {3, 4, 6, 3, 3, 1},
     .body = {0.6f, 1.2f, 20},
     .files = {u"/chara/option_ring.rani", u"/chara/option_ring.rbox"},
     .otherColours = {{{u"/chara/option_ring2P.rani", u"/chara/option_ring2P.rbox"}}}},
    {.id = 19,
     .name = {u"マンドラ", u"Mandora"},
     .weights = {6, 6, 7, 3, 4, 1},
     .body = {0.9f, 1.3f, 70},
     .motion = {.walk = 0.025f, .dash = 0.06f},
     .files = {u"/chara/mandora.rani", u"/chara/mandora.rbox"}},
    // The ogre: its file pair and the second colour set's are the game's names.
    {.id = 20,
     .name = {u"オーガ", u"Ogre"},
     .fullName = {u"岩投げのオーガ", u"Rock-throwing Ogre"},
     .weights = {12, 9, 2, 3, 10, 1},
     .body = {1.3f, 2.5f, 160},
     .motion = {.jump = 0.1f, .rise = 0.1f, .walk = 0.03f, .leap = 0.05f, .dash = 0.07f},
     .files = {u"/chara/ogre.rani", u"/chara/ogre.rbox"},
     .otherColours = {{{u"/chara/ogre2P.rani", u"/chara/ogre2P.rbox"}}},
     .firstTwoOnly = true},
    {.id = 21,
     .name = {u"アンデッド", u"Undead"},
     .fullName = {u"不死の騎士", u"Undead Knight"},
     .weights = {10, 11, 6, 3, 9, 1},
     .body = {1.1f, 2.3f, 140},
     .motion = {.jump = 0.1f, .rise = 0.1f, .walk = 0.03f, .leap = 0.06f, .dash = 0.07f},
     .files = {u"/chara/anded.rani", u"/chara/anded.rbox"}},
    // The slime: its spits fly at its jump speeds.
    {.id = 22,
     .name = {u"スライム", u"Slime"},
     .body = {0.52f, 0.58f, 10},
     .motion = {.jump = 0.1f, .rise = 0.1f, .leap = 0.06f},
     .files = {u"/chara/slime.rani", u"/chara/slime.rbox"},
     .otherColours = {{{u"/chara/slime2P.rani", u"/chara/slime2P.rbox"}}}},
    // The trolls: the take-off speeds and drifts are the game's; the boxes reach past the bodies.
    {.id = 23,
     .name = {u"トロル", u"Troll"},
     .fullName = {u"大トロル", u"The Great Troll"},
     .weights = {12, 9, 2, 3, 5, 1},
     .body = {1.4f, 2.6f, 160},
     .motion =
         {.jump = 0.1328125f, .rise = 0.1328125f, .walk = 0.035f, .leap = 0.075f, .dash = 0.08f},
     .box = {1.4f + 0.4f, 2.6f + 0.1f},
     .files = {u"/chara/troll.rani", u"/chara/troll.rbox"}},
    {.id = 24,
     .name = {u"小トロル", u"Small Troll"},
     .weights = {9, 7, 2, 4, 4, 1},
     .body = {1.0f, 1.9f, 90},
     .motion =
         {.jump = 0.1171875f, .rise = 0.1171875f, .walk = 0.035f, .leap = 0.06f, .dash = 0.08f},
     .box = {1.0f + 0.4f, 1.9f + 0.1f},
     .files = {u"/chara/trollsmall.rani", u"/chara/trollsmall.rbox"}},
    // The oak: its files and the second colour set's are the game's.
    {.id = 25,
     .name = {u"オーク", u"Oak"},
     .weights = {8, 8, 2, 3, 8, 1},
     .body = {1.1f, 1.9f, 90},
     .motion = {.jump = 0.1f, .rise = 0.1f, .walk = 0.035f, .leap = 0.055f, .dash = 0.075f},
     .files = {u"/chara/oak.rani", u"/chara/oak.rbox"},
     .otherColours = {{{u"/chara/oak2P.rani", u"/chara/oak2P.rbox"}}}},
    {.id = 26,
     .name = {u"ボム虫", u"Bomb Insect"},
     .weights = {7, 4, 5, 6, 4, 1},
     .body = {0.9f, 1.0f, 30},
     .motion = {.walk = 0.045f, .dash = 0.09f},
     .files = {u"/chara/bominsect.rani", u"/chara/bominsect.rbox"}},
    // The camera target, drawn as a gargoyle.
    {.id = 27,
     .weights = {6, 6, 2, 4, 4, 1},
     .body = {0.9f, 1.7f, 80},
     .motion = {.walk = 0.035f, .dash = 0.08f},
     .files = {u"/chara/gargoyle.rani", u"/chara/gargoyle.rbox"}},
    {.id = 28,
     .name = {u"ゴースト", u"Ghost"},
     .weights = {3, 3, 9, 4, 6, 1},
     .body = {0.8f, 1.6f, 20},
     .motion = {.walk = 0.03f, .dash = 0.07f},
     .files = {u"/chara/ghost.rani", u"/chara/ghost.rbox"}},
    {.id = 29,
     .name = {u"キラービー", u"Killer Bee"},
     .weights = {5, 3, 5, 8, 4, 1},
     .body = {0.6f, 0.9f, 15},
     .motion = {.jump = 0.1f, .rise = 0.1f, .walk = 0.04f, .leap = 0.07f, .dash = 0.1f},
     .files = {u"/chara/killerbee.rani", u"/chara/killerbee.rbox"}},
    // The foot soldiers and the soldiers: the files are the game's names, and so are the foot
    // soldiers' second colour sets' (variant 1).
    withSecondColours(
        soldier(30, u"歩兵", u"Footman", {u"/chara/soldier.rani", u"/chara/soldier.rbox"}, 5, 5),
        {u"/chara/soldier2P.rani", u"/chara/soldier2P.rbox"}),
    soldier(31, u"兵士", u"Soldier", {u"/chara/e_soldier.rani", u"/chara/e_soldier.rbox"}, 6, 5),
    soldier(32, u"重装兵", u"Heavy Soldier",
            {u"/chara/e_soldier_h.rani", u"/chara/e_soldier_h.rbox"}, 9, 5, {0.9f, 2.1f, 55}),
    soldier(33, u"雑兵", u"Conscript",
            {u"/chara/e_soldier_zako.rani", u"/chara/e_soldier_zako.rbox"}, 4, 5),
    soldier(34, u"兵長", u"Captain", {u"/chara/e_soldier_b.rani", u"/chara/e_soldier_b.rbox"}, 8,
            5),
    withSecondColours(soldier(35, u"突撃兵", u"Raider",
                              {u"/chara/o_soldier.rani", u"/chara/o_soldier.rbox"}, 6, 6),
                      {u"/chara/o_soldier2P.rani", u"/chara/o_soldier2P.rbox"}),
    withSecondColours(
        soldier(36, u"槍兵", u"Lancer", {u"/chara/s_soldier.rani", u"/chara/s_soldier.rbox"}, 7, 5),
        {u"/chara/s_soldier2P.rani", u"/chara/s_soldier2P.rbox"}),
    // The bandit henchmen: lighter and quicker on foot than the soldiers.
    soldier(37, u"盗賊の子分", u"Bandit Lackey",
            {u"/chara/touzokuzako1.rani", u"/chara/touzokuzako1.rbox"}, 5, 7, {0.8f, 1.7f, 45},
            0.045f),
    soldier(38, u"盗賊の手下", u"Bandit Thug",
            {u"/chara/touzokuzako2.rani", u"/chara/touzokuzako2.rbox"}, 6, 6, {0.8f, 1.7f, 45},
            0.045f),
    {.id = 39,
     .name = {u"巨人", u"Giant"},
     .fullName = {u"石の巨人", u"Stone Giant"},
     .weights = {13, 12, 2, 2, 12, 1},
     .body = {1.6f, 3.2f, 250},
     .motion = {.jump = 0.09f, .rise = 0.09f, .walk = 0.025f, .leap = 0.04f, .dash = 0.06f},
     .files = {u"/chara/giant_b.rani", u"/chara/giant_b.rbox"}},
    {.id = 40,
     .name = {u"コボルト", u"Kobold"},
     .weights = {5, 4, 5, 7, 5, 1},
     .body = {0.7f, 1.3f, 35},
     .motion = {.jump = 0.109375f, .rise = 0.109375f, .walk = 0.05f, .leap = 0.065f, .dash = 0.1f},
     .files = {u"/chara/kobold.rani", u"/chara/kobold.rbox"}},
    {.id = 41,
     .name = {u"ウッド", u"Tree"},
     .weights = {7, 8, 3, 2, 8, 1},
     .body = {1.2f, 2.2f, 300},
     .motion = {.jump = 0.1f, .rise = 0.1f, .walk = 0.03f, .leap = 0.05f, .dash = 0.06f},
     .files = {u"/chara/tree.rani", u"/chara/tree.rbox"}},
    {.id = 42,
     .name = {u"クモ", u"Spider"},
     .weights = {7, 5, 4, 6, 6, 1},
     .body = {1.6f, 1.2f, 120},
     .motion = {.jump = 0.11f, .rise = 0.11f, .walk = 0.045f, .leap = 0.08f, .dash = 0.1f},
     .files = {u"/chara/spider.rani", u"/chara/spider.rbox"},
     .otherColours = {{{u"/chara/spider2P.rani", u"/chara/spider2P.rbox"}}}},
    {.id = 43,
     .name = {u"コウモリ", u"Bat"},
     .weights = {6, 3, 4, 8, 3, 1},
     .body = {0.7f, 0.8f, 15},
     .motion = {.jump = 0.12f, .rise = 0.12f, .walk = 0.05f, .leap = 0.08f, .dash = 0.12f},
     .files = {u"/chara/vbat.rani", u"/chara/vbat.rbox"}},
    // The golem: enough MP for its explosions and flare bursts.
    {.id = 44,
     .name = {u"ゴーレム", u"Golem"},
     .weights = {9, 9, 4, 2, 9, 5},
     .body = {1.3f, 2.6f, 220},
     .motion = {.jump = 0.1f, .rise = 0.1f, .walk = 0.03f, .leap = 0.05f, .dash = 0.07f},
     .files = {u"/chara/golem.rani", u"/chara/golem.rbox"}},
    // The skeleton: its file pairs (the second colour set its own) are the game's.
    {.id = 45,
     .name = {u"スケルトン", u"Skeleton"},
     .weights = {8, 5, 3, 6, 5, 1},
     .body = {0.8f, 1.85f, 40},
     .motion =
         {.jump = 0.1171875f, .rise = 0.1171875f, .walk = 0.04f, .leap = 0.065f, .dash = 0.1f},
     .box = {1.44f, 1.95f},
     .files = {u"/chara/skeleton.rani", u"/chara/skeleton.rbox"},
     .otherColours = {{{u"/chara/skeleton2P.rani", u"/chara/skeleton2P.rbox"}}}},
    // The skeleton mage: MP for its long stream; its file pair and the second colour set's are
    // the game's names.
    {.id = 46,
     .name = {u"スケルトンメイジ", u"Skeleton Mage"},
     .fullName = {u"骸骨の魔術師", u"Skeleton Mage"},
     .weights = {4, 4, 11, 5, 5, 9},
     .body = {0.8f, 1.9f, 60},
     .motion = {.jump = 0.115f, .rise = 0.115f, .walk = 0.04f, .leap = 0.065f, .dash = 0.09f},
     .files = {u"/chara/skeleton_magic.rani", u"/chara/skeleton_magic.rbox"},
     .otherColours = {{{u"/chara/skeleton_magic2P.rani", u"/chara/skeleton_magic2P.rbox"}}},
     .firstTwoOnly = true},
    // The zombie: the take-off, walk and hop speeds are the game's.
    {.id = 47,
     .name = {u"ゾンビ", u"Zombie"},
     .weights = {8, 6, 2, 3, 7, 1},
     .body = {0.85f, 1.8f, 60},
     .motion =
         {.jump = 0.1171875f, .rise = 0.1171875f, .walk = 0.03f, .leap = 0.05f, .dash = 0.09f},
     .box = {1.3f, 1.9f},
     .files = {u"/chara/zombi.rani", u"/chara/zombi.rbox"}},
    // The daemon: high in Mind and Piety, as its specials spend up to 200 MP each.
    {.id = 48,
     .name = {u"デーモン", u"Daemon"},
     .weights = {8, 7, 9, 4, 9, 9},
     .body = {1.1f, 2.3f, 160},
     .motion = {.jump = 0.12f, .rise = 0.12f, .walk = 0.035f, .leap = 0.06f, .dash = 0.08f},
     .files = {u"/chara/daemon.rani", u"/chara/daemon.rbox"}},
    // The dragon: the body is the game's.
    {.id = 49,
     .name = {u"ドラゴン", u"Dragon"},
     .weights = {12, 10, 9, 5, 8, 4},
     .body = {2.15f, 5.44f, 1000},
     .motion = {.jump = 0.125f, .rise = 0.125f, .walk = 0.05f, .leap = 0.07f, .dash = 0.1f},
     .box = {4.4f, 11.0f},
     .files = {u"/chara/dragon.rani", u"/chara/dragon.rbox"}},
    {.id = 50,
     .name = {u"王", u"King"},
     .fullName = {u"古き王", u"The Old King"},
     .body = kKnightBody,
     .motion = kKnightMotion,
     .box = kFighterBox,
     .files = {u"/chara/king.rani", u"/chara/king.rbox"}},
    {.id = 51,
     .name = {u"イルダ", u"Iruda"},
     .body = {0.8f, 1.7f, 60},
     .files = {u"/chara/iruda.rani", u"/chara/iruda.rbox"}},
    villager(52, 0.6f, 1.2f, u"/chara/boy.rani", u"/chara/boy.rbox"),
    villager(53, 0.6f, 1.4f, u"/chara/girl_a.rani", u"/chara/girl_a.rbox"),
    villager(54, 0.6f, 1.4f, u"/chara/girl_b.rani", u"/chara/girl_b.rbox"),
    // The young men and the older woman have second colour sets, named as the game names them.
    withSecondColours(villager(55, 0.8f, 1.8f, u"/chara/seinen.rani", u"/chara/seinen.rbox"),
                      {u"/chara/seinen2P.rani", u"/chara/seinen2P.rbox"}),
    withSecondColours(villager(56, 0.8f, 1.8f, u"/chara/seinenB.rani", u"/chara/seinenB.rbox"),
                      {u"/chara/seinenB2P.rani", u"/chara/seinenB2P.rbox"}),
    villager(57, 0.9f, 1.75f, u"/chara/chuunen.rani", u"/chara/chuunen.rbox"),
    villager(58, 0.7f, 1.6f, u"/chara/musume.rani", u"/chara/musume.rbox"),
    withSecondColours(villager(59, 0.8f, 1.55f, u"/chara/obasan.rani", u"/chara/obasan.rbox"),
                      {u"/chara/obasan2P.rani", u"/chara/obasan2P.rbox"}),
    villager(60, 0.8f, 1.5f, u"/chara/jii.rani", u"/chara/jii.rbox"),
    villager(61, 0.8f, 1.45f, u"/chara/baa.rani", u"/chara/baa.rbox"),
    // The stage props: their animation files are the game's.
    prop(62, 0.8f, 1.0f, u"/chara_bg/taru.rani", u"/chara_bg/taru.rbox"),
    prop(63, 1.6f, 1.0f, u"/chara_bg/saku.rani", u"/chara_bg/saku.rbox"),
    prop(64, 0.9f, 0.9f, u"/chara_bg/hako.rani", u"/chara_bg/hako.rbox"),
    prop(65, 1.2f, 3.0f, u"/chara_bg/ki.rani", u"/chara_bg/ki.rbox"),
    prop(66, 0.6f, 2.4f, u"/chara_bg/take.rani", u"/chara_bg/take.rbox"),
    prop(67, 0.7f, 0.8f, u"/chara_bg/kinoko.rani", u"/chara_bg/kinoko.rbox"),
    prop(68, 1.2f, 1.0f, u"/chara_bg/iwa.rani", u"/chara_bg/iwa.rbox", 80),
    prop(69, 0.6f, 1.0f, u"/chara_bg/hono_s.rani", u"/chara_bg/hono_s.rbox"),
    prop(70, 0.6f, 1.0f, u"/chara_bg/hono_s2.rani", u"/chara_bg/hono_s2.rbox"),
    prop(71, 1.0f, 1.6f, u"/chara_bg/hono_d.rani", u"/chara_bg/hono_d.rbox"),
    prop(72, 1.2f, 1.2f, u"/chara/nazo.rani", u"/chara/nazo.rbox"),
    prop(73, 0.7f, 1.2f, u"/chara_bg/i_stone.rani", u"/chara_bg/i_stone.rbox"),
    // The witch's scene twin: her art and body, and no cane.
    withId(kWitch, 74),
    prop(75, 0.8f, 2.5f, u"/chara_bg/shining.rani", u"/chara_bg/shining.rbox"),
    prop(76, 0.8f, 0.8f, u"/chara_bg/codeSet.rani", u"/chara_bg/codeSet.rbox"),
    prop(77, 0.8f, 0.8f, u"/chara_bg/codein.rani", u"/chara_bg/codein.rbox"),
    prop(78, 0.8f, 2.5f, u"/chara_bg/shining.rani", u"/chara_bg/shining.rbox"),
};

constexpr bool eachIdOnce() {
    std::array<bool, kCharaTypeIdCount> seen{};
    for (const SampleRow& row : kSampleRows) {
        if (row.id < 1 || row.id >= kCharaTypeIdCount || seen[row.id]) return false;
        seen[row.id] = true;
    }
    return true;
}
static_assert(eachIdOnce());

constexpr void applyRow(LCharaTypeParam& p, const SampleRow& row) {
    for (int lang = 0; lang < 2; ++lang) {
        p.shortName[lang] = row.name[lang];
        p.fullName[lang] = row.fullName[lang] ? row.fullName[lang] : row.name[lang];
        p.profile[lang] = row.profile[lang];
    }
    if (row.weights != LStats{}) {
        p.weights = block(row.weights);
        p.versusWeights = block(row.versus != LStats{} ? row.versus : row.weights);
    }
    p.bodyWidth = row.body.width;
    p.bodyHeight = row.body.height;
    p.weight = row.body.weight;
    p.jumpSpeed = row.motion.jump;
    p.jumpForwardRise = row.motion.rise;
    p.walkSpeed = row.motion.walk;
    p.jumpForwardSpeed = row.motion.leap;
    p.dashSpeed = row.motion.dash;
    p.boxMarginX = row.box.marginX;
    p.boxMarginTop = row.box.marginTop;
    for (int v = 0; v < (row.firstTwoOnly ? 2 : kCharaVariantCount); ++v) p.assets[v] = row.files;
    for (std::size_t v = 0; v < row.otherColours.size(); ++v)
        if (row.otherColours[v].rani) p.assets[v + 1] = row.otherColours[v];
    p.previewAnimBase = row.previewAnimBase;
    p.unlockItems[0] = row.unlockItem;
}

constexpr std::array<LCharaTypeParam, kCharaTypeIdCount> makeParams() {
    std::array<LCharaTypeParam, kCharaTypeIdCount> rows{};
    rows[0].shortName[0] = rows[0].shortName[1] = u"Error";
    for (const SampleRow& row : kSampleRows) applyRow(rows[std::size_t(row.id)], row);
    return rows;
}

constexpr std::array<LCharaTypeParam, kCharaTypeIdCount> kParams = makeParams();
static_assert(kParams.size() == kCharaTypeIdCount);

}  // namespace

const std::array<LCharaTypeParam, kCharaTypeIdCount>& charaTypeParams() {
    return kParams;
}

const LCharaTypeParam& charaTypeParam(int typeId) {
    return typeId >= 0 && typeId < kCharaTypeIdCount ? kParams[typeId] : kParams[0];
}

const char* charaObjectName(int typeId) {
    return typeId > 0 && typeId < kCharaTypeIdCount ? kObjectNames[typeId] : nullptr;
}
