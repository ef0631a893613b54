/*
 * Reads INI profile values with a write store laid over the files on disk. A file name is resolved
 * to a path and parsed once with iniparser. The result is cached by path together with the file's
 * device, inode, size and modification time, so a later read parses again only when the file has
 * changed. Each parse also builds an index from "section:key" to its value. Reads ask the store
 * first and take its value only when it is non-empty, then the file, then the caller's default.
 * Writes go only to the store. Section reads merge file entries, store overrides and store-only
 * keys.
 */
#include "engine/PrivateProfile.h"

#include "engine/GDebugEngine.h"
#include "engine/GProfileStore.h"
#include "engine/ParseNumber.h"
#include "engine/Utilities.h"
#include "iniparser/iniparser.h"
#include "port/Paths.h"

#include <cstdio>
#include <cstring>
#include <map>
#include <memory>
#include <sys/stat.h>
#include <string_view>
#include <unordered_map>
#include <unordered_set>

namespace {

// One parsed INI file, kept while the file on disk stays the same.
struct ParsedFile {
    // Device, inode, size and nanosecond modification time together identify one version of the
    // file; SameFile compares all five.
    dev_t device = 0;
    ino_t inode = 0;
    off_t size = 0;
    timespec modified {};
    // Owns the parsed dictionary; reset or erasing the cache entry frees it through
    // iniparser_freedict.
    std::unique_ptr<dictionary, void (*)(dictionary*)> dict {nullptr, iniparser_freedict};
    // The pointers point into dict's value strings, so they are valid only while dict is
    // unchanged; the index is rebuilt after every reset of dict.
    std::unordered_map<std::string, const char*> index; // first slot of each key
};

bool SameFile(const ParsedFile& p, const struct stat& st)
{
    return p.device == st.st_dev && p.inode == st.st_ino && p.size == st.st_size &&
           p.modified.tv_sec == st.st_mtim.tv_sec && p.modified.tv_nsec == st.st_mtim.tv_nsec;
}

// Built on first call; entries are keyed by resolved path, so two names that resolve to the same
// path share one parse.
std::map<std::string, ParsedFile>& Cache()
{
    static std::map<std::string, ParsedFile> cache;
    return cache;
}

// The parsed file for a profile file name (created empty when missing); null when the
// file can be had nowhere. Re-parsed whenever the file on disk changed.
const ParsedFile* ParsedProfileFile(const std::string& file)
{
    // An empty path means no resources folder could be found.
    std::string path = ResolveProfileFilePath(file);
    if (path.empty())
        return nullptr;
    struct stat st;
    // A missing file is created empty and then stat'ed again, so the following steps always work
    // from a real file.
    if (stat(path.c_str(), &st) != 0) {
        FILE* f = std::fopen(path.c_str(), "wb");
        if (!f)
            return nullptr;
        std::fclose(f);
        DebugOutF("Profile file %s not found; created it empty", path.c_str());
        if (stat(path.c_str(), &st) != 0)
            return nullptr;
    }
    // operator[] inserts an entry with a null dict when the path is new, which fails the check
    // below and leads to a parse.
    ParsedFile& entry = Cache()[path];
    if (entry.dict && SameFile(entry, st))
        return &entry;
    entry.dict.reset(iniparser_load(path.c_str()));
    // reset has just freed the dictionary these pointers pointed into, so the index must be
    // emptied before anything reads it.
    entry.index.clear();
    if (!entry.dict) {
        // A failed parse drops the entry so no null-dict entry lingers; `entry` refers to freed
        // memory after this, hence the immediate return.
        Cache().erase(path);
        return nullptr;
    }
    entry.device = st.st_dev;
    entry.inode = st.st_ino;
    entry.size = st.st_size;
    entry.modified = st.st_mtim;
    const dictionary* d = entry.dict.get();
    // Slots with a null key are unused and skipped; emplace keeps the first value when a key
    // occurs twice.
    for (int i = 0; i < d->size; ++i)
        if (d->key[i])
            entry.index.emplace(d->key[i], d->val[i]);
    return &entry;
}

// The file's value of "section:key": true and the value (a section entry reads empty).
bool FileValue(const std::string& section, const std::string& key, const std::string& file, std::string& value)
{
    const ParsedFile* parsed = ParsedProfileFile(file);
    if (!parsed)
        return false;
    auto it = parsed->index.find(section + ":" + key);
    if (it == parsed->index.end())
        return false;
    // A section's own entry has a null value, which is returned as "".
    value = it->second ? it->second : "";
    return true;
}

} // namespace

// A readable file under the given name wins. Names holding "Resources" or ".riza" are returned
// unchanged even when absent, so they are created where named. Any other name goes under the
// resources folder, for example "Options.ini" becomes "<resources>/Options.ini".
std::string ResolveProfileFilePath(const std::string& file)
{
    std::string local = NormaliseSeparators(file);
    if (FILE* f = std::fopen(local.c_str(), "rb")) {
        std::fclose(f);
        return local;
    }
    if (file.find("Resources") != std::string::npos || file.find(".riza") != std::string::npos)
        return local;
    std::string resources = GetResourcesFolder();
    if (resources.empty())
        return {};
    return NormaliseSeparators(resources + "/" + file);
}

// Returns a fresh dictionary that the caller owns, so changing it leaves the cached parse
// untouched.
dictionary* GetDictionaryForFilename(const std::string& file)
{
    const ParsedFile* parsed = ParsedProfileFile(file);
    if (!parsed)
        return nullptr;
    const dictionary* src = parsed->dict.get();
    dictionary* copy = dictionary_new(src->size);
    for (int i = 0; i < src->size; ++i)
        if (src->key[i])
            dictionary_set(copy, src->key[i], src->val[i]);
    return copy;
}

std::string GetPrivateProfileString(const std::string& section, const std::string& key, const std::string& def,
                                    const std::string& file)
{
    // An empty store value never hides the file's value.
    const std::string* stored = GetProfileStore()->Get(file, section, key);
    if (stored && !stored->empty())
        return *stored;
    std::string value;
    return FileValue(section, key, file, value) ? value : def;
}

size_t GetPrivateProfileString(const char* section, const char* key, const char* def, char* buffer, size_t size,
                               const char* file)
{
    std::string value = GetPrivateProfileString(std::string(section ? section : ""), std::string(key ? key : ""),
                                                std::string(def ? def : ""), std::string(file ? file : ""));
    return CopyCut(value, buffer, size);
}

int GetPrivateProfileInt(const std::string& section, const std::string& key, int def, const std::string& file)
{
    // The default travels as its decimal text, so a missing key reads def, while a key present but
    // empty reads 0 (LeadingInt of "").
    return LeadingInt(GetPrivateProfileString(section, key, std::to_string(def), file));
}

float GetPrivateProfileFloat(const std::string& section, const std::string& key, float def, const std::string& file)
{
    // Unlike the int form, an empty value also reads def, because "" is the fallback.
    std::string text = GetPrivateProfileString(section, key, "", file);
    return text.empty() ? def : LeadingFloat(text);
}

uint32_t GetPrivateProfileRGBA(const std::string& section, const std::string& key, const std::string& file)
{
    std::string text = GetPrivateProfileString(section, key, "0,0,0,0", file);
    int parts[4] = {0, 0, 0, 0};
    // Four numbers parted by commas, read up to the first that is missing.
    int got = 0;
    // Each part is read with LeadingInt up to the next comma; the first part without a number
    // stops the loop. "255,128,0" gives 3 parts, is logged, and its alpha stays 0.
    for (size_t at = 0; got < 4; ++got) {
        const size_t comma = text.find(',', at);
        if (!LeadingInt(std::string_view(text).substr(at, comma == std::string::npos ? std::string::npos : comma - at),
                        parts[got]))
            break;
        if (comma == std::string::npos) {
            // The last part is counted here because break skips the loop's own increment.
            ++got;
            break;
        }
        at = comma + 1;
    }
    if (got != 4)
        DebugOutF("Colour %s:%s of %s is not four numbers: %s", section.c_str(), key.c_str(), file.c_str(),
                  text.c_str());
    uint32_t colour = 0;
    // Each part is clamped to 0..255, and the first part goes in the lowest byte: "255,128,0,64"
    // packs to 0x400080FF.
    for (int i = 0; i < 4; ++i) {
        int c = parts[i] < 0 ? 0 : parts[i] > 255 ? 255 : parts[i];
        colour |= uint32_t(c) << (8 * i);
    }
    return colour;
}

std::vector<std::string> GetPrivateProfileSection(const std::string& section, const std::string& file)
{
    std::vector<std::string> out;
    const GProfileStore::Pairs* stored = GetProfileStore()->GetSection(file, section);
    // The store's non-empty values by key (the first of each), and the keys already listed.
    std::unordered_map<std::string, const std::string*> overrides;
    // Only non-empty store values override, as in GetPrivateProfileString.
    if (stored)
        for (const auto& pair : *stored)
            if (!pair.second.empty())
                overrides.emplace(pair.first, &pair.second);
    std::unordered_set<std::string> listed;
    if (const ParsedFile* parsed = ParsedProfileFile(file)) {
        const dictionary* d = parsed->dict.get();
        // Compared with its length: a section name may hold a zero byte, which must not end
        // the comparison early and send the read past the end of a shorter key.
        const std::string prefix = section + ":";
        for (int i = 0; i < d->size; ++i) {
            // A null value marks the section's own entry rather than a key, so it is skipped.
            if (!d->key[i] || !d->val[i] || std::string_view(d->key[i]).substr(0, prefix.size()) != std::string_view(prefix))
                continue;
            std::string key = d->key[i] + prefix.size();
            auto override = overrides.find(key);
            out.push_back(key + "=" + (override != overrides.end() ? *override->second : std::string(d->val[i])));
            // Recording each key listed here stops the pass below from adding a store key a second
            // time.
            listed.insert(key);
        }
    }
    // Store keys that are not in the file are appended after the file's entries; insert also drops
    // repeated store keys.
    if (stored)
        for (const auto& pair : *stored)
            if (listed.insert(pair.first).second)
                out.push_back(pair.first + "=" + pair.second);
    return out;
}

size_t GetPrivateProfileSection(const char* section, char* buffer, size_t size, const char* file)
{
    // The output is a list of lines, each ending in a zero byte, with one more zero byte at the
    // end; the +2 below reserves both.
    if (!buffer || size == 0)
        return 0;
    std::vector<std::string> lines =
        GetPrivateProfileSection(std::string(section ? section : ""), std::string(file ? file : ""));
    size_t written = 0;
    for (const std::string& line : lines) {
        // The text, its terminator and the final terminator must all fit.
        if (written + line.size() + 2 > size)
            break;
        std::memcpy(buffer + written, line.c_str(), line.size() + 1);
        written += line.size() + 1;
    }
    // With no lines, the buffer holds a single zero byte.
    buffer[written] = '\0';
    return written;
}

bool WritePrivateProfileString(const std::string& section, const std::string& key, const std::string& value,
                               const std::string& file)
{
    // Writes only reach the store; the file on disk is not touched here.
    return GetProfileStore()->Set(file, section, key, value);
}

bool WritePrivateProfileFloat(const std::string& section, const std::string& key, float value,
                              const std::string& file)
{
    char text[64];
    // %f gives six decimals, for example 0.5 becomes "0.500000"; even the largest float (39
    // digits) fits in 64 bytes.
    std::snprintf(text, sizeof text, "%f", double(value));
    return WritePrivateProfileString(section, key, text, file);
}

bool WritePrivateProfileInt(const std::string& section, const std::string& key, int value, const std::string& file)
{
    return WritePrivateProfileString(section, key, std::to_string(value), file);
}
