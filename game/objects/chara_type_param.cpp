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

constexpr StatBlock block(std::uint8_t affinity, std::uint8_t cls,
                          std::array<std::int16_t, kStatCount> stats) {
    StatBlock b;
    b.affinity = affinity;
    b.cls = cls;
    b.stats = stats;
    return b;
}

constexpr void setBody(LCharaTypeParam& p, float width, float height, float weight) {
    p.bodyWidth = width;
    p.bodyHeight = height;
    p.weight = weight;
}

// Sample rows: the menus' names and profile lines of the playable fighters 1-8.
struct FighterTexts {
    const char16_t* shortName[2];
    const char16_t* fullName[2];
    const char16_t* profile[2];
};
constexpr std::array<FighterTexts, 8> kFighterTexts = {{
    {{u"ヴォスク", u"Vosk"},
     {u"剣士ヴォスク", u"Vosk the Swordsman"},
     {u"旅の剣士。まっすぐな剣で道をひらく。",
      u"A travelling swordsman who cuts a straight path."}},
    {{u"リンナ", u"Linna"},
     {u"盗賊リンナ", u"Linna the Thief"},
     {u"身軽な盗賊。宝箱には目がない。", u"A nimble thief who cannot pass a chest."}},
    {{u"ゾゾ", u"Zozo"},
     {u"魔法使いゾゾ", u"Zozo the Mage"},
     {u"火と雷をあやつる若い魔法使い。", u"A young mage of fire and thunder."}},
    {{u"ピップ", u"Pip"},
     {u"遊び人ピップ", u"Pip the Jester"},
     {u"気まぐれな遊び人。運だけは強い。", u"A fickle jester with uncommon luck."}},
    {{u"アンセル", u"Ansel"},
     {u"僧侶アンセル", u"Brother Ansel"},
     {u"仲間を癒やす山寺の僧侶。", u"A mountain monk who mends his friends."}},
    {{u"カエデ", u"Kaede"},
     {u"侍カエデ", u"Kaede the Samurai"},
     {u"一太刀に全てをかける侍。", u"A samurai who puts all into one stroke."}},
    {{u"ドルゴ", u"Dorgo"},
     {u"武闘家ドルゴ", u"Dorgo the Brawler"},
     {u"素手で岩を割る武闘家。", u"A brawler who splits rocks bare-handed."}},
    {{u"ミーナ", u"Mina"},
     {u"商人ミーナ", u"Mina the Merchant"},
     {u"猫の商人。店はいつも開いている。", u"A cat merchant whose shop never closes."}},
}};

constexpr void setFighterTexts(std::array<LCharaTypeParam, kCharaTypeIdCount>& rows) {
    for (std::size_t i = 0; i < kFighterTexts.size(); ++i) {
        LCharaTypeParam& row = rows[i + 1];
        for (int lang = 0; lang < 2; ++lang) {
            row.shortName[lang] = kFighterTexts[i].shortName[lang];
            row.fullName[lang] = kFighterTexts[i].fullName[lang];
            row.profile[lang] = kFighterTexts[i].profile[lang];
        }
    }
}

// The thief (type 2): the take-off speed its action set computes its leaps from is the game's;
// the rest are sample rows, with the sample root's files for every variant.
constexpr void setTouzokuRow(std::array<LCharaTypeParam, kCharaTypeIdCount>& rows) {
    LCharaTypeParam& row = rows[2];
    row.jumpSpeed = 0.125f;
    row.weights = block(0, 5, {8, 3, 6, 5, 6, 2});
    row.versusWeights = block(0, 5, {8, 4, 8, 6, 10, 3});
    setBody(row, 0.9f, 1.7f, 45);
    row.jumpForwardRise = 0.125f;
    row.walkSpeed = 0.05f;
    row.jumpForwardSpeed = 0.08f;
    row.dashSpeed = 0.115f;
    row.boxMarginX = 1.3f;
    row.boxMarginTop = 1.8f;
    for (LCharaAssetPaths& a : row.assets) a = {u"/chara/touzoku.rani", u"/chara/touzoku.rbox"};
}

// Sample row: the zozoko (type 3), a light caster; its walk speed, 0.045, sets its hover's top
// speed; its art comes from the sample root.
constexpr void setZozokoRow(std::array<LCharaTypeParam, kCharaTypeIdCount>& rows) {
    LCharaTypeParam& zozoko = rows[3];
    zozoko.weights = block(0, 5, {8, 3, 9, 6, 5, 2});
    zozoko.versusWeights = block(0, 5, {8, 4, 10, 6, 9, 3});
    setBody(zozoko, 0.9f, 1.6f, 40);
    zozoko.jumpSpeed = 0.1171875f;
    zozoko.jumpForwardRise = 0.1171875f;
    zozoko.walkSpeed = 0.045f;
    zozoko.jumpForwardSpeed = 0.07f;
    zozoko.dashSpeed = 0.1f;
    zozoko.boxMarginX = 1.44f;
    zozoko.boxMarginTop = 1.92f;
    for (LCharaAssetPaths& a : zozoko.assets) a = {u"/chara/zozoko.rani", u"/chara/zozoko.rbox"};
}

// Sample row: the jester (type 4), light and quick, drawn by the sample root's character kit.
constexpr void setAsobininRow(std::array<LCharaTypeParam, kCharaTypeIdCount>& rows) {
    LCharaTypeParam& row = rows[4];
    row.weights = block(0, 5, {6, 4, 8, 9, 4, 4});
    row.versusWeights = block(0, 5, {7, 5, 9, 9, 8, 4});
    setBody(row, 0.9f, 1.7f, 40);
    row.jumpSpeed = 0.125f;
    row.jumpForwardRise = 0.125f;
    row.walkSpeed = 0.05f;
    row.jumpForwardSpeed = 0.08f;
    row.dashSpeed = 0.11f;
    row.boxMarginX = 1.44f;
    row.boxMarginTop = 1.92f;
    for (LCharaAssetPaths& a : row.assets) a = {u"/chara/asobinin.rani", u"/chara/asobinin.rbox"};
}

// Sample row: the monk (type 5), a slow, sturdy healer high in Mind and Piety, with his file
// pair for every variant.
constexpr void setMonkRow(std::array<LCharaTypeParam, kCharaTypeIdCount>& rows) {
    LCharaTypeParam& monk = rows[5];
    monk.weights = block(0, 5, {6, 6, 8, 4, 6, 10});
    monk.versusWeights = block(0, 5, {7, 7, 9, 5, 9, 8});
    setBody(monk, 1.1f, 1.86f, 65);
    monk.jumpSpeed = 0.109375f;
    monk.jumpForwardRise = 0.109375f;
    monk.walkSpeed = 0.04f;
    monk.jumpForwardSpeed = 0.065f;
    monk.dashSpeed = 0.095f;
    monk.boxMarginX = 1.44f;
    monk.boxMarginTop = 1.92f;
    for (LCharaAssetPaths& a : monk.assets) a = {u"/chara/monk.rani", u"/chara/monk.rbox"};
}

// Sample row: the samurai, heavier and slower on foot than the heroine, with a longer dash.
constexpr void setSamuraiRow(std::array<LCharaTypeParam, kCharaTypeIdCount>& rows) {
    LCharaTypeParam& samurai = rows[6];
    samurai.weights = block(0, 5, {11, 5, 2, 6, 3, 1});
    samurai.versusWeights = block(0, 5, {11, 6, 6, 6, 8, 3});
    setBody(samurai, 1, 1.95f, 60);
    samurai.jumpSpeed = 0.1125f;
    samurai.jumpForwardRise = 0.1125f;
    samurai.walkSpeed = 0.042f;
    samurai.jumpForwardSpeed = 0.07f;
    samurai.dashSpeed = 0.12f;
    samurai.boxMarginX = 1.5f;
    samurai.boxMarginTop = 1.98f;
    for (LCharaAssetPaths& a : samurai.assets) a = {u"/chara/samurai.rani", u"/chara/samurai.rbox"};
}

// The brawler (type 7): his jump take-off speed and drift factor are the game's; the rest are
// sample rows (weights, body, speeds and the sample root's file pair for every variant).
constexpr void setButoukaRow(std::array<LCharaTypeParam, kCharaTypeIdCount>& rows) {
    LCharaTypeParam& b = rows[7];
    b.jumpSpeed = 0.1328125f;
    b.jumpForwardSpeed = 0.075f;
    b.weights = block(0, 5, {12, 6, 2, 6, 5, 1});
    b.versusWeights = block(0, 5, {12, 7, 6, 6, 9, 3});
    setBody(b, 1.1f, 1.95f, 70);
    b.jumpForwardRise = 0.1328125f;
    b.walkSpeed = 0.045f;
    b.dashSpeed = 0.11f;
    b.boxMarginX = 1.5f;
    b.boxMarginTop = 1.98f;
    for (LCharaAssetPaths& a : b.assets) a = {u"/chara/butouka.rani", u"/chara/butouka.rbox"};
}

// Sample row: the neko (type 8), light and quick, with her file pair for every variant.
constexpr void setNekoRow(std::array<LCharaTypeParam, kCharaTypeIdCount>& rows) {
    LCharaTypeParam& neko = rows[8];
    neko.weights = block(0, 5, {8, 3, 5, 10, 6, 4});
    neko.versusWeights = block(0, 5, {8, 4, 6, 10, 8, 4});
    setBody(neko, 0.8f, 1.5f, 40);
    neko.jumpSpeed = 0.1328125f;
    neko.jumpForwardRise = 0.1171875f;
    neko.walkSpeed = 0.05f;
    neko.jumpForwardSpeed = 0.085f;
    neko.dashSpeed = 0.12f;
    neko.boxMarginX = 1.2f;
    neko.boxMarginTop = 1.6f;
    for (LCharaAssetPaths& a : neko.assets) a = {u"/chara/neko.rani", u"/chara/neko.rbox"};
}

// Sample rows: the knight family's bodies, motion, names and one file pair for every variant.
constexpr void setKnightBody(LCharaTypeParam& p, const char16_t* rani, const char16_t* rbox) {
    setBody(p, 1.1f, 2.0f, 70);
    p.jumpSpeed = 0.11f;
    p.jumpForwardRise = 0.11f;
    p.walkSpeed = 0.04f;
    p.jumpForwardSpeed = 0.07f;
    p.dashSpeed = 0.1f;
    p.boxMarginX = 1.44f;
    p.boxMarginTop = 1.92f;
    for (LCharaAssetPaths& a : p.assets) a = {rani, rbox};
}

constexpr void setNames(LCharaTypeParam& p, const char16_t* ja, const char16_t* en,
                        const char16_t* fullJa, const char16_t* fullEn) {
    p.shortName[0] = ja;
    p.shortName[1] = en;
    p.fullName[0] = fullJa;
    p.fullName[1] = fullEn;
}

constexpr void setDknightRow(std::array<LCharaTypeParam, kCharaTypeIdCount>& rows) {
    LCharaTypeParam& p = rows[9];
    p.weights = block(0, 5, {12, 6, 3, 5, 3, 1});
    p.versusWeights = block(0, 5, {12, 6, 7, 5, 9, 3});
    setKnightBody(p, u"/chara/dknight.rani", u"/chara/dknight.rbox");
    setNames(p, u"ブラム", u"Bram", u"黒騎士ブラム", u"Bram the Black Knight");
    p.profile[0] = u"黒い鎧の騎士。剣と炎の魔法を使う。";
    p.profile[1] = u"A knight in black armour who wields sword and flame.";
}

constexpr void setDknight2Row(std::array<LCharaTypeParam, kCharaTypeIdCount>& rows) {
    LCharaTypeParam& p = rows[10];
    p.weights = block(0, 5, {11, 5, 4, 6, 3, 1});
    p.versusWeights = block(0, 5, {11, 5, 8, 6, 9, 3});
    setKnightBody(p, u"/chara/dknight2.rani", u"/chara/dknight2.rbox");
    setNames(p, u"セリス", u"Seris", u"蒼騎士セリス", u"Seris the Blue Knight");
    p.profile[0] = u"離れた敵をも斬る蒼い鎧の騎士。";
    p.profile[1] = u"A knight in blue armour whose blade reaches distant foes.";
}

constexpr void setGuardianRow(std::array<LCharaTypeParam, kCharaTypeIdCount>& rows) {
    LCharaTypeParam& p = rows[11];
    setKnightBody(p, u"/chara/guardian.rani", u"/chara/guardian.rbox");
    setBody(p, 1.3f, 2.4f, 120);
    setNames(p, u"ガーディアン", u"Guardian", u"城のガーディアン", u"Castle Guardian");
}

constexpr void setKingRow(std::array<LCharaTypeParam, kCharaTypeIdCount>& rows) {
    LCharaTypeParam& p = rows[50];
    setKnightBody(p, u"/chara/king.rani", u"/chara/king.rbox");
    setNames(p, u"王", u"King", u"古き王", u"The Old King");
}

// The witch (12), her cane (13) and her scene twin (74, her art and no cane). The jump take-off
// speed is the game's; the rest are sample rows: bodies, weights, names and asset paths.
constexpr void setLittlewitchRows(std::array<LCharaTypeParam, kCharaTypeIdCount>& rows) {
    for (int id : {12, 74}) {
        LCharaTypeParam& p = rows[id];
        p.jumpSpeed = 0.109375f;
        setBody(p, 0.7f, 1.5f, 45);
        p.weights = p.versusWeights = block(0, 5, {4, 5, 10, 6, 6, 3});
        for (LCharaAssetPaths& a : p.assets)
            a = {u"/chara/littlewitch.rani", u"/chara/littlewitch.rbox"};
        setNames(p, u"魔女", u"Witch", u"小さな魔女", u"The Little Witch");
    }
    LCharaTypeParam& cane = rows[13];
    setBody(cane, 0.3f, 1.2f, 10);
    for (LCharaAssetPaths& a : cane.assets) a = {u"/chara/cane.rani", u"/chara/cane.rbox"};
    setNames(cane, u"杖", u"Cane", u"魔女の杖", u"The Witch's Cane");
}

// The squid bosses (types 14 and 15): the body size and jump take-off speed are the game's; the
// rest are sample rows (weights, speeds, names and the sample root's file pairs).
constexpr void setIkaRows(std::array<LCharaTypeParam, kCharaTypeIdCount>& rows) {
    for (int id : {14, 15}) {
        LCharaTypeParam& ika = rows[std::size_t(id)];
        setBody(ika, 1.05f, 2.71f, 150);
        ika.jumpSpeed = 0.1328125f;
        ika.weights = block(0, 5, {9, 7, 6, 6, 6, 3});
        ika.versusWeights = ika.weights;
        ika.jumpForwardRise = 0.1328125f;
        ika.walkSpeed = 0.04f;
        ika.jumpForwardSpeed = 0.07f;
        ika.dashSpeed = 0.1f;
        ika.boxMarginX = 1.6f;
        ika.boxMarginTop = 2.8f;
    }
    rows[14].shortName[0] = rows[14].fullName[0] = u"イカ";
    rows[14].shortName[1] = rows[14].fullName[1] = u"Ika";
    rows[15].shortName[0] = rows[15].fullName[0] = u"イカ・ナシ";
    rows[15].shortName[1] = rows[15].fullName[1] = u"Ika Nashi";
    for (LCharaAssetPaths& a : rows[14].assets) a = {u"/chara/ika.rani", u"/chara/ika.rbox"};
    for (LCharaAssetPaths& a : rows[15].assets)
        a = {u"/chara/ika_nashi.rani", u"/chara/ika_nashi.rbox"};
}

// Sample rows: the demon lord's scene figure (16) and fighting form (17), tall and heavy, and the
// option ring it summons (18), small and light. Every variant of each uses its one file pair.
constexpr void setMaouRows(std::array<LCharaTypeParam, kCharaTypeIdCount>& rows) {
    LCharaTypeParam& figure = rows[16];
    LCharaTypeParam& lord = rows[17];
    for (LCharaTypeParam* p : {&figure, &lord}) {
        setBody(*p, 1.1f, 2.3f, 160);
        p->weights = p->versusWeights = block(0, 5, {9, 7, 12, 6, 7, 3});
        p->jumpSpeed = p->jumpForwardRise = 0.109375f;
        p->walkSpeed = 0.035f;
        p->jumpForwardSpeed = 0.06f;
        p->dashSpeed = 0.09f;
        p->boxMarginX = 1.6f;
        p->boxMarginTop = 2.4f;
        setNames(*p, u"魔王", u"Demon Lord", u"魔王", u"The Demon Lord");
    }
    for (LCharaAssetPaths& a : figure.assets)
        a = {u"/chara/maou1EV1.rani", u"/chara/maou1EV1.rbox"};
    for (LCharaAssetPaths& a : lord.assets) a = {u"/chara/maou2.rani", u"/chara/maou2.rbox"};
    LCharaTypeParam& ring = rows[18];
    setBody(ring, 0.6f, 1.2f, 20);
    ring.weights = ring.versusWeights = block(0, 5, {3, 4, 6, 3, 3, 1});
    setNames(ring, u"オプションリング", u"Option Ring", u"オプションリング", u"Option Ring");
    for (LCharaAssetPaths& a : ring.assets)
        a = {u"/chara/option_ring.rani", u"/chara/option_ring.rbox"};
}

// Sample row: the camera-target type (27), drawn as a gargoyle in both variants.
constexpr void setEmptyRow(std::array<LCharaTypeParam, kCharaTypeIdCount>& rows) {
    LCharaTypeParam& e = rows[27];
    e.weights = e.versusWeights = block(0, 5, {6, 6, 2, 4, 4, 1});
    setBody(e, 0.9f, 1.7f, 80);
    e.walkSpeed = 0.035f;
    e.dashSpeed = 0.08f;
    for (LCharaAssetPaths& a : e.assets) a = {u"/chara/gargoyle.rani", u"/chara/gargoyle.rbox"};
}

// Sample row: the ghost (type 28), light and slow, a caster high in Mind.
constexpr void setGhostRow(std::array<LCharaTypeParam, kCharaTypeIdCount>& rows) {
    LCharaTypeParam& g = rows[28];
    g.shortName[0] = g.fullName[0] = u"ゴースト";
    g.shortName[1] = g.fullName[1] = u"Ghost";
    g.weights = g.versusWeights = block(0, 5, {3, 3, 9, 4, 6, 1});
    setBody(g, 0.8f, 1.6f, 20);
    g.walkSpeed = 0.03f;
    g.dashSpeed = 0.07f;
    for (LCharaAssetPaths& a : g.assets) a = {u"/chara/ghost.rani", u"/chara/ghost.rbox"};
}

// Sample row: the killer bee (type 29), a small, light flier, quick and weak.
constexpr void setKillerbeeRow(std::array<LCharaTypeParam, kCharaTypeIdCount>& rows) {
    LCharaTypeParam& b = rows[29];
    b.shortName[0] = b.fullName[0] = u"キラービー";
    b.shortName[1] = b.fullName[1] = u"Killer Bee";
    b.weights = b.versusWeights = block(0, 5, {5, 3, 5, 8, 4, 1});
    setBody(b, 0.6f, 0.9f, 15);
    b.walkSpeed = 0.04f;
    b.dashSpeed = 0.1f;
    b.jumpSpeed = b.jumpForwardRise = 0.1f;
    b.jumpForwardSpeed = 0.07f;
    for (LCharaAssetPaths& a : b.assets) a = {u"/chara/killerbee.rani", u"/chara/killerbee.rbox"};
}

// Sample rows: the four soldiers (types 31 to 34), each with its own file pair.
constexpr void setSoldierRows(std::array<LCharaTypeParam, kCharaTypeIdCount>& rows) {
    struct Soldier {
        int id;
        const char16_t* ja;
        const char16_t* en;
        LCharaAssetPaths files;
        std::int16_t strength;
    };
    constexpr Soldier kSoldiers[] = {
        {31, u"兵士", u"Soldier", {u"/chara/e_soldier.rani", u"/chara/e_soldier.rbox"}, 6},
        {32,
         u"重装兵",
         u"Heavy Soldier",
         {u"/chara/e_soldier_h.rani", u"/chara/e_soldier_h.rbox"},
         9},
        {33,
         u"雑兵",
         u"Conscript",
         {u"/chara/e_soldier_zako.rani", u"/chara/e_soldier_zako.rbox"},
         4},
        {34, u"兵長", u"Captain", {u"/chara/e_soldier_b.rani", u"/chara/e_soldier_b.rbox"}, 8},
    };
    for (const Soldier& s : kSoldiers) {
        LCharaTypeParam& p = rows[std::size_t(s.id)];
        p.shortName[0] = p.fullName[0] = s.ja;
        p.shortName[1] = p.fullName[1] = s.en;
        p.weights = p.versusWeights = block(0, 5, {s.strength, s.strength, 3, 5, 4, 1});
        setBody(p, 0.9f, 1.8f, 55);
        p.walkSpeed = 0.04f;
        p.dashSpeed = 0.09f;
        p.jumpSpeed = p.jumpForwardRise = 0.109375f;
        p.jumpForwardSpeed = 0.065f;
        for (LCharaAssetPaths& a : p.assets) a = s.files;
    }
    rows[32].bodyHeight = 2.1f;
}

// The dragon (type 49): the body size and weight are the game's; the rest are sample rows
// (weights, speeds, names and the sample root's file pair for every variant).
constexpr void setDragonRow(std::array<LCharaTypeParam, kCharaTypeIdCount>& rows) {
    LCharaTypeParam& d = rows[49];
    setBody(d, 2.15f, 5.44f, 1000);
    d.weights = d.versusWeights = block(0, 5, {12, 10, 9, 5, 8, 4});
    d.walkSpeed = 0.05f;
    d.dashSpeed = 0.1f;
    d.jumpSpeed = d.jumpForwardRise = 0.125f;
    d.jumpForwardSpeed = 0.07f;
    d.boxMarginX = 4.4f;
    d.boxMarginTop = 11.0f;
    d.shortName[0] = d.fullName[0] = u"ドラゴン";
    d.shortName[1] = d.fullName[1] = u"Dragon";
    for (LCharaAssetPaths& a : d.assets) a = {u"/chara/dragon.rani", u"/chara/dragon.rbox"};
}

// Sample rows: the townsfolk (types 52-61), small people with their file pair
// for every variant.
constexpr void setVillagerRows(std::array<LCharaTypeParam, kCharaTypeIdCount>& rows) {
    struct Villager {
        int id;
        float width, height;
        const char16_t* rani;
        const char16_t* rbox;
    };
    constexpr std::array<Villager, 10> kVillagers = {{
        {52, 0.6f, 1.2f, u"/chara/boy.rani", u"/chara/boy.rbox"},
        {53, 0.6f, 1.4f, u"/chara/girl_a.rani", u"/chara/girl_a.rbox"},
        {54, 0.6f, 1.4f, u"/chara/girl_b.rani", u"/chara/girl_b.rbox"},
        {55, 0.8f, 1.8f, u"/chara/seinen.rani", u"/chara/seinen.rbox"},
        {56, 0.8f, 1.8f, u"/chara/seinenB.rani", u"/chara/seinenB.rbox"},
        {57, 0.9f, 1.75f, u"/chara/chuunen.rani", u"/chara/chuunen.rbox"},
        {58, 0.7f, 1.6f, u"/chara/musume.rani", u"/chara/musume.rbox"},
        {59, 0.8f, 1.55f, u"/chara/obasan.rani", u"/chara/obasan.rbox"},
        {60, 0.8f, 1.5f, u"/chara/jii.rani", u"/chara/jii.rbox"},
        {61, 0.8f, 1.45f, u"/chara/baa.rani", u"/chara/baa.rbox"},
    }};
    for (const Villager& v : kVillagers) {
        LCharaTypeParam& row = rows[std::size_t(v.id)];
        setBody(row, v.width, v.height, 45);
        row.walkSpeed = 0.035f;
        row.jumpSpeed = 0.1f;
        row.boxMarginX = 1.2f;
        row.boxMarginTop = v.height + 0.1f;
        for (LCharaAssetPaths& a : row.assets) a = {v.rani, v.rbox};
    }
}

// The stage props (types 62-73, 75-78): their animation files are the game's; the bodies and the
// box files beside them are sample rows.
constexpr void setStageObjectRows(std::array<LCharaTypeParam, kCharaTypeIdCount>& rows) {
    struct Prop {
        int id;
        float width, height;
        const char16_t* rani;
        const char16_t* rbox;
    };
    constexpr std::array<Prop, 16> kProps = {{
        {62, 0.8f, 1.0f, u"/chara_bg/taru.rani", u"/chara_bg/taru.rbox"},
        {63, 1.6f, 1.0f, u"/chara_bg/saku.rani", u"/chara_bg/saku.rbox"},
        {64, 0.9f, 0.9f, u"/chara_bg/hako.rani", u"/chara_bg/hako.rbox"},
        {65, 1.2f, 3.0f, u"/chara_bg/ki.rani", u"/chara_bg/ki.rbox"},
        {66, 0.6f, 2.4f, u"/chara_bg/take.rani", u"/chara_bg/take.rbox"},
        {67, 0.7f, 0.8f, u"/chara_bg/kinoko.rani", u"/chara_bg/kinoko.rbox"},
        {68, 1.2f, 1.0f, u"/chara_bg/iwa.rani", u"/chara_bg/iwa.rbox"},
        {69, 0.6f, 1.0f, u"/chara_bg/hono_s.rani", u"/chara_bg/hono_s.rbox"},
        {70, 0.6f, 1.0f, u"/chara_bg/hono_s2.rani", u"/chara_bg/hono_s2.rbox"},
        {71, 1.0f, 1.6f, u"/chara_bg/hono_d.rani", u"/chara_bg/hono_d.rbox"},
        {72, 1.2f, 1.2f, u"/chara/nazo.rani", u"/chara/nazo.rbox"},
        {73, 0.7f, 1.2f, u"/chara_bg/i_stone.rani", u"/chara_bg/i_stone.rbox"},
        {75, 0.8f, 2.5f, u"/chara_bg/shining.rani", u"/chara_bg/shining.rbox"},
        {76, 0.8f, 0.8f, u"/chara_bg/codeSet.rani", u"/chara_bg/codeSet.rbox"},
        {77, 0.8f, 0.8f, u"/chara_bg/codein.rani", u"/chara_bg/codein.rbox"},
        {78, 0.8f, 2.5f, u"/chara_bg/shining.rani", u"/chara_bg/shining.rbox"},
    }};
    for (const Prop& p : kProps) {
        LCharaTypeParam& row = rows[std::size_t(p.id)];
        setBody(row, p.width, p.height, 1000);
        row.boxMarginX = p.width;
        row.boxMarginTop = p.height;
        for (LCharaAssetPaths& a : row.assets) a = {p.rani, p.rbox};
    }
}

// The oak (type 25): its files are the game's; the rest are sample rows: a broad, heavy body,
// slow on its feet, strong and hard to hurt.
constexpr void setOakRow(std::array<LCharaTypeParam, kCharaTypeIdCount>& rows) {
    LCharaTypeParam& p = rows[25];
    p.shortName[0] = p.fullName[0] = u"オーク";
    p.shortName[1] = p.fullName[1] = u"Oak";
    p.weights = p.versusWeights = block(0, 5, {8, 8, 2, 3, 8, 1});
    setBody(p, 1.1f, 1.9f, 90);
    p.walkSpeed = 0.035f;
    p.dashSpeed = 0.075f;
    p.jumpSpeed = p.jumpForwardRise = 0.1f;
    p.jumpForwardSpeed = 0.055f;
    for (LCharaAssetPaths& a : p.assets) a = {u"/chara/oak.rani", u"/chara/oak.rbox"};
}

// Sample rows of the foot soldiers (types 30, 35, 36) and the bandit henchmen (types 37, 38):
// names, weights, bodies and speeds, and one file pair (the game's file names) for every
// variant, since the sample root keeps the second colour set in the same files.
struct FootSoldier {
    int id;
    const char16_t* ja;
    const char16_t* en;
    LCharaAssetPaths files;
    std::int16_t strength, speed;
};

constexpr void setFootSoldierRow(std::array<LCharaTypeParam, kCharaTypeIdCount>& rows,
                                 const FootSoldier& s) {
    LCharaTypeParam& p = rows[std::size_t(s.id)];
    p.shortName[0] = p.fullName[0] = s.ja;
    p.shortName[1] = p.fullName[1] = s.en;
    p.weights = p.versusWeights = block(0, 5, {s.strength, s.strength, 3, s.speed, 4, 1});
    setBody(p, 0.9f, 1.8f, 55);
    p.walkSpeed = 0.04f;
    p.dashSpeed = 0.09f;
    p.jumpSpeed = p.jumpForwardRise = 0.109375f;
    p.jumpForwardSpeed = 0.065f;
    for (LCharaAssetPaths& a : p.assets) a = s.files;
}

constexpr void setFootSoldierRows(std::array<LCharaTypeParam, kCharaTypeIdCount>& rows) {
    constexpr FootSoldier kRows[] = {
        {30, u"歩兵", u"Footman", {u"/chara/soldier.rani", u"/chara/soldier.rbox"}, 5, 5},
        {35, u"突撃兵", u"Raider", {u"/chara/o_soldier.rani", u"/chara/o_soldier.rbox"}, 6, 6},
        {36, u"槍兵", u"Lancer", {u"/chara/s_soldier.rani", u"/chara/s_soldier.rbox"}, 7, 5},
    };
    for (const FootSoldier& s : kRows) setFootSoldierRow(rows, s);
}

constexpr void setTouzokuzakoRows(std::array<LCharaTypeParam, kCharaTypeIdCount>& rows) {
    constexpr FootSoldier kRows[] = {
        {37,
         u"盗賊の子分",
         u"Bandit Lackey",
         {u"/chara/touzokuzako1.rani", u"/chara/touzokuzako1.rbox"},
         5,
         7},
        {38,
         u"盗賊の手下",
         u"Bandit Thug",
         {u"/chara/touzokuzako2.rani", u"/chara/touzokuzako2.rbox"},
         6,
         6},
    };
    for (const FootSoldier& s : kRows) {
        setFootSoldierRow(rows, s);
        setBody(rows[std::size_t(s.id)], 0.8f, 1.7f, 45);
        rows[std::size_t(s.id)].walkSpeed = 0.045f;
    }
}

// Sample row: the mandora (type 19), a squat rooted plant, heavy and slow, high in Mind.
constexpr void setMandoraRow(std::array<LCharaTypeParam, kCharaTypeIdCount>& rows) {
    LCharaTypeParam& m = rows[19];
    m.shortName[0] = m.fullName[0] = u"マンドラ";
    m.shortName[1] = m.fullName[1] = u"Mandora";
    m.weights = m.versusWeights = block(0, 5, {6, 6, 7, 3, 4, 1});
    setBody(m, 0.9f, 1.3f, 70);
    m.walkSpeed = 0.025f;
    m.dashSpeed = 0.06f;
    for (LCharaAssetPaths& a : m.assets) a = {u"/chara/mandora.rani", u"/chara/mandora.rbox"};
}

// Sample row: the bomb insect (type 26), a low, light beetle that walks quickly.
constexpr void setBominsectRow(std::array<LCharaTypeParam, kCharaTypeIdCount>& rows) {
    LCharaTypeParam& b = rows[26];
    b.shortName[0] = b.fullName[0] = u"ボム虫";
    b.shortName[1] = b.fullName[1] = u"Bomb Insect";
    b.weights = b.versusWeights = block(0, 5, {7, 4, 5, 6, 4, 1});
    setBody(b, 0.9f, 1.0f, 30);
    b.walkSpeed = 0.045f;
    b.dashSpeed = 0.09f;
    for (LCharaAssetPaths& a : b.assets) a = {u"/chara/bominsect.rani", u"/chara/bominsect.rbox"};
}

// Sample row: the kobold (type 40), a small, quick bomber with a sling.
constexpr void setKoboldRow(std::array<LCharaTypeParam, kCharaTypeIdCount>& rows) {
    LCharaTypeParam& k = rows[40];
    k.shortName[0] = k.fullName[0] = u"コボルト";
    k.shortName[1] = k.fullName[1] = u"Kobold";
    k.weights = k.versusWeights = block(0, 5, {5, 4, 5, 7, 5, 1});
    setBody(k, 0.7f, 1.3f, 35);
    k.walkSpeed = 0.05f;
    k.dashSpeed = 0.1f;
    k.jumpSpeed = k.jumpForwardRise = 0.109375f;
    k.jumpForwardSpeed = 0.065f;
    for (LCharaAssetPaths& a : k.assets) a = {u"/chara/kobold.rani", u"/chara/kobold.rbox"};
}

// Sample row: the ogre (type 20), a slow heavy brute; its file pair and the second colour set's
// ("ogre2P") are the game's names, the rest sample values.
constexpr void setOgreRow(std::array<LCharaTypeParam, kCharaTypeIdCount>& rows) {
    LCharaTypeParam& p = rows[20];
    setNames(p, u"オーガ", u"Ogre", u"岩投げのオーガ", u"Rock-throwing Ogre");
    p.weights = p.versusWeights = block(0, 5, {12, 9, 2, 3, 10, 1});
    setBody(p, 1.3f, 2.5f, 160);
    p.walkSpeed = 0.03f;
    p.dashSpeed = 0.07f;
    p.jumpSpeed = p.jumpForwardRise = 0.1f;
    p.jumpForwardSpeed = 0.05f;
    p.assets[0] = {u"/chara/ogre.rani", u"/chara/ogre.rbox"};
    p.assets[1] = {u"/chara/ogre2P.rani", u"/chara/ogre2P.rbox"};
}

// Sample row: the undead knight (type 21, files "anded"), armoured and slow.
constexpr void setUndeadRow(std::array<LCharaTypeParam, kCharaTypeIdCount>& rows) {
    LCharaTypeParam& p = rows[21];
    setNames(p, u"アンデッド", u"Undead", u"不死の騎士", u"Undead Knight");
    p.weights = p.versusWeights = block(0, 5, {10, 11, 6, 3, 9, 1});
    setBody(p, 1.1f, 2.3f, 140);
    p.walkSpeed = 0.03f;
    p.dashSpeed = 0.07f;
    p.jumpSpeed = p.jumpForwardRise = 0.1f;
    p.jumpForwardSpeed = 0.06f;
    for (LCharaAssetPaths& a : p.assets) a = {u"/chara/anded.rani", u"/chara/anded.rbox"};
}

// Sample row: the stone giant (type 39), the heaviest walker of the field.
constexpr void setGiantBRow(std::array<LCharaTypeParam, kCharaTypeIdCount>& rows) {
    LCharaTypeParam& p = rows[39];
    setNames(p, u"巨人", u"Giant", u"石の巨人", u"Stone Giant");
    p.weights = p.versusWeights = block(0, 5, {13, 12, 2, 2, 12, 1});
    setBody(p, 1.6f, 3.2f, 250);
    p.walkSpeed = 0.025f;
    p.dashSpeed = 0.06f;
    p.jumpSpeed = p.jumpForwardRise = 0.09f;
    p.jumpForwardSpeed = 0.04f;
    for (LCharaAssetPaths& a : p.assets) a = {u"/chara/giant_b.rani", u"/chara/giant_b.rbox"};
}

// Sample row: the golem (type 44), a slow heavy of stone with enough MP for its explosions and
// flare bursts.
constexpr void setGolemRow(std::array<LCharaTypeParam, kCharaTypeIdCount>& rows) {
    LCharaTypeParam& g = rows[44];
    g.shortName[0] = g.fullName[0] = u"ゴーレム";
    g.shortName[1] = g.fullName[1] = u"Golem";
    g.weights = g.versusWeights = block(0, 5, {9, 9, 4, 2, 9, 5});
    setBody(g, 1.3f, 2.6f, 220);
    g.walkSpeed = 0.03f;
    g.dashSpeed = 0.07f;
    g.jumpSpeed = g.jumpForwardRise = 0.1f;
    g.jumpForwardSpeed = 0.05f;
    for (LCharaAssetPaths& a : g.assets) a = {u"/chara/golem.rani", u"/chara/golem.rbox"};
}

// Sample row: the daemon (type 48), a winged caster high in Mind and Piety (its specials spend
// up to 200 MP each).
constexpr void setDaemonRow(std::array<LCharaTypeParam, kCharaTypeIdCount>& rows) {
    LCharaTypeParam& d = rows[48];
    d.shortName[0] = d.fullName[0] = u"デーモン";
    d.shortName[1] = d.fullName[1] = u"Daemon";
    d.weights = d.versusWeights = block(0, 5, {8, 7, 9, 4, 9, 9});
    setBody(d, 1.1f, 2.3f, 160);
    d.walkSpeed = 0.035f;
    d.dashSpeed = 0.08f;
    d.jumpSpeed = d.jumpForwardRise = 0.12f;
    d.jumpForwardSpeed = 0.06f;
    for (LCharaAssetPaths& a : d.assets) a = {u"/chara/daemon.rani", u"/chara/daemon.rbox"};
}

// The trolls (types 24 and 23): the jump rise speeds and jump speed factors are the game's; the
// rest are sample rows (heavy bodies, weights, names and the sample root's file pairs).
constexpr void setTrollRows(std::array<LCharaTypeParam, kCharaTypeIdCount>& rows) {
    LCharaTypeParam& big = rows[23];
    LCharaTypeParam& small = rows[24];
    big.jumpSpeed = 0.1328125f;
    big.jumpForwardSpeed = 0.075f;
    small.jumpSpeed = 0.1171875f;
    small.jumpForwardSpeed = 0.06f;
    setBody(big, 1.4f, 2.6f, 160);
    setBody(small, 1.0f, 1.9f, 90);
    big.weights = big.versusWeights = block(0, 5, {12, 9, 2, 3, 5, 1});
    small.weights = small.versusWeights = block(0, 5, {9, 7, 2, 4, 4, 1});
    for (LCharaTypeParam* p : {&big, &small}) {
        p->jumpForwardRise = p->jumpSpeed;
        p->walkSpeed = 0.035f;
        p->dashSpeed = 0.08f;
        p->boxMarginX = p->bodyWidth + 0.4f;
        p->boxMarginTop = p->bodyHeight + 0.1f;
    }
    setNames(big, u"トロル", u"Troll", u"大トロル", u"The Great Troll");
    setNames(small, u"小トロル", u"Small Troll", u"小トロル", u"Small Troll");
    for (LCharaAssetPaths& a : big.assets) a = {u"/chara/troll.rani", u"/chara/troll.rbox"};
    for (LCharaAssetPaths& a : small.assets)
        a = {u"/chara/trollsmall.rani", u"/chara/trollsmall.rbox"};
}

// The skeleton (type 45): its file pairs (the second colour set its own) are the game's; the rest
// are sample rows.
constexpr void setSkeletonRow(std::array<LCharaTypeParam, kCharaTypeIdCount>& rows) {
    LCharaTypeParam& p = rows[45];
    setBody(p, 0.8f, 1.85f, 40);
    p.weights = p.versusWeights = block(0, 5, {8, 5, 3, 6, 5, 1});
    p.jumpSpeed = p.jumpForwardRise = 0.1171875f;
    p.walkSpeed = 0.04f;
    p.jumpForwardSpeed = 0.065f;
    p.dashSpeed = 0.1f;
    p.boxMarginX = 1.44f;
    p.boxMarginTop = 1.95f;
    setNames(p, u"スケルトン", u"Skeleton", u"スケルトン", u"Skeleton");
    for (LCharaAssetPaths& a : p.assets) a = {u"/chara/skeleton.rani", u"/chara/skeleton.rbox"};
    p.assets[1] = {u"/chara/skeleton2P.rani", u"/chara/skeleton2P.rbox"};
}

// The zombie (type 47): the jump rise, walk and hop speeds are the game's; the rest are sample
// rows.
constexpr void setZombiRow(std::array<LCharaTypeParam, kCharaTypeIdCount>& rows) {
    LCharaTypeParam& p = rows[47];
    p.jumpSpeed = p.jumpForwardRise = 0.1171875f;
    p.walkSpeed = 0.03f;
    p.dashSpeed = 0.09f;
    p.jumpForwardSpeed = 0.05f;
    setBody(p, 0.85f, 1.8f, 60);
    p.weights = p.versusWeights = block(0, 5, {8, 6, 2, 3, 7, 1});
    p.boxMarginX = 1.3f;
    p.boxMarginTop = 1.9f;
    setNames(p, u"ゾンビ", u"Zombie", u"ゾンビ", u"Zombie");
    for (LCharaAssetPaths& a : p.assets) a = {u"/chara/zombi.rani", u"/chara/zombi.rbox"};
}

// Sample row: the skeleton mage (type 46), frail and quick-minded, with MP for its long stream;
// its file pair and the second colour set's ("skeleton_magic2P") are the game's names, the rest
// sample values.
constexpr void setSkeletonmagicRow(std::array<LCharaTypeParam, kCharaTypeIdCount>& rows) {
    LCharaTypeParam& p = rows[46];
    setNames(p, u"スケルトンメイジ", u"Skeleton Mage", u"骸骨の魔術師", u"Skeleton Mage");
    p.weights = p.versusWeights = block(0, 5, {4, 4, 11, 5, 5, 9});
    setBody(p, 0.8f, 1.9f, 60);
    p.walkSpeed = 0.04f;
    p.dashSpeed = 0.09f;
    p.jumpSpeed = p.jumpForwardRise = 0.115f;
    p.jumpForwardSpeed = 0.065f;
    p.assets[0] = {u"/chara/skeleton_magic.rani", u"/chara/skeleton_magic.rbox"};
    p.assets[1] = {u"/chara/skeleton_magic2P.rani", u"/chara/skeleton_magic2P.rbox"};
}

// Sample row: the slime (type 22), small and light; its spits fly at its jump speeds.
constexpr void setSlimeRow(std::array<LCharaTypeParam, kCharaTypeIdCount>& rows) {
    LCharaTypeParam& s = rows[22];
    s.shortName[0] = s.fullName[0] = u"スライム";
    s.shortName[1] = s.fullName[1] = u"Slime";
    setBody(s, 0.52f, 0.58f, 10);
    s.jumpSpeed = s.jumpForwardRise = 0.1f;
    s.jumpForwardSpeed = 0.06f;
    for (LCharaAssetPaths& a : s.assets) a = {u"/chara/slime.rani", u"/chara/slime.rbox"};
}

// Sample row: the tree (type 41), tall, heavy and slow, hard to move.
constexpr void setTreeRow(std::array<LCharaTypeParam, kCharaTypeIdCount>& rows) {
    LCharaTypeParam& t = rows[41];
    t.shortName[0] = t.fullName[0] = u"ウッド";
    t.shortName[1] = t.fullName[1] = u"Tree";
    t.weights = t.versusWeights = block(0, 5, {7, 8, 3, 2, 8, 1});
    setBody(t, 1.2f, 2.2f, 300);
    t.jumpSpeed = t.jumpForwardRise = 0.1f;
    t.walkSpeed = 0.03f;
    t.jumpForwardSpeed = 0.05f;
    t.dashSpeed = 0.06f;
    for (LCharaAssetPaths& a : t.assets) a = {u"/chara/tree.rani", u"/chara/tree.rbox"};
}

// Sample row: the spider (type 42), big and heavy, quick on its legs.
constexpr void setSpiderRow(std::array<LCharaTypeParam, kCharaTypeIdCount>& rows) {
    LCharaTypeParam& s = rows[42];
    s.shortName[0] = s.fullName[0] = u"クモ";
    s.shortName[1] = s.fullName[1] = u"Spider";
    s.weights = s.versusWeights = block(0, 5, {7, 5, 4, 6, 6, 1});
    setBody(s, 1.6f, 1.2f, 120);
    s.jumpSpeed = s.jumpForwardRise = 0.11f;
    s.walkSpeed = 0.045f;
    s.jumpForwardSpeed = 0.08f;
    s.dashSpeed = 0.1f;
    for (LCharaAssetPaths& a : s.assets) a = {u"/chara/spider.rani", u"/chara/spider.rbox"};
}

// Sample row: the bat (type 43), light and quick, weak in body.
constexpr void setVbatRow(std::array<LCharaTypeParam, kCharaTypeIdCount>& rows) {
    LCharaTypeParam& b = rows[43];
    b.shortName[0] = b.fullName[0] = u"コウモリ";
    b.shortName[1] = b.fullName[1] = u"Bat";
    b.weights = b.versusWeights = block(0, 5, {6, 3, 4, 8, 3, 1});
    setBody(b, 0.7f, 0.8f, 15);
    b.jumpSpeed = b.jumpForwardRise = 0.12f;
    b.walkSpeed = 0.05f;
    b.jumpForwardSpeed = 0.08f;
    b.dashSpeed = 0.12f;
    for (LCharaAssetPaths& a : b.assets) a = {u"/chara/vbat.rani", u"/chara/vbat.rbox"};
}

// The rows the game's data gives so far; the content generator fills the rest.
constexpr std::array<LCharaTypeParam, kCharaTypeIdCount> makeParams() {
    std::array<LCharaTypeParam, kCharaTypeIdCount> rows{};
    rows[0].shortName[0] = rows[0].shortName[1] = u"Error";
    LCharaTypeParam& vosk = rows[1];
    vosk.weights = block(0, 5, {10, 4, 3, 7, 4, 1});
    vosk.versusWeights = block(0, 5, {10, 5, 8, 7, 10, 3});
    setBody(vosk, 1, 1.89f, 50);
    vosk.jumpSpeed = 0.1171875f;
    vosk.jumpForwardRise = 0.1171875f;
    vosk.walkSpeed = 0.045f;
    vosk.jumpForwardSpeed = 0.075f;
    vosk.dashSpeed = 0.105f;
    vosk.boxMarginX = 1.44f;
    vosk.boxMarginTop = 1.92f;
    setTouzokuRow(rows);
    setZozokoRow(rows);
    setAsobininRow(rows);
    setMonkRow(rows);
    setSamuraiRow(rows);
    setButoukaRow(rows);
    setNekoRow(rows);
    setDknightRow(rows);
    setDknight2Row(rows);
    setGuardianRow(rows);
    setLittlewitchRows(rows);
    setIkaRows(rows);
    setMaouRows(rows);
    setMandoraRow(rows);
    setOgreRow(rows);
    setUndeadRow(rows);
    setSlimeRow(rows);
    setTrollRows(rows);
    setOakRow(rows);
    setBominsectRow(rows);
    setEmptyRow(rows);
    setGhostRow(rows);
    setKillerbeeRow(rows);
    setFootSoldierRows(rows);
    setSoldierRows(rows);
    setTouzokuzakoRows(rows);
    setGiantBRow(rows);
    setKoboldRow(rows);
    setTreeRow(rows);
    setSpiderRow(rows);
    setVbatRow(rows);
    setGolemRow(rows);
    setSkeletonRow(rows);
    setSkeletonmagicRow(rows);
    setZombiRow(rows);
    setDaemonRow(rows);
    setDragonRow(rows);
    setKingRow(rows);
    setBody(rows[51], 0.8f, 1.7f, 60);
    // Sample rows: the sample root's fighter, slime and iruda, one file pair for every variant,
    // with names and the panel picture of the fighter.
    // Sample rows: the character screens' preview of every playable type starts at 10 x its id.
    for (int id = 1; id <= 10; ++id) rows[std::size_t(id)].previewAnimBase = std::uint16_t(10 * id);
    setFighterTexts(rows);
    for (LCharaAssetPaths& a : rows[1].assets) a = {u"/chara/vosk.rani", u"/chara/vosk.rbox"};
    rows[51].shortName[0] = rows[51].fullName[0] = u"イルダ";
    rows[51].shortName[1] = rows[51].fullName[1] = u"Iruda";
    for (LCharaAssetPaths& a : rows[51].assets) a = {u"/chara/iruda.rani", u"/chara/iruda.rbox"};
    setVillagerRows(rows);
    setStageObjectRows(rows);
    for (int id = kFirstStageObjectTypeId; id < kCharaTypeIdCount; ++id) {
        if (id == 74) continue;  // the event witch is a boss
        const std::int16_t tough = id == 68 ? 80 : 5;
        rows[id].weights = rows[id].versusWeights = block(0, 5, {5, tough, tough, 5, 5, 5});
    }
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
