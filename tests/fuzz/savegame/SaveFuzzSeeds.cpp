// Writes the save fuzzer's seeds with the game's own writer: a new game, and careers the
// scripted player has played for a while with each strategy, saved along the way. Also
// writes a dictionary of the file's tags for the fuzzer. Each seed is checked to load.
#include "fuzz/savegame/SaveFuzzSandbox.h"
#include "player/ScriptedPlayer.h"
#include "savegame/SIM_LoadGame.h"
#include "savegame/SIM_SaveGame.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <string>

namespace {

bool Write(const std::string& path, const std::string& text)
{
    std::ofstream out(path, std::ios::binary);
    out << text;
    if (!out)
        std::fprintf(stderr, "cannot write %s\n", path.c_str());
    return bool(out);
}

// The tags of a save, each a dictionary entry: "<musician>" and "</musician>".
void AddTags(const std::string& save, std::set<std::string>& tags)
{
    static const std::regex tag("</?[^<>\n]+>");
    for (std::sregex_iterator it(save.begin(), save.end(), tag), end; it != end; ++it)
        tags.insert(it->str());
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s <seed folder> <dictionary file>\n", argv[0]);
        return 2;
    }
    // The sandbox works in a folder of its own.
    const std::string folder = std::filesystem::absolute(argv[1]).string();
    const std::string dictionaryPath = std::filesystem::absolute(argv[2]).string();
    FuzzSandbox sandbox;
    std::set<std::string> tags;
    int written = 0;
    const auto save = [&](const std::string& name) {
        const std::string text = SIM_GetSaveGame()->Compose();
        if (!SIM_GetLoadGame()->LoadFromText(text, name)) {
            std::fprintf(stderr, "seed %s does not load: %s\n", name.c_str(), SIM_GetLoadGame()->GetFailure().c_str());
            return false;
        }
        AddTags(text, tags);
        ++written;
        return Write(folder + "/" + name + ".xml", text);
    };

    FuzzSandbox::NewGame(7);
    if (!save("new-game"))
        return 1;
    SIM_GetSim()->Close();

    struct Career {
        PlayerStrategy strategy;
        unsigned seed;
        int days;
    };
    // A few careers at a few ages: every kind of record, in files small enough to read
    // many times a second.
    for (const Career& c : {Career {PlayerStrategy::Sensible, 19, 60}, Career {PlayerStrategy::Reckless, 3, 120},
                            Career {PlayerStrategy::Star, 5, 200}, Career {PlayerStrategy::Grinder, 11, 90}}) {
        ScriptedPlayer player({c.seed, c.strategy, 0.0f});
        for (int day = 1; day <= c.days && player.PlayDay(); ++day) {
        }
        if (!save(std::string(StrategyName(c.strategy)) + "-day" + std::to_string(c.days)))
            return 1;
        SIM_GetSim()->Close();
    }

    std::string dictionary;
    for (const std::string& t : tags) {
        dictionary += '"';
        for (char ch : t)
            dictionary += ch == '"' || ch == '\\' ? std::string("\\") + ch : std::string(1, ch);
        dictionary += "\"\n";
    }
    if (!Write(dictionaryPath, dictionary))
        return 1;
    std::printf("save fuzz: %d seeds and %zu dictionary words written\n", written, tags.size());
    return 0;
}
