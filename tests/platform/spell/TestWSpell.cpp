/*
 * Exercises the spell checker through its public calls, with word lists kept in a temporary folder
 * made for each test. The fixture first points the thread's host folders at that folder. A test
 * then writes any lexicon or dictionary files it needs and only afterwards builds a WSpell on the
 * same thread. Checks go from plain words to suggestions, ignored words and user lexicons, and end
 * with dictionaries in another encoding or in no usable state. What one WSpell adds to a lexicon
 * reaches the next through the file on disk, while ignored words end with the object.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/runtime/RuntimeError.h"
#include "platform/runtime/UiThread.h"
#include "platform/spell/SpellDictionary.h"
#include "platform/spell/WSpell.h"
#include "platform/system/HostFolders.h"
#include "platform/system/RawFile.h"
#include "support/ErrorNumber.h"
#include "support/TempFolder.h"

using namespace scriven;

namespace {

class Spelling : public testing::Test {
protected:
    // The folders have to be replaced before a test builds a WSpell. Otherwise the lexicons would
    // come from the config folder named by the environment of whoever runs the tests.
    Spelling() { ui.state<HostFolders>() = HostFolders(home / "state", home / "config", home / "tmp"); }

    std::vector<std::string> suggestionsFor(WSpell& spell, const std::string& word)
    {
        // The order matters: setting the word drops the earlier suggestions, and suggest() then
        // computes those for the new word.
        spell.setCurrentWord(word);
        spell.suggest();
        std::vector<std::string> found;
        for (std::int16_t i = 0; i < spell.suggestionCount(); ++i)
            found.push_back(spell.suggestion(i));
        return found;
    }

    // Declared before the thread, so the folder is made first and is destroyed only after the
    // thread's state has gone.
    TempFolder home;
    UiThread ui;
};

bool holds(const std::vector<std::string>& list, const std::string& word)
{
    return std::find(list.begin(), list.end(), word) != list.end();
}

} // namespace

TEST_F(Spelling, ChecksWords)
{
    WSpell spell(ui);
    // Text without letters, such as an empty word, a number or a lone comma, counts as acceptable.
    // Quotes around a word are left out of the check: 'hello' passes, yet 'helo' still fails, so
    // quoting does not make a word acceptable.
    const std::pair<const char*, bool> cases[] = {
        {"hello", true},   {"Hello", true}, {"don't", true}, {"don\u2019t", true}, {"'hello'", true},
        {"dogs'", true},   {"1990", true},  {"", true},      {",", true},           {"\u2014", true},
        {"(", true},       {"helo", false}, {"teh", false},  {"qwzxv", false},      {"'helo'", false},
    };
    for (auto [word, acceptable] : cases)
        EXPECT_EQ(spell.checkWord(word), acceptable) << word;
}

TEST_F(Spelling, Suggestions)
{
    WSpell spell(ui);
    std::vector<std::string> found = suggestionsFor(spell, "helo");
    EXPECT_EQ(spell.currentWord(), "helo");
    EXPECT_TRUE(holds(found, "hello"));
    // Valid indexes run from 0 to the count less one. Either side of that range gives an empty
    // string, not an error.
    EXPECT_EQ(spell.suggestion(-1), "");
    EXPECT_EQ(spell.suggestion(spell.suggestionCount()), "");
    // A lone comma is an acceptable word, so there is nothing to suggest for it.
    EXPECT_TRUE(suggestionsFor(spell, ",").empty());
    // A new current word forgets the old suggestions until they are computed again.
    spell.setCurrentWord("teh");
    EXPECT_EQ(spell.suggestionCount(), 0);
}

TEST_F(Spelling, IgnoringLastsForOneCheck)
{
    {
        WSpell spell(ui);
        spell.setCurrentWord("qwzxv");
        // Ignoring once leaves the word wrong for later checks; it takes ignoreAll() to make
        // checkWord() accept it. The second ignoreOnce() below shows that a single ignore does not
        // undo that.
        spell.ignoreOnce();
        EXPECT_FALSE(spell.checkWord("qwzxv"));
        spell.ignoreAll();
        spell.ignoreOnce();
        EXPECT_TRUE(spell.checkWord("qwzxv"));
        // An ignored word is matched without its surrounding quotes but otherwise whole, so one
        // more letter at the end makes it wrong again.
        EXPECT_TRUE(spell.checkWord("'qwzxv'"));
        EXPECT_FALSE(spell.checkWord("qwzxvv"));
    }
    // Built on the same thread, so this would pass if the ignored words were kept in the thread's
    // state and not in the object.
    WSpell next(ui);
    EXPECT_FALSE(next.checkWord("qwzxv"));
}

TEST_F(Spelling, UserLexicons)
{
    std::filesystem::create_directories(home / "config");
    // Mixed line ends, an empty line and blanks around a word must all be tolerated when the
    // lexicon is read.
    writeFileBytes(home / "config/userdic.tlx", "Scrivenish\r\n\n  blorptastic  \nZorb"); // no line break at the end
    writeFileBytes(home / "config/correct.tlx", "caf\u00e9ology\n");

    WSpell spell(ui);
    EXPECT_EQ(spell.userLexiconFileName(0), "userdic.tlx");
    EXPECT_EQ(spell.userLexiconFileName(1), "correct.tlx");
    // There are two user lexicons, numbered from 0; other numbers give an empty name.
    EXPECT_EQ(spell.userLexiconFileName(2), "");
    EXPECT_EQ(spell.userLexiconFileName(-1), "");
    for (const char* word : {"Scrivenish", "blorptastic", "Zorb", "caf\u00e9ology"})
        EXPECT_TRUE(spell.checkWord(word)) << word;

    EXPECT_FALSE(spell.checkWord("Quillmark"));
    spell.addWord(spell.userLexiconFileName(0), "Quillmark", WSpell::actionAccept, "");
    EXPECT_TRUE(spell.checkWord("Quillmark"));
    // The old bytes stay as they were, odd spacing included. A line break goes in before the new
    // word because the file ended without one; without it the last line would read ZorbQuillmark
    // and both words would be lost.
    EXPECT_EQ(readFileBytes(home / "config/userdic.tlx"), "Scrivenish\r\n\n  blorptastic  \nZorb\nQuillmark\n");
    EXPECT_TRUE(WSpell(ui).checkWord("Quillmark")); // kept for the next check
}

TEST_F(Spelling, AddingMakesTheLexiconWhenMissing)
{
    WSpell spell(ui);
    // This test has not made a config folder, so adding the first word has to work without one.
    spell.addWord("userdic.tlx", "Quillmark", WSpell::actionAccept, "");
    EXPECT_EQ(readFileBytes(home / "config/userdic.tlx"), "Quillmark\n");

    // Each row has one thing wrong: an unsupported action, a name that climbs out of the folder, a
    // name that is not a user lexicon, an empty word, or a word with a line break, which would
    // turn into two entries in a file that holds one word a line.
    struct Case {
        const char* lexicon;
        const char* word;
        std::int16_t action;
    } refused[] = {
        {"userdic.tlx", "Quill", 99},       {"../evil.tlx", "Quill", 105}, {"ssceam.tlx", "Quill", 105},
        {"userdic.tlx", "", 105},           {"userdic.tlx", "two\nlines", 105},
    };
    for (const Case& c : refused) {
        EXPECT_EQ(errorNumberOf([&] { spell.addWord(c.lexicon, c.word, c.action, ""); }), err::InvalidProcedureCall)
            << c.lexicon << " " << c.word;
    }
    EXPECT_EQ(readFileBytes(home / "config/userdic.tlx"), "Quillmark\n");
    // Joined to the config folder, ../evil.tlx would land directly in home, so that is where a
    // stray file would show.
    EXPECT_FALSE(std::filesystem::exists(home / "evil.tlx"));
}

TEST_F(Spelling, DictionariesInLatin1)
{
    // The SET line names the encoding of both files. The single bytes E9 and EF in the word list
    // below therefore stand for é and ï, and words have to be converted on the way in and
    // suggestions on the way out.
    writeFileBytes(home / "latin.aff", "SET ISO8859-1\nTRY esianrtolcdugmphbyfvkw\n");
    writeFileBytes(home / "latin.dic", "3\ncaf\xE9\nna\xEFve\nhello\n");
    // The path has no extension, as .aff and .dic are added to it. It has to be set before the
    // WSpell is built.
    ui.state<SpellDictionary>().path = home / "latin";
    WSpell spell(ui);
    EXPECT_TRUE(spell.checkWord("caf\u00e9"));
    EXPECT_TRUE(spell.checkWord("na\u00efve"));
    EXPECT_FALSE(spell.checkWord("cafe"));
    EXPECT_FALSE(spell.checkWord("caf\u4e2d")); // no such letter in the dictionary's code page
    EXPECT_TRUE(holds(suggestionsFor(spell, "cafe"), "caf\u00e9"));

    // The dictionary's encoding cannot express this word, so it can be accepted only if lexicon
    // words are compared apart from the dictionary.
    spell.addWord("userdic.tlx", "\u4e2d\u6587", WSpell::actionAccept, "");
    EXPECT_TRUE(spell.checkWord("\u4e2d\u6587"));
    EXPECT_EQ(readFileBytes(home / "config/userdic.tlx"), "\u4e2d\u6587\n"); // the lexicon stays UTF-8
}

TEST_F(Spelling, DictionariesItCannotUse)
{
    writeFileBytes(home / "koi.aff", "SET KOI8-R\n");
    writeFileBytes(home / "koi.dic", "1\nword\n");
    writeFileBytes(home / "half.aff", "SET UTF-8\n");
    // Each path is paired with the text that the error must mention: the dictionary's name when a
    // file is missing, or the encoding when that is what cannot be used.
    const std::pair<std::string, std::string> cases[] = {
        {home / "none/xx_XX", "xx_XX"}, // neither file
        {home / "half", "half"},        // no .dic
        {home / "koi", "KOI8-R"},
    };
    for (const auto& [path, named] : cases) {
        ui.state<SpellDictionary>().path = path;
        // The constructor itself has to fail, so a bad dictionary is reported at once and not at
        // the first check.
        try {
            WSpell spell(ui);
            ADD_FAILURE() << path;
        } catch (const RuntimeError& e) {
            EXPECT_EQ(e.number(), err::CantCreateObject);
            EXPECT_NE(e.description().find(named), std::string::npos) << e.description();
        }
    }
}
