/*
 * Works on paths purely as text and never asks the file system whether anything exists. The stem
 * and the extension are both cut from pathFileName's result, so a dot in a directory name is not
 * taken for an extension. Joining and normalizing run the same chain of splitPath, foldSegment and
 * joinSegments, but normalizePath drops empty segments while joinPath keeps them, which is how the
 * leading separator of /root comes back.
 */
#include "engine/core/text/path_utils.h"

#include "engine/core/text/string_format.h"

namespace {

constexpr std::u16string_view kSeparators = u"/\\";

bool isSeparator(char16_t c) {
    return c == u'/' || c == u'\\';
}

std::size_t lastSeparator(std::u16string_view path) {
    return path.find_last_of(kSeparators);
}

// Folds one segment into the kept list: "." is dropped, ".." removes the last kept segment
// unless there is none or it is itself "..".
void foldSegment(std::vector<std::u16string>& kept, std::u16string&& segment) {
    if (segment == u".") return;
    if (segment == u".." && !kept.empty() && kept.back() != u"..") {
        kept.pop_back();
        return;
    }
    kept.push_back(std::move(segment));
}

std::u16string joinSegments(const std::vector<std::u16string>& segments,
                            std::u16string_view separator) {
    std::u16string path;
    for (std::size_t i = 0; i < segments.size(); ++i) {
        if (i) path += separator;
        path += segments[i];
    }
    return path;
}

}  // namespace

std::u16string pathFileName(std::u16string_view path) {
    const std::size_t separator = lastSeparator(path);
    return std::u16string(separator == path.npos ? path : path.substr(separator + 1));
}

std::u16string pathStem(std::u16string_view path) {
    std::u16string name = pathFileName(path);
    // The last dot decides, even when it comes first: .cfg has an empty stem and the extension
    // .cfg.
    const std::size_t dot = name.rfind(u'.');
    if (dot != name.npos) name.resize(dot);
    return name;
}

std::u16string pathExtension(std::u16string_view path) {
    const std::u16string name = pathFileName(path);
    const std::size_t dot = name.rfind(u'.');
    return dot == name.npos ? std::u16string() : name.substr(dot);
}

std::u16string pathExtensionLower(std::u16string_view path) {
    return toLowerW(pathExtension(path));
}

std::u16string pathDirectory(std::u16string_view path) {
    const std::size_t separator = lastSeparator(path);
    if (separator == path.npos) return {};
    if (separator == 0) return u"/";
    return std::u16string(path.substr(0, separator));
}

void splitPath(std::u16string_view path, std::vector<std::u16string>& segments) {
    std::size_t start = 0;
    for (std::size_t i = 0; i < path.size(); ++i) {
        if (isSeparator(path[i])) {
            // Two separators in a row make start equal i, which stores an empty segment: a//b/
            // gives "a", "", "b".
            segments.emplace_back(path.substr(start, i - start));
            start = i + 1;
        }
    }
    if (start < path.size()) segments.emplace_back(path.substr(start));
}

std::u16string joinPath(std::u16string_view base, std::u16string_view relative,
                        std::u16string_view separator) {
    // Left in place, this separator would add an empty segment and so a doubled separator: /root
    // and /data would join as /root//data.
    if (!relative.empty() && isSeparator(relative.front())) relative.remove_prefix(1);
    std::vector<std::u16string> segments, kept;
    splitPath(base, segments);
    splitPath(relative, segments);
    for (std::u16string& segment : segments) foldSegment(kept, std::move(segment));
    return joinSegments(kept, separator);
}

// Joining the segments one by one with joinPath (result, segment) drops every empty segment,
// since an empty path has no segments; the fold below does the same in one pass.
std::u16string normalizePath(std::u16string_view path) {
    std::vector<std::u16string> segments, kept;
    splitPath(path, segments);
    // This also keeps a lone /, whose one segment is empty and would otherwise be dropped, leaving
    // an empty path.
    if (segments.size() <= 1) return std::u16string(path);
    for (std::u16string& segment : segments)
        if (!segment.empty()) foldSegment(kept, std::move(segment));
    return joinSegments(kept, u"/");
}

bool isAbsolutePath(std::u16string_view path) {
    if (path.starts_with(u'/') || path.starts_with(u"\\\\")) return true;
    const std::size_t colon = path.find(u':');
    // With no separator find_first_of gives npos, the largest value, so a bare C: counts as
    // absolute too, while a/b:c does not.
    return colon != path.npos && colon < path.find_first_of(kSeparators);
}
