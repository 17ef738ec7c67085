/*
 * Pins path handling that works on the text alone, with '/' and '\' both taken as separators when
 * a path is cut up. Tables pair inputs with exact results, since callers can see every kept or
 * dropped separator.
 */
#include "engine/core/text/path_utils.h"

#include <gtest/gtest.h>

#include <string>

TEST(PathUtils, NameParts) {
    struct Case {
        std::u16string path, fileName, stem, extension, directory;
    };
    // The extension starts at the last dot of the file name: b.c.d gives .d, while the dot in
    // a.b/c belongs to the directory and gives none.
    const Case cases[] = {
        {u"a/b/c.txt", u"c.txt", u"c", u".txt", u"a/b"},
        {u"a\\b", u"b", u"b", u"", u"a"},
        {u"a/", u"", u"", u"", u"a"},
        {u"a/b.c.d", u"b.c.d", u"b.c", u".d", u"a"},
        {u"a.b/c", u"c", u"c", u"", u"a.b"},
        {u"/x", u"x", u"x", u"", u"/"},
        {u"x", u"x", u"x", u"", u""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(pathFileName(c.path), c.fileName);
        EXPECT_EQ(pathStem(c.path), c.stem);
        EXPECT_EQ(pathExtension(c.path), c.extension);
        EXPECT_EQ(pathDirectory(c.path), c.directory);
    }
    EXPECT_EQ(pathExtensionLower(u"/Tex/A.PNG"), u".png");
}

TEST(PathUtils, SplitKeepsInnerEmptySegments) {
    std::vector<std::u16string> segments{u"kept"};
    // Segments are appended after what the vector already holds. The leading and the doubled slash
    // each leave an empty segment; the trailing one leaves none.
    splitPath(u"/a//b\\c/", segments);
    EXPECT_EQ(segments, (std::vector<std::u16string>{u"kept", u"", u"a", u"", u"b", u"c"}));
}

TEST(PathUtils, JoinAndNormalize) {
    struct Case {
        std::u16string base, relative, joined;
    };
    // A ".." cancels the segment before it; once the base is used up, the surplus stays, so a with
    // ../../b gives ../b.
    const Case joins[] = {
        {u"a/b", u"../c", u"a/c"},
        {u"a", u"../../b", u"../b"},
        {u"/root", u"/data/x", u"/root/data/x"},
        {u"fsroot", u"./tex\\a.png", u"fsroot/tex/a.png"},
        {u"a//b", u"c", u"a//b/c"},
        {u"", u"", u""},
    };
    for (const Case& c : joins) EXPECT_EQ(joinPath(c.base, c.relative, u"/"), c.joined);
    EXPECT_EQ(joinPath(u"a", u"b", u"\\"), u"a\\b");

    // Unlike joinPath, this drops empty segments, the leading one included.
    const std::pair<std::u16string, std::u16string> normals[] = {
        {u"\\a\\.\\b\\..\\c", u"a/c"},
        {u"/a/./b/../c", u"a/c"},
        {u"a//b", u"a/b"},
        {u"../x/../../y", u"../../y"},
        {u"a/", u"a/"},  // one segment: unchanged
        {u".", u"."},
    };
    for (const auto& [path, normal] : normals) EXPECT_EQ(normalizePath(path), normal);
}

TEST(PathUtils, IsAbsolutePath) {
    for (const char16_t* path : {u"C:\\x", u"//server/x", u"\\\\server", u"/x", u"c:"})
        EXPECT_TRUE(isAbsolutePath(path));
    for (const char16_t* path : {u"\\x", u"a/b:c", u"a", u""}) EXPECT_FALSE(isAbsolutePath(path));
}
