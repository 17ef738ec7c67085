/*
 * Tests the table that shares textures by name: registering gives an index, and a name already
 * known gives its old index and one more use. Lookups by name go through a hash bucket, lookups by
 * index go straight to the entry. Both return null for what is not there.
 */
#include "engine/graphics/texture_server.h"

#include <gtest/gtest.h>

#include <string>

namespace {
RRef<RTexture> blankTexture() {
    // Never created, so without pixels: these tests compare only which object comes back.
    return RRef<RTexture>(new RTexture());
}
}  // namespace

TEST(RTextureServer, SharesByNameAndCountsUses) {
    RRef<RTextureServer> server = makeRef<RTextureServer>();
    RRef<RTexture> first = blankTexture(), second = blankTexture();
    EXPECT_EQ(server->registerTexture("/a/b.png", first), 0);
    EXPECT_EQ(server->registerTexture("/c.png", second), 1);
    EXPECT_EQ(server->registerTexture("/a/b.png", second), 0);  // the first texture stays
    EXPECT_EQ(server->useCount(0), 2u);
    EXPECT_EQ(server->findTexture("/a/b.png"), first);
    EXPECT_EQ(server->textureAt(1), second);
    EXPECT_FALSE(server->findTexture("/missing.png"));
    EXPECT_FALSE(server->textureAt(2));
    EXPECT_FALSE(server->textureAt(-1));
}

TEST(RTextureServer, RefusesThe129thName) {
    RRef<RTextureServer> server = makeRef<RTextureServer>();
    RRef<RTexture> texture = blankTexture();
    // One texture under 128 names fills the table, so the limit counts names and not distinct
    // textures.
    for (int i = 0; i < 128; ++i)
        ASSERT_EQ(server->registerTexture("t" + std::to_string(i), texture), i);
    EXPECT_EQ(server->registerTexture("one too many", texture), -1);
    EXPECT_FALSE(server->findTexture("one too many"));
    EXPECT_EQ(server->registerTexture("t5", texture), 5);  // known names still count uses
}

TEST(RTextureServer, HashAndCollidingNames) {
    EXPECT_EQ(RTextureServer::bucketOf("A"), 65u);
    // The result 1 is the magnitude of -1. An unsigned byte would give 255 % 255 = 0.
    EXPECT_EQ(RTextureServer::bucketOf("\xFF"), 1u);  // bytes are signed: h = -1
    // 65 * 2 = 130 and 130 ^ 66 = 192, which the modulo leaves alone.
    EXPECT_EQ(RTextureServer::bucketOf("AB"), (65u * 2 ^ 66u) % 255);
    // Find two different names in one bucket; both must be found.
    std::string a = "x0", b;
    // Starts at 1, as "x0" would collide with itself.
    for (int i = 1; b.empty(); ++i) {
        std::string candidate = "x" + std::to_string(i);
        if (RTextureServer::bucketOf(candidate) == RTextureServer::bucketOf(a)) b = candidate;
    }
    RRef<RTextureServer> server = makeRef<RTextureServer>();
    RRef<RTexture> ta = blankTexture(), tb = blankTexture();
    server->registerTexture(a, ta);
    server->registerTexture(b, tb);
    EXPECT_EQ(server->findTexture(a), ta);
    EXPECT_EQ(server->findTexture(b), tb);
}

TEST(UseCountedRef, ReleaseDropsTheReferenceAndKeepsTheCount) {
    UseCountedRef<RTexture> entry{3, blankTexture()};
    entry.release();
    EXPECT_FALSE(entry.ref);
    EXPECT_EQ(entry.useCount, 3u);
}
