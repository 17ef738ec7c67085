/*
 * Looks up environment variables and expands ${NAME} references by recursion. expandInto appends
 * to one shared output and keeps the names being expanded on a stack, which stops loops and limits
 * depth.
 */
#include "engine/core/text/environment.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "engine/core/text/text_encoding.h"

namespace {

void expandInto(std::u16string& out, std::u16string_view text,
                std::vector<std::u16string_view>& expanding) {
    std::size_t i = 0;
    while (i < text.size()) {
        const std::size_t dollar = text.find(u'$', i);
        // A '$' in last place has nothing after it to test, so the rest is copied.
        if (dollar == text.npos || dollar + 1 >= text.size()) {
            out += text.substr(i);
            return;
        }
        out += text.substr(i, dollar - i);
        if (text[dollar + 1] != u'{') {  // "$x" is copied, "$$" stays two dollars
            out += text.substr(dollar, 2);
            i = dollar + 2;
            continue;
        }
        const std::size_t close = text.find(u'}', dollar + 2);
        if (close == text.npos) {
            out += text.substr(dollar);
            return;
        }
        const std::u16string_view name = text.substr(dollar + 2, close - dollar - 2);
        const bool looping = std::find(expanding.begin(), expanding.end(), name) != expanding.end();
        // With A set to "x${A}", "${A}" gives "x${A}": the inner reference finds A on the stack.
        if (looping || expanding.size() >= std::size_t(kMaxEnvironmentDepth)) {
            out += text.substr(dollar, close + 1 - dollar);
        } else {
            const std::u16string value = getEnvironment(name);
            // The stacked view points into text, which outlives the recursive call; it is popped
            // before that storage can go.
            expanding.push_back(name);
            expandInto(out, value, expanding);
            expanding.pop_back();
        }
        i = close + 1;
    }
}

}  // namespace

std::u16string getEnvironment(std::u16string_view name) {
    const std::string narrowName = wideToUtf8(name);
    // c_str would end at the zero, and a shorter name would be looked up.
    if (narrowName.find('\0') != std::string::npos) return {};
    const char* value = std::getenv(narrowName.c_str());
    return value ? utf8ToWide(value) : std::u16string();
}

std::u16string expandEnvironment(std::u16string_view text) {
    std::u16string out;
    std::vector<std::u16string_view> expanding;
    expandInto(out, text, expanding);
    return out;
}
