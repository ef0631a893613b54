#include "savegame/SaveFormat.h"

#include "engine/GTranslation.h"
#include "port/FileNames.h"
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

namespace {
// Decodes the entities of the text where it stands (a decoded text is never longer);
// its decoded length.
size_t UnescapeInPlace(char* text, size_t size)
{
    const std::string_view all(text, size);
    size_t out = 0;
    for (size_t i = 0; i < size;) {
        const Entity* found = nullptr;
        if (text[i] == '&')
            for (const Entity& e : Entities)
                if (all.compare(i, std::strlen(e.text), e.text) == 0)
                    found = &e;
        if (found) {
            text[out++] = found->c;
            i += std::strlen(found->text);
        } else {
            text[out++] = text[i++];
        }
    }
    return out;
}
}

std::string Unescape(std::string_view text)
{
    std::string out(text);
    if (text.find('&') != std::string_view::npos)
        out.resize(UnescapeInPlace(out.data(), out.size()));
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
    nodes.push_back(node);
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

// What the scan of a value stops at: its end ('<'), a line break (no value then), or an
// entity to decode.
enum ValueStop : unsigned char { kValueGoesOn, kValueEnds, kLineEnds, kEntity };
constexpr std::array<ValueStop, 256> kValueStops = [] {
    std::array<ValueStop, 256> stops {};
    stops[static_cast<unsigned char>('<')] = kValueEnds;
    stops[static_cast<unsigned char>('\n')] = kLineEnds;
    stops[static_cast<unsigned char>('&')] = kEntity;
    return stops;
}();

// The lines of a text, counted in blocks of fixed length that the compiler turns into
// vector compares: a node per line at most is reserved before a parse.
size_t CountLines(const char* text, size_t size)
{
    constexpr size_t kBlock = 64;
    size_t lines = 1;
    size_t i = 0;
    for (; i + kBlock <= size; i += kBlock) {
        unsigned char inBlock = 0;
        for (size_t k = 0; k < kBlock; ++k)
            inBlock += text[i + k] == '\n';
        lines += inBlock;
    }
    for (; i < size; ++i)
        lines += text[i] == '\n';
    return lines;
}

// The next '<' at or after `from`, or `size`. Tags mostly follow at once or after a line
// break, which is looked at before the library's search is called.
size_t NextTag(const char* text, size_t from, size_t size)
{
    for (size_t i = from; i < size && i < from + 2; ++i)
        if (text[i] == '<')
            return i;
    if (from + 2 >= size)
        return size;
    const void* at = std::memchr(text + from + 2, '<', size - from - 2);
    return at ? static_cast<size_t>(static_cast<const char*>(at) - text) : size;
}

} // namespace

bool Document::Parse(const std::string& source)
{
    if (source.size() > MaxFileBytes) {
        nodes.clear();
        return Fail(Refusal::TooLarge, "file too large");
    }
    return Parse(std::string(source));
}

bool Document::Parse(std::string&& source)
{
    nodes.clear();
    error.clear();
    refusal = Refusal::None;
    if (source.size() > MaxFileBytes)
        return Fail(Refusal::TooLarge, "file too large");
    text = std::move(source);
    const size_t n = text.size();
    char* const data = text.data();
    nodes.reserve(CountLines(data, n));
    // The blocks open around the read position, innermost last.
    std::array<int, MaxDepth> open {};
    size_t depth = 0;
    bool closed = false;
    size_t pos = 0;
    while (pos < n) {
        const size_t lt = NextTag(data, pos, n);
        if (lt == n) {
            for (size_t i = pos; i < n; ++i)
                if (!IsBlank(data[i]) && closed)
                    return Fail(Refusal::Damaged, "text after the last tag");
            break;
        }
        if (closed)
            return Fail(Refusal::Damaged, "text after the last tag");
        // A tag runs to its '>', and ends wrongly at a '<', a line break or past its length.
        size_t gt = lt + 1;
        const size_t limit = std::min(n, lt + 2 + MaxTagChars);
        while (gt < limit && !EndsTag(data[gt]))
            ++gt;
        if (gt >= n || data[gt] != '>')
            return Fail(Refusal::Damaged, "broken tag");
        const std::string_view tag(data + lt + 1, gt - lt - 1);
        if (tag.empty() || tag == "/")
            return Fail(Refusal::Damaged, "empty tag");
        if (tag[0] == '/') {
            if (depth == 0 || nodes[static_cast<size_t>(open[depth - 1])].tag != tag.substr(1))
                return Fail(Refusal::Damaged, "unexpected closing tag " + std::string(tag));
            --depth;
            closed = depth == 0;
            pos = gt + 1;
            continue;
        }
        // A value: text without a line break up to the key's closing tag.
        size_t end = gt + 1;
        bool entities = false;
        for (; end < n; ++end) {
            const ValueStop stop = kValueStops[static_cast<unsigned char>(data[end])];
            if (stop == kValueGoesOn)
                continue;
            if (stop != kEntity)
                break;
            entities = true;
        }
        if (end < n && data[end] == '<' && end + tag.size() + 3 <= n && data[end + 1] == '/' &&
            std::string_view(data + end + 2, tag.size()) == tag && data[end + 2 + tag.size()] == '>') {
            if (depth == 0)
                return Fail(Refusal::Damaged, "value outside the file's block");
            const size_t size = end - gt - 1;
            if (size > MaxValueBytes)
                return Fail(Refusal::Damaged, "value too long");
            Node node;
            node.tag = tag;
            node.value = std::string_view(data + gt + 1, entities ? UnescapeInPlace(data + gt + 1, size) : size);
            node.leaf = true;
            Append(open[depth - 1], std::move(node));
            pos = end + tag.size() + 3;
            continue;
        }
        if (depth == 0) {
            if (!nodes.empty() || tag != Tag::Root)
                return Fail(Refusal::NotASave, "the file does not begin with <xml>");
        } else if (depth >= static_cast<size_t>(MaxDepth)) {
            return Fail(Refusal::Damaged, "blocks nested too deeply");
        }
        Node node;
        node.tag = tag;
        Append(depth == 0 ? -1 : open[depth - 1], std::move(node));
        open[depth++] = static_cast<int>(nodes.size() - 1);
        pos = gt + 1;
    }
    if (nodes.empty()) {
        // Only blanks is an empty file; anything else is some other kind of file.
        if (text.find_first_not_of(" \t\r\n") == std::string::npos)
            return Fail(Refusal::Empty, "empty file");
        return Fail(Refusal::NotASave, "the file does not begin with <xml>");
    }
    if (depth > 0)
        return Fail(Refusal::CutShort,
                    "the file ends inside <" + std::string(nodes[static_cast<size_t>(open[depth - 1])].tag) + ">");
    return true;
}

bool Document::Fail(Refusal kind, std::string why)
{
    refusal = kind;
    error = std::move(why);
    return false;
}

int Document::Find(const Node& parent, const char* tag) const
{
    const std::string_view wanted(tag);
    for (int child = parent.firstChild; child >= 0; child = At(child).next)
        if (!At(child).leaf && SameTag(At(child).tag, wanted))
            return child;
    return -1;
}

std::optional<std::string> DeclaredFormat(std::string_view text)
{
    // Values hold no '<' (it is escaped), so these spellings are tags wherever they stand.
    const std::string open = std::string("<") + Tag::Header + ">", close = std::string("</") + Tag::Header + ">",
                      line = std::string("<") + Key::Format + ">";
    const size_t header = text.find(open);
    if (header == std::string_view::npos)
        return std::nullopt;
    const size_t begin = header + open.size();
    const size_t end = std::min(text.find(close, begin), text.size());
    const size_t at = text.substr(begin, end - begin).find(line);
    if (at == std::string_view::npos)
        return std::nullopt;
    const size_t from = begin + at + line.size();
    const size_t to = std::min(text.find_first_of("<\n", from), end);
    return Unescape(text.substr(from, to - from));
}

bool IsSafeTextureName(const std::string& name)
{
    return name.find('/') == std::string::npos && name.find('\\') == std::string::npos &&
           name.find("..") == std::string::npos;
}

Permit IsValidSaveName(const std::string& name)
{
    if (name.empty())
        return Permit::No(GTranslation::GetString("SAVEGAME_NONAME_TOOLTIP"));
    // A name the system keeps out of sight.
    if (name[0] == '.')
        return Permit::No(GTranslation::GetString("SAVEGAME_DOTNAME_TOOLTIP"));
    const bool refused = name.size() >= MaxNameChars || std::any_of(name.begin(), name.end(), [](unsigned char c) {
                             return c == '/' || c == '\\' || c < 0x20 || c == 0x7f;
                         });
    return Permit::When(!refused, GTranslation::GetString("SAVEGAME_BADNAME_TOOLTIP"));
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
    return SaveGamesDir() + "/" + ExistingDiskFileName(SaveGamesDir(), name + ".xml");
}

std::string SaveWritePath(const std::string& name)
{
    return SaveGamesDir() + "/" + DiskFileName(name + ".xml");
}

std::string OldSavePath(const std::string& name)
{
    const std::string old = OldDiskFileName(name + ".xml");
    return old.empty() ? old : SaveGamesDir() + "/" + old;
}

}
