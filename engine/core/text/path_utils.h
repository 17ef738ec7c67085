// Path operations on wide strings, on which the file system and every loader build asset paths.
// '/' and '\' are both separators on input; '/' is the separator written. Pure functions; any
// thread may call.
#pragma once

#include <string>
#include <string_view>
#include <vector>

// The part after the last separator: a/b/c.txt gives c.txt; empty for a path ending in one.
std::u16string pathFileName(std::u16string_view path);
// The file name up to its last '.': a/b.c.d gives b.c.
std::u16string pathStem(std::u16string_view path);
// The file name from its last '.', the dot included; empty when it has none.
std::u16string pathExtension(std::u16string_view path);
std::u16string pathExtensionLower(std::u16string_view path);
// The part before the last separator; "/" for /file; empty when there is no separator.
std::u16string pathDirectory(std::u16string_view path);

// Appends the segments between separators. Empty segments (a leading or doubled separator) are
// kept; the empty one after a trailing separator is not.
void splitPath(std::u16string_view path, std::vector<std::u16string>& segments);

// The segments of base then relative (less one leading separator), with "." dropped and ".."
// folding the segment before it, joined by separator. joinPath(u"/root", u"/data/x") gives
// /root/data/x; joinPath(u"a", u"../../b") gives ../b.
std::u16string joinPath(std::u16string_view base, std::u16string_view relative,
                        std::u16string_view separator = u"/");

// '/' separators, "." and ".." folded, doubled and leading separators dropped:
// \a\.\b\..\c gives a/c. A path of one segment is returned unchanged.
std::u16string normalizePath(std::u16string_view path);

// True for /x, \\server\x, and a ':' before the first separator (C:\x).
bool isAbsolutePath(std::u16string_view path);
