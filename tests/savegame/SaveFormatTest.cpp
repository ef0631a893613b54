// The tokenizer of a save: what it builds of a text, and which texts it refuses and why;
// the ranges its numbers are held within.
#include "engine/GTranslation.h"
#include "savegame/SaveChecks.h"
#include "savegame/SaveFormat.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using SaveFormat::Document;
using SaveFormat::Node;
using SaveFormat::Refusal;

// A block as "tag{child,child}", a value as "key=value".
std::string Dump(const Document& doc, const Node& node)
{
    // The tag always comes first; a leaf then adds "=" and its value and returns, so a leaf never
    // gets braces, even with an empty value ("<e></e>" dumps as "e=").
    std::string out(node.tag);
    if (node.leaf)
        return out + "=" + std::string(node.value);
    out += "{";
    // Children form a list linked by index: start at firstChild and follow each node's next until
    // it is negative. A comma goes before every child but the first, so "<a>1</a>" then "<s>…</s>"
    // gives "{a=1,s{…}}".
    for (int c = node.firstChild; c >= 0; c = doc.At(c).next)
        out += (c == node.firstChild ? "" : ",") + Dump(doc, doc.At(c));
    // A block with no children still closes its braces, which is how "a value broken by a line
    // end" shows as "a{}".
    return out + "}";
}

// The root plus the given number of <b> blocks, all opened and then all closed, one tag a line.
// For example, 2 gives "<xml>\n<b>\n<b>\n</b>\n</b>\n</xml>\n".
std::string Nested(int blocks)
{
    std::string open, close;
    for (int i = 0; i < blocks; ++i) {
        open += "<b>\n";
        close += "</b>\n";
    }
    return "<xml>\n" + open + close + "</xml>\n";
}

} // namespace

TEST(SaveFormatTest, TextsBecomeBlocksAndValuesOrAreRefusedWithTheReason)
{
    // Exactly MaxValueBytes long and accepted, while the "value too long" case adds one more 'v'
    // and is refused, so the limit is inclusive. Likewise a tag of MaxTagChars reads, and twice
    // that length is a broken tag.
    const std::string longest(SaveFormat::MaxValueBytes, 'v');
    const std::string longTag(SaveFormat::MaxTagChars, 't');
    // A case that reads has an empty error and Refusal::None; a refused case has an empty tree.
    const struct {
        const char* name;
        std::string text;
        std::string tree;  // when it is read
        std::string error; // when it is refused
        Refusal refusal;   // what the player is told of it
    } cases[] = {
        {"values and blocks, one a line", "<xml>\n<a>1</a>\n<s>\n<b>two words</b>\n</s>\n</xml>\n", "xml{a=1,s{b=two words}}", "", Refusal::None},
        {"all on one line, line ends of either kind", "<xml><s><a>1</a></s>\r\n<e></e></xml>\r\n", "xml{s{a=1},e=}", "", Refusal::None},
        {"the five entities decoded, and only they",
         "<xml>\n<a>x &amp; &lt;y&gt;&#13;&#10;z</a>\n<b>&amp &am;p &&lt; &#9; &quot; &</b>\n</xml>\n",
         "xml{a=x & <y>\r\nz,b=&amp &am;p &< &#9; &quot; &}", "", Refusal::None},
        {"an entity decodes once", "<xml><a>&amp;lt;</a></xml>", "xml{a=&lt;}", "", Refusal::None},
        {"'>' within a value", "<xml><a>x>y</a></xml>", "xml{a=x>y}", "", Refusal::None},
        {"text between tags is passed over", "<xml>junk<a>1</a> more\n</xml>\n \t\r\n", "xml{a=1}", "", Refusal::None},
        {"a value broken by a line end is an empty block", "<xml>\n<a>1\n</a>\n</xml>\n", "xml{a{}}", "", Refusal::None},
        {"a longest tag", "<xml><" + longTag + ">1</" + longTag + "></xml>", "xml{" + longTag + "=1}", "", Refusal::None},
        {"a longest value", "<xml><a>" + longest + "</a></xml>", "xml{a=" + longest + "}", "", Refusal::None},
        {"blocks nested as deep as may be", Nested(SaveFormat::MaxDepth - 1),
         "xml{b{b{b{b{b{b{b{}}}}}}}}", "", Refusal::None},
        {"empty", "", "", "empty file", Refusal::Empty},
        {"only blanks", " \r\n\t", "", "empty file", Refusal::Empty},
        {"no tag at all", "hello", "", "the file does not begin with <xml>", Refusal::NotASave},
        {"another root", "<root>\n</root>\n", "", "the file does not begin with <xml>", Refusal::NotASave},
        {"a value before the root", "<a>1</a>\n<xml>\n</xml>\n", "", "value outside the file's block", Refusal::Damaged},
        {"text after the end", "<xml>\n</xml>\nmore", "", "text after the last tag", Refusal::Damaged},
        {"a second root", "<xml>\n</xml>\n<xml>\n</xml>\n", "", "text after the last tag", Refusal::Damaged},
        {"an empty tag", "<xml>\n<>\n</xml>\n", "", "empty tag", Refusal::Damaged},
        {"an empty closing tag", "<xml>\n</>\n</xml>\n", "", "empty tag", Refusal::Damaged},
        {"a tag broken by a line end", "<xml>\n<a\n>1</a>\n</xml>\n", "", "broken tag", Refusal::Damaged},
        {"a '<' inside a tag", "<xml>\n<a<b>1</b>\n</xml>\n", "", "broken tag", Refusal::Damaged},
        {"a tag cut by the end", "<xml>\n<a", "", "broken tag", Refusal::Damaged},
        {"a tag far too long", "<xml><" + longTag + longTag + ">1</" + longTag + longTag + "></xml>", "", "broken tag", Refusal::Damaged},
        {"a raw '<' in a value", "<xml>\n<a>x<y</a>\n</xml>\n", "", "broken tag", Refusal::Damaged},
        {"a closing tag of another key", "<xml>\n<a>1</b>\n</xml>\n", "", "unexpected closing tag /b", Refusal::Damaged},
        {"a closing tag that only begins like the key", "<xml>\n<a>1</ab>\n</xml>\n", "", "unexpected closing tag /ab", Refusal::Damaged},
        {"a value too long", "<xml><a>" + longest + "v</a></xml>", "", "value too long", Refusal::Damaged},
        {"blocks nested too deeply", Nested(SaveFormat::MaxDepth), "", "blocks nested too deeply", Refusal::Damaged},
        {"the end missing", "<xml>\n<s>\n<a>1</a>\n", "", "the file ends inside <s>", Refusal::CutShort},
        {"far too large", std::string(SaveFormat::MaxFileBytes + 1, ' '), "", "file too large", Refusal::TooLarge},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Document doc;
        // Parse must return true exactly when it leaves error empty, and error and refusal are
        // checked on success too, so a read must leave both cleared.
        const bool read = doc.Parse(c.text);
        EXPECT_EQ(doc.error, c.error);
        EXPECT_EQ(doc.refusal, c.refusal);
        EXPECT_EQ(read, c.error.empty());
        // Only a document that was read has a tree worth dumping.
        if (read) {
            EXPECT_EQ(Dump(doc, doc.Root()), c.tree);
        }
    }
}

TEST(SaveFormatTest, ValuesAreWrittenSoThatTheyReadBackAsTheyWere)
{
    // Each value is escaped, put in a one-key document, and must come back unchanged from both the
    // parser and Unescape. "&amp; already" requires an existing entity to be escaped again, since
    // the parser decodes only once. "two\r\nlines" requires no raw line end to survive Escape,
    // because the parser turns a broken value into an empty block. "<</a>" requires that no
    // closing tag inside a value can end it.
    for (const std::string value : {"plain", "", "Rock & <Roll>", "two\r\nlines", "&amp; already", "&", "<</a>"}) {
        SCOPED_TRACE(value);
        Document doc;
        ASSERT_TRUE(doc.Parse("<xml>\n<a>" + SaveFormat::Escape(value) + "</a>\n</xml>\n"));
        // The root's first child is the only key, <a>.
        EXPECT_EQ(doc.At(doc.Root().firstChild).value, value);
        EXPECT_EQ(SaveFormat::Unescape(SaveFormat::Escape(value)), value);
    }
}

// The range a number of a save is held within: by block and key together, any finite
// number below a billion for the rest.
TEST(SaveFormatTest, RangesAreFoundByBlockAndKey)
{
    // The bound a key without its own range gets, used as -any to any.
    const float any = 1.0e9f;
    const struct {
        const char* block;
        std::string key;
        float lo, hi;
    } cases[] = {
        {"attribute", "value", 0.0f, 1.0f},
        {"skill", "value", 0.0f, 1.5f},
        {"global", "value", -1.0e6f, 1.0e6f},
        {"song", "value", -any, any},                  // a key with ranges, in another block
        {"attribute", "vague", -any, any},             // as long as a ranged key, same first letter
        {"sim_effect", "effect", -1.0f, 1.0f},
        {"effect", "effect", -1000.0f, 1000.0f},
        {"musician", "possesion_resentment", -0.2f, 1.0f},
        {"musician", "possesion_resentmenT", -any, any},
        {"musician", "ego", 0.5f, 2.0f},
        {"entry", "worth", -1.0e8f, 1.0e8f},
        {"gamemode", "deal_marketing", 0.0f, 1.0f},
        {"musician", "", -any, any},
        {"musician", std::string(200, 'a'), -any, any},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.block) + " " + c.key);
        // The same key gives different ranges by block: "value" is 0–1 in attribute, 0–1.5 in
        // skill, -1e6–1e6 in global and unbounded in song. The key must match exactly and with its
        // case: "vague", "possesion_resentmenT", an empty key and a 200-character key all fall
        // back to unbounded.
        const SaveChecks::Range range = SaveChecks::RangeOf(c.block, c.key);
        // Compared with EXPECT_EQ, so each bound must be the exact constant listed, not a computed
        // near value.
        EXPECT_EQ(range.lo, c.lo);
        EXPECT_EQ(range.hi, c.hi);
    }
}

// A save name the game refuses says why in the player's words, and a name it takes says
// nothing: the save menu's greyed button shows these words as they come.
TEST(SaveFormatTest, ASaveNameIsTakenOrRefusedWithTheReason)
{
    // MaxNameChars - 1 characters is the longest name taken; one more is refused with the BADNAME
    // words.
    const std::string longest(SaveFormat::MaxNameChars - 1, 'a');
    const struct {
        const char* what;
        std::string name;
        // The key is looked up through GTranslation, so the test follows whatever the strings file
        // holds for it.
        const char* why; // the key of the words; null: taken
    } cases[] = {
        {"a name of words and signs", "my career, part 2", nullptr},
        {"the longest name", longest, nullptr},
        {"a letter beyond plain ASCII", "caf\xe9", nullptr},
        {"a full stop inside", "part.2", nullptr},
        {"nothing", "", "SAVEGAME_NONAME_TOOLTIP"},
        {"a hidden file's name", ".hidden", "SAVEGAME_DOTNAME_TOOLTIP"},
        {"a full stop alone", ".", "SAVEGAME_DOTNAME_TOOLTIP"},
        {"one character too long", longest + "a", "SAVEGAME_BADNAME_TOOLTIP"},
        {"a folder", "saves/mine", "SAVEGAME_BADNAME_TOOLTIP"},
        {"a folder the other way", "saves\\mine", "SAVEGAME_BADNAME_TOOLTIP"},
        {"a tab", "my\tcareer", "SAVEGAME_BADNAME_TOOLTIP"},
        {"a line break", "my\ncareer", "SAVEGAME_BADNAME_TOOLTIP"},
        {"a delete character", "my\x7f" "career", "SAVEGAME_BADNAME_TOOLTIP"},
    };
    // An empty name gives NONAME, and a leading full stop gives DOTNAME ("part.2" passes). Either
    // slash, tab, line break and 0x7F give BADNAME, while the byte 0xE9 is taken, so bytes above
    // 127 are not treated as control characters.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const Permit may = SaveFormat::IsValidSaveName(c.name);
        EXPECT_EQ(may.ok, c.why == nullptr);
        // A taken name must carry empty words, not merely ok set to true.
        EXPECT_EQ(may.why, c.why ? std::string(GTranslation::GetString(c.why)) : std::string());
    }
}
