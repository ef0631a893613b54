/*
 * Serves visible texts and tokens from function-local static stores shared by every call.
 * GetString fills one GHashTable from section "strings" of StringsFile on its first lookup. Other
 * sections are read into IniLoaders, cached by file and section until Close. GetTokenisedString
 * first parses a "NAME=value," list into the static token list, then swaps each "<NAME>" in the
 * key's text for its value.
 */
#include "engine/GTranslation.h"

#include "engine/GDebugEngine.h"
#include "engine/GRandom.h"
#include "engine/IniLoader.h"
#include "engine/PrivateProfile.h"
#include "engine/Utilities.h"

#include <cctype>
#include <cmath>
#include <cstring>
#include <unordered_set>

const char* const GTranslation::StringsFile = "data/strings.ini";

GHashTable::~GHashTable() = default;

size_t GHashTable::BucketOf(const char* key)
{
    // "Apple" goes to bucket 0 and "zed" to 25. "3x", an empty key and a null key all go to 26.
    int first = std::tolower(static_cast<unsigned char>(key ? key[0] : 0));
    return first >= 'a' && first <= 'z' ? size_t(first - 'a') : 26;
}

void GHashTable::LoadSection(const std::string& section, const std::string& file)
{
    // Clear resets the loaded flag, so the flag is set only after it.
    Clear();
    loaded_ = true;
    sectionName_ = section;
    fileName_ = file;
    for (const std::string& line : GetPrivateProfileSection(section, file)) {
        size_t eq = line.find('=');
        std::string key;
        // Every white-space character is dropped from the key, so " my key " becomes "mykey".
        for (char c : line.substr(0, eq))
            if (!std::isspace(static_cast<unsigned char>(c)))
                key += c;
        // The value view starts at the '=' sign itself. A line without '=' gets an empty view.
        std::string_view raw = eq == std::string::npos ? std::string_view() : std::string_view(line).substr(eq);
        AddEntry(key, IniLoader::DecodeValue(raw));
    }
}

const char* GHashTable::GetValue(const char* key) const
{
    if (!key)
        return "";
    // Only the key's bucket is searched, and the first match wins.
    for (const auto& entry : buckets_[BucketOf(key)])
        if (entry->key == key)
            return entry->value.c_str();
    return "";
}

void GHashTable::AddEntry(const std::string& key, const std::string& value)
{
    // Each entry sits behind its own pointer, so a growing bucket never moves a value that
    // GetValue has handed out.
    buckets_[BucketOf(key.c_str())].push_back(std::make_unique<KeyValue>(KeyValue {key, value}));
}

void GHashTable::Clear()
{
    for (auto& bucket : buckets_)
        bucket.clear();
    loaded_ = false;
}

size_t GHashTable::GetNumEntries() const
{
    size_t n = 0;
    for (const auto& bucket : buckets_)
        n += bucket.size();
    return n;
}

GHashTable& GTranslation::GetHashTable()
{
    static GHashTable table;
    return table;
}

std::list<std::unique_ptr<IniLoader>>& GTranslation::LoadedSections()
{
    static std::list<std::unique_ptr<IniLoader>> sections;
    return sections;
}

std::vector<GStringToken>& GTranslation::TokenList()
{
    static std::vector<GStringToken> tokens;
    return tokens;
}

const char* GTranslation::GetString(const char* key)
{
    GHashTable& table = GetHashTable();
    // Runs on the first lookup and again on the next lookup after the table is cleared.
    if (!table.IsLoaded())
        table.LoadSection("strings", StringsFile);
    const char* text = table.GetValue(key);
    // An entry with an empty text counts as missing.
    if (*text)
        return text;
    // A missing text shows its key; keep a copy so the pointer outlives the caller's key.
    static std::unordered_set<std::string> missing;
    // Elements of an unordered_set keep their address when it rehashes. A key that is missing
    // again reuses its stored copy.
    return missing.insert(key ? key : "").first->c_str();
}

bool GTranslation::ReplaceToken(std::string& text, const std::string& token, const std::string& replacement)
{
    if (token.empty())
        return false;
    size_t at = text.find(token);
    if (at == std::string::npos)
        return false;
    text.replace(at, token.size(), replacement);
    return true;
}

bool GTranslation::ReplaceToken(std::string& text, const std::string& token, int value)
{
    return ReplaceToken(text, token, NumToDelimitedChar(value));
}

char* GTranslation::ReplaceToken(char* buffer, size_t size, const char* token, const char* replacement)
{
    if (!buffer || size == 0 || !token)
        return nullptr;
    // strnlen stops at size, so a buffer without a terminator is read no further than its end.
    std::string text(buffer, strnlen(buffer, size));
    if (!ReplaceToken(text, std::string(token), std::string(replacement ? replacement : "")))
        return nullptr;
    CopyCut(text, buffer, size);
    return buffer;
}

char* GTranslation::ReplaceToken(char* buffer, size_t size, const char* token, int value)
{
    return ReplaceToken(buffer, size, token, NumToDelimitedChar(value).c_str());
}

IniLoader* GTranslation::GetLoader(const std::string& section, const std::string& file)
{
    // The list owns the loaders, and Close destroys them, so a pointer returned earlier must not
    // be used after that.
    for (const auto& loader : LoadedSections())
        if (loader->GetFileName() == file && loader->GetSectionName() == section)
            return loader.get();
    auto loader = std::make_unique<IniLoader>();
    loader->LoadSection(section, file);
    LoadedSections().push_back(std::move(loader));
    return LoadedSections().back().get();
}

int GTranslation::GetValueIndex(float value, const std::string& section)
{
    IniLoader* loader = GetLoader(section, StringsFile);
    int n = loader->GetNumKeys();
    if (n == 0)
        return -1;
    // The product is taken in 32-bit floats, as the value itself is: 0.7 of ten entries is
    // the entry 7, not 6.
    float v = std::isnan(value) ? 0.0f : value;
    // With n = 10, 0.7 gives 7. 1.0 gives 10, which is clamped to 9. -0.2 truncates to -2, which
    // is clamped to 0.
    float scaled = std::trunc(float(n) * v);
    return scaled < 0.0f ? 0 : scaled >= float(n) ? n - 1 : int(scaled);
}

std::string GTranslation::GetValueName(float value, const std::string& section)
{
    const int i = GetValueIndex(value, section);
    if (i < 0)
        return {};
    // The key is the index written in decimal, such as "7".
    return GetLoader(section, StringsFile)->GetValue(std::to_string(i));
}

std::string GTranslation::GetRandomString(const std::string& section, const std::string& file)
{
    IniLoader* loader = GetLoader(section, file);
    int n = loader->GetNumKeys();
    if (n <= 0) {
        GetDebug()->DebugOut("WARNING - No random translation keys found");
        return {};
    }
    // RandIndex draws from rand(), so each call moves the sequence the simulation shares.
    return loader->GetValue(std::to_string(GRandom::RandIndex(size_t(n))));
}

std::string GTranslation::GetRandomString(const std::string& section)
{
    return GetRandomString(section, StringsFile);
}

std::string GTranslation::Crop(const std::string& text, int length)
{
    if (length < 0)
        return {};
    if (text.size() <= size_t(length))
        return text;
    std::string out = text.substr(0, size_t(length));
    // Crop("Hello world", 5) gives "He...". With length 3 the result is "...". With length 2 the
    // loop does not run, so the result is "He".
    for (size_t i = out.size() >= 3 ? out.size() - 3 : out.size(); i < out.size(); ++i)
        out[i] = '.';
    return out;
}

void GTranslation::BuildTokenList(const std::string& tokenList)
{
    TokenList().clear();
    GStringToken token;
    bool inValue = false;
    // "A=1,B=x=y," gives A to "1" and B to "x=y", because a '=' inside a value is kept. A last
    // pair with no closing comma is never stored.
    for (char c : tokenList) {
        if (!inValue && c == '=') {
            inValue = true;
        } else if (inValue && c == ',') {
            TokenList().push_back(token);
            token = GStringToken();
            inValue = false;
        } else {
            (inValue ? token.value : token.name) += c;
        }
    }
}

std::string GTranslation::GetToken(const std::string& name)
{
    for (const GStringToken& token : TokenList())
        if (token.name == name)
            return token.value;
    // The token is replaced with "", and its name goes to the debug log.
    DebugOutF("failed to find token:%s", name.c_str());
    return {};
}

std::string GTranslation::GetTokenisedString(const char* key, const std::string& tokenList)
{
    // The list replaces the one from any earlier call.
    BuildTokenList(tokenList);
    std::string text = GetString(key);
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '<') {
            out += text[i];
            continue;
        }
        // With the text "Hi <NAME>!" and the list "NAME=Bo,", the result is "Hi Bo!".
        size_t close = text.find('>', i + 1);
        if (close == std::string::npos)
            break; // an unclosed token drops the rest
        out += GetToken(text.substr(i + 1, close - i - 1));
        i = close;
    }
    return out;
}

// The table of "strings" stays loaded, and earlier GetString pointers stay valid.
void GTranslation::Close()
{
    TokenList().clear();
    LoadedSections().clear();
}
