/*
 * Reads one section of a profile file into an ordered list of key/value entries with a
 * key-to-index lookup, and writes it back as a one-section file. Load also keeps the section's raw
 * lines, NUL-separated, in sectionText_ for GetNextLine, which reads them apart from entries_.
 * GetValue and HasValue answer through the lookup, while the GetNext* readers walk entries_ in
 * file order on one shared cursor. SetValueF changes only memory until SaveAsFile.
 */
#include "engine/IniLoader.h"

#include "engine/EngineAssert.h"
#include "engine/GDebugEngine.h"
#include "engine/ParseNumber.h"
#include "engine/PrivateProfile.h"
#include "engine/Utilities.h"
#include "port/AtomicFile.h"
#include "port/MacFile.h"
#include "port/Paths.h"

#include <charconv>

namespace {

const std::string& EmptyText()
{
    static const std::string empty;
    return empty;
}

} // namespace

IniLoader::~IniLoader()
{
    Clear();
}

// Drops every unescaped '=', '"' and newline, keeps one that comes after a backslash, and drops
// the backslashes themselves. Returns false, with out holding the first 2,046 kept characters, as
// soon as a 2,047th would be added.
bool IniLoader::TryDecodeValue(std::string_view raw, std::string& out)
{
    out.clear();
    bool escapePending = false;
    for (char c : raw) {
        if (c == '\\') {
            escapePending = true;
            continue;
        }
        if (c == '=' || c == '"' || c == '\n') {
            if (!escapePending)
                continue;
            escapePending = false;
        }
        // A value must fit the engine's 2,048-character value field.
        if (out.size() >= 2046)
            return false;
        out += c;
    }
    return true;
}

std::string IniLoader::DecodeValue(std::string_view raw)
{
    std::string out;
    if (!TryDecodeValue(raw, out)) {
        DebugOutF("INI value too long (2,047 characters or more): %.60s...", out.c_str());
        EngineAssertFailed(__FILE__, __LINE__, "writepos < 2047");
    }
    return out;
}

bool IniLoader::Load(const std::string& section, const std::string& file, bool fatal)
{
    Clear();
    sectionName_ = section;
    fileName_ = file;
    // Clear does not touch sectionText_ or readPos_, so they restart here and GetNextLine reads
    // only this section.
    sectionText_.clear();
    readPos_ = 0;
    for (const std::string& line : GetPrivateProfileSection(section, file)) {
        sectionText_ += line;
        sectionText_ += '\0';
        // Split at the first '=': a line with none becomes a key with an empty value. The raw
        // slice starts at the '=' itself, which the decoder drops as unescaped.
        size_t eq = line.find('=');
        std::string key = line.substr(0, eq);
        std::string_view raw = eq == std::string::npos ? std::string_view() : std::string_view(line).substr(eq);
        std::string value;
        // With fatal false the first over-long value ends the load with false, leaving the entries
        // read so far in place.
        if (fatal)
            value = DecodeValue(raw);
        else if (!TryDecodeValue(raw, value))
            return false;
        AddEntry(key, value);
    }
    keyIterator_ = 0;
    return true;
}

void IniLoader::LoadSection(const std::string& section, const std::string& file)
{
    Load(section, file, true);
}

bool IniLoader::LoadUserSection(const std::string& section, const std::string& path)
{
    // Load fails only on an over-long value; then the partial entries and raw text are dropped,
    // the resolved file goes to SetAsideFile, the outcome is logged, and false comes back with the
    // section empty.
    if (Load(section, path, false))
        return true;
    Clear();
    sectionText_.clear();
    std::string resolved = ResolveProfileFilePath(path);
    std::string aside = SetAsideFile(resolved);
    if (aside.empty())
        DebugOutF("%s holds a value of 2,047 characters or more and cannot be moved aside; "
                  "its defaults are used",
                  resolved.c_str());
    else
        DebugOutF("%s holds a value of 2,047 characters or more; set aside as %s, defaults used", resolved.c_str(),
                  aside.c_str());
    return false;
}

void IniLoader::AddEntry(const std::string& key, const std::string& value)
{
    // A key whose first character is '/' is skipped, so such lines never reach entries_ or the
    // lookup.
    if (!key.empty() && key[0] == '/')
        return;
    entries_.push_back(KeyValue {TrimEnd(key), value});
    firstIndex_.emplace(entries_.back().key, entries_.size() - 1);
}

const std::string& IniLoader::GetValue(const std::string& key) const
{
    auto it = firstIndex_.find(key);
    return it == firstIndex_.end() ? EmptyText() : entries_[it->second].value;
}

int IniLoader::GetValueI(const std::string& key) const
{
    // Only the first 63 characters are parsed; a missing key gives 0.
    return LeadingInt(GetValue(key).substr(0, 63));
}

float IniLoader::GetValueF(const std::string& key, float def) const
{
    const std::string& value = GetValue(key);
    // An empty or missing value gives def, but text with no leading number gives 0, not def.
    return value.empty() ? def : LeadingFloat(value.substr(0, 63));
}

void IniLoader::SetValueF(const std::string& key, float value)
{
    // The shortest text that reads back as the same float.
    char text[64];
    auto result = std::to_chars(text, text + sizeof text, value);
    std::string written(text, result.ptr);
    // Every entry with this key is overwritten, so duplicates read back alike; only a key not
    // present at all is appended and indexed.
    bool found = false;
    for (KeyValue& kv : entries_)
        if (kv.key == key) {
            kv.value = written;
            found = true;
        }
    if (!found) {
        entries_.push_back(KeyValue {key, written});
        firstIndex_.emplace(key, entries_.size() - 1);
    }
}

bool IniLoader::HasValue(const std::string& key) const
{
    return firstIndex_.count(key) != 0;
}

bool IniLoader::GetNextKey(std::string& out)
{
    // GetNextKey and GetNextValue share keyIterator_ and each advances it, so a key call followed
    // by a value call reads entry n's key and entry n+1's value.
    if (keyIterator_ >= entries_.size())
        return false;
    out = entries_[keyIterator_++].key;
    return true;
}

bool IniLoader::GetNextValue(std::string& out)
{
    if (keyIterator_ >= entries_.size())
        return false;
    out = entries_[keyIterator_++].value;
    return true;
}

bool IniLoader::GetNextKey(char* buffer, size_t size)
{
    if (keyIterator_ >= entries_.size())
        return false;
    CopyCut(entries_[keyIterator_++].key, buffer, size);
    return true;
}

bool IniLoader::GetNextValue(char* buffer, size_t size)
{
    if (keyIterator_ >= entries_.size())
        return false;
    CopyCut(entries_[keyIterator_++].value, buffer, size);
    return true;
}

bool IniLoader::SaveAsFile(const std::string& path) const
{
    // Values are written as stored, without the backslash escapes TryDecodeValue understands, each
    // key and value joined by " = ".
    std::string text = "[" + sectionName_ + "]\n";
    for (const KeyValue& kv : entries_)
        text += kv.key + " = " + kv.value + "\n";
    return WriteFileAtomically(NormaliseSeparators(path), text);
}

void IniLoader::LoadAllSectionNames(const std::string& path)
{
    sectionNames_.clear();
    FILE* f = Mac_fopen(path.c_str(), "r");
    if (!f)
        return;
    ForEachLine(f, [&](const std::string& line) {
        // Only lines whose first character is '[' count; after TrimEnd the first and last
        // characters are removed, so "[Video]" gives "Video", and a name shorter than two
        // characters gives an empty one.
        if (!line.empty() && line[0] == '[') {
            std::string name = TrimEnd(line);
            name = name.size() >= 2 ? name.substr(1, name.size() - 2) : std::string();
            sectionNames_.push_back(name);
        }
    });
    std::fclose(f);
}

bool IniLoader::GetNextLine(std::string& key, std::string& value)
{
    std::string k;
    size_t pos = readPos_;
    // Reads key characters up to '='; a '[' there, or running off the end, returns false without
    // moving readPos_. E.g. sectionText_ "a=1\0b=2\0": the first call yields a and 1 and leaves
    // readPos_ at 4, past the NUL.
    while (pos < sectionText_.size() && sectionText_[pos] != '=') {
        if (sectionText_[pos] == '[')
            return false;
        k += sectionText_[pos++];
    }
    if (pos >= sectionText_.size())
        return false;
    ++pos; // the "="
    std::string v;
    while (pos < sectionText_.size() && sectionText_[pos] != '\0')
        v += sectionText_[pos++];
    readPos_ = pos + 1;
    key = k;
    value = v;
    return true;
}

bool IniLoader::GetNextLine(char* key, size_t keySize, char* value, size_t valueSize)
{
    std::string k, v;
    if (!GetNextLine(k, v))
        return false;
    CopyCut(k, key, keySize);
    CopyCut(v, value, valueSize);
    return true;
}

void IniLoader::Clear()
{
    entries_.clear();
    firstIndex_.clear();
    keyIterator_ = 0;
}
