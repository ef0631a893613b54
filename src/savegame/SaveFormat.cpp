#include "savegame/SaveFormat.h"

#include "port/Paths.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstring>

namespace SaveFormat {

namespace {
struct Entity {
    char c;
    const char* text;
};
constexpr Entity Entities[] = {
    {'&', "&amp;"}, {'<', "&lt;"}, {'>', "&gt;"}, {'\r', "&#13;"}, {'\n', "&#10;"},
};

bool IsBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}
}

std::string Escape(const std::string& text)
{
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        const Entity* found = nullptr;
        for (const Entity& e : Entities)
            if (e.c == c)
                found = &e;
        if (found)
            out += found->text;
        else
            out += c;
    }
    return out;
}

std::string Unescape(std::string_view text)
{
    if (text.find('&') == std::string_view::npos)
        return std::string(text);
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size();) {
        const Entity* found = nullptr;
        if (text[i] == '&')
            for (const Entity& e : Entities)
                if (text.compare(i, std::strlen(e.text), e.text) == 0)
                    found = &e;
        if (found) {
            out += found->c;
            i += std::strlen(found->text);
        } else {
            out += text[i++];
        }
    }
    return out;
}

std::string FormatInt(int v)
{
    return std::to_string(v);
}

namespace {
std::string FormatFixed(float v, const char* format)
{
    if (!std::isfinite(v))
        v = 0.0f;
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, format, static_cast<double>(v));
    return buffer;
}
}

std::string FormatFloat(float v)
{
    // The fewest digits that read back as the very same float: a value that three
    // decimals rounded came back a little different at every load (an ability, a band
    // figure, a sum of fading effects), and what the screens show with it.
    if (!std::isfinite(v))
        v = 0.0f;
    char buffer[64];
    for (int digits = 6; digits < 9; ++digits) {
        std::snprintf(buffer, sizeof buffer, "%.*g", digits, static_cast<double>(v));
        if (std::strtof(buffer, nullptr) == v)
            return buffer;
    }
    std::snprintf(buffer, sizeof buffer, "%.9g", static_cast<double>(v));
    return buffer;
}

std::string FormatEffectValue(float v)
{
    return FormatFloat(v);
}

std::string FormatFloat2(float v)
{
    return FormatFixed(v, "%.2f");
}

std::vector<std::string> SplitCommaList(const std::string& text)
{
    std::vector<std::string> out;
    size_t start = 0;
    while (start < text.size() && out.size() < MaxListTokens) {
        size_t comma = text.find(',', start);
        if (comma == std::string::npos) {
            out.push_back(text.substr(start));
            break;
        }
        out.push_back(text.substr(start, comma - start));
        start = comma + 1;
    }
    return out;
}

void Document::Append(int parent, Node&& node)
{
    nodes.push_back(std::move(node));
    const int index = static_cast<int>(nodes.size() - 1);
    if (parent < 0)
        return;
    Node& p = nodes[static_cast<size_t>(parent)];
    if (p.lastChild < 0)
        p.firstChild = index;
    else
        nodes[static_cast<size_t>(p.lastChild)].next = index;
    p.lastChild = index;
}

namespace {

// The characters that end a tag's name, looked up rather than compared one by one: the
// parser asks for every character of every tag.
constexpr std::array<bool, 256> kEndsTag = [] {
    std::array<bool, 256> ends {};
    ends[static_cast<unsigned char>('>')] = ends[static_cast<unsigned char>('<')] = true;
    ends[static_cast<unsigned char>('\n')] = true;
    return ends;
}();

bool EndsTag(char c)
{
    return kEndsTag[static_cast<unsigned char>(c)];
}

} // namespace

bool Document::Parse(const std::string& source)
{
    nodes.clear();
    error.clear();
    if (source.size() > MaxFileBytes) {
        error = "file too large";
        return false;
    }
    text = source;
    // A node per line at most: counted by the library's search, much faster than a loop.
    size_t lines = 1;
    for (const char *at = text.data(), *end = at + text.size();
         (at = static_cast<const char*>(std::memchr(at, '\n', size_t(end - at)))) != nullptr; ++at)
        ++lines;
    nodes.reserve(lines);
    std::vector<int> open;
    bool closed = false;
    size_t pos = 0;
    const size_t n = text.size();
    const std::string_view all(text);
    while (pos < n) {
        const size_t lt = text.find('<', pos);
        if (lt == std::string::npos) {
            for (size_t i = pos; i < n; ++i)
                if (!IsBlank(text[i]) && closed) {
                    error = "text after the last tag";
                    return false;
                }
            break;
        }
        if (closed) {
            error = "text after the last tag";
            return false;
        }
        // A tag runs to its '>', and ends wrongly at a '<', a line break or past its length.
        size_t gt = lt + 1;
        const size_t limit = std::min(n, lt + 2 + MaxTagChars);
        while (gt < limit && !EndsTag(text[gt]))
            ++gt;
        if (gt >= n || text[gt] != '>') {
            error = "broken tag";
            return false;
        }
        const std::string_view tag = all.substr(lt + 1, gt - lt - 1);
        if (tag.empty() || tag == "/") {
            error = "empty tag";
            return false;
        }
        if (tag[0] == '/') {
            if (open.empty() || nodes[static_cast<size_t>(open.back())].tag != tag.substr(1)) {
                error = "unexpected closing tag " + std::string(tag);
                return false;
            }
            open.pop_back();
            closed = open.empty();
            pos = gt + 1;
            continue;
        }
        // A value: text without a line break up to the key's closing tag.
        const size_t next = text.find('<', gt + 1);
        if (next != std::string::npos && next + tag.size() + 3 <= n && text[next + 1] == '/' &&
            all.substr(next + 2, tag.size()) == tag && text[next + 2 + tag.size()] == '>' &&
            std::memchr(text.data() + gt + 1, '\n', next - gt - 1) == nullptr) {
            if (open.empty()) {
                error = "value outside the file's block";
                return false;
            }
            if (next - gt - 1 > MaxValueBytes) {
                error = "value too long";
                return false;
            }
            Node node;
            node.tag = tag;
            node.value = Unescape(all.substr(gt + 1, next - gt - 1));
            node.leaf = true;
            Append(open.back(), std::move(node));
            pos = next + tag.size() + 3;
            continue;
        }
        if (open.empty()) {
            if (!nodes.empty() || tag != Tag::Root) {
                error = "the file does not begin with <xml>";
                return false;
            }
        } else if (static_cast<int>(open.size()) >= MaxDepth) {
            error = "blocks nested too deeply";
            return false;
        }
        Node node;
        node.tag = tag;
        Append(open.empty() ? -1 : open.back(), std::move(node));
        open.push_back(static_cast<int>(nodes.size() - 1));
        pos = gt + 1;
    }
    if (nodes.empty()) {
        // Only blanks is an empty file; anything else is some other kind of file.
        error = text.find_first_not_of(" \t\r\n") == std::string::npos ? "empty file"
                                                                         : "the file does not begin with <xml>";
        return false;
    }
    if (!open.empty()) {
        error = "the file ends inside <" + std::string(nodes[static_cast<size_t>(open.back())].tag) + ">";
        return false;
    }
    return true;
}

int Document::Find(const Node& parent, const char* tag) const
{
    const std::string_view wanted(tag);
    for (int child = parent.firstChild; child >= 0; child = At(child).next)
        if (!At(child).leaf && At(child).tag == wanted)
            return child;
    return -1;
}

bool IsSafeTextureName(const std::string& name)
{
    return name.find('/') == std::string::npos && name.find('\\') == std::string::npos &&
           name.find("..") == std::string::npos;
}

bool IsValidSaveName(const std::string& name)
{
    if (name.empty() || name[0] == '.' || name.size() >= MaxNameChars)
        return false;
    for (unsigned char c : name)
        if (c == '/' || c == '\\' || c < 0x20 || c == 0x7f)
            return false;
    return true;
}

namespace {
bool IsNameBlank(char c) { return c == ' ' || c == '\t'; }
}

std::string TrimSaveName(const std::string& name)
{
    size_t begin = 0, end = name.size();
    while (begin < end && IsNameBlank(name[begin]))
        ++begin;
    while (end > begin && IsNameBlank(name[end - 1]))
        --end;
    return name.substr(begin, end - begin);
}

std::string SaveNameKey(const std::string& name)
{
    std::string key;
    for (char c : TrimSaveName(name)) {
        if (IsNameBlank(c)) {
            if (key.empty() || key.back() != ' ')
                key += ' ';
            continue;
        }
        key += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return key;
}

std::string SaveGamesDir()
{
    return GetUserFolder() + "/savegames";
}

std::string SavePath(const std::string& name)
{
    return SaveGamesDir() + "/" + name + ".xml";
}

}
