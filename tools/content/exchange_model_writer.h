// Writer of exchange model documents (".rxmodel"): the document tree of a model description,
// to be written with writeRsonText or writeRsonBinary. Empty lists and streams are left out of
// the document, so tests can also describe documents that lack a key.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "tools/content/pack_value.h"

struct ExchangeMaterialSpec {
    std::u16string name;
    std::vector<std::int32_t> textureIds;                     // left out when empty
    std::vector<float> ambient, diffuse, specular, emissive;  // left out when empty
    float shininess = 0.0f;
};

struct ExchangeBoneSpec {
    std::u16string name;
    std::array<float, 16> base{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
};

struct ExchangeNodeSpec {
    std::u16string name;
    std::int32_t vertexCount = 0;
    std::int32_t materialId = 0;
    float alpha = 1.0f;
    std::u16string blendMode = u"NONE";
    std::vector<float> position, normal;  // flat, left out when empty
    std::vector<std::vector<float>> colorSets, texCoordSets, weightSets;
    std::vector<std::vector<std::int32_t>> boneIdSets;
    std::vector<std::int32_t> index;
};

struct ExchangeModelSpec {
    std::u16string fileType = u"nqlib/exchange-3d-model";
    std::int32_t version = 100;
    std::vector<ExchangeMaterialSpec> materials;
    std::vector<std::u16string> textures;                // file paths
    std::optional<std::vector<ExchangeBoneSpec>> bones;  // none: no "bone" key
    std::vector<ExchangeNodeSpec> nodes;
};

PackValue exchangeModelDocument(const ExchangeModelSpec& spec);
