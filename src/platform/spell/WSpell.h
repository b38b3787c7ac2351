#pragma once

#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/runtime/RuntimeError.h"
#include "platform/runtime/UiThread.h"

class Hunspell;

namespace scriven {

// The spelling-checker component, on Hunspell. Its main lexicon is the thread's SpellDictionary; its user
// lexicons "userdic.tlx" and "correct.tlx" are word lists in the per-user configuration folder, read when
// the component is made; one that cannot be read leaves the check to the others and the main lexicon. One
// component serves one check: what "ignore all" accepts lasts as long as it.
//
// The dispatch id of each operation stands beside it.
class WSpell {
public:
    // The action code under which an added word is accepted (the character "i").
    static constexpr std::int16_t actionAccept = 105;

    // Error 429 when the dictionary cannot be read or its encoding is not one this component converts.
    explicit WSpell(UiThread& ui);
    ~WSpell();
    WSpell(const WSpell&) = delete;
    WSpell& operator=(const WSpell&) = delete;

    // 67. A word without a letter or a digit (empty, or punctuation) is acceptable; quotes made of
    // apostrophes around a word are not part of it.
    bool checkWord(std::string_view word) const;

    // 7.
    void setCurrentWord(std::string_view word);
    const std::string& currentWord() const { return currentWord_; }

    // 66, 6 and 74 (from 0; "" past the last).
    void suggest();
    std::int16_t suggestionCount() const;
    std::string suggestion(std::int16_t index) const;

    // 58. Nothing is remembered: the next occurrence is checked again.
    void ignoreOnce();
    // 57. The current word is accepted from now on.
    void ignoreAll();

    // The user lexicons that could not be read when the component was made (a folder in a file's place,
    // no right to read), each with its file error, whose source is the file; the check goes on without them.
    const std::vector<RuntimeError>& unreadableLexicons() const { return unreadableLexicons_; }

    // 76 (from 0; "" when there is no such lexicon).
    std::string userLexiconFileName(std::int16_t index) const;

    // 72. Adds `word` to the user lexicon named `lexicon` and writes it to its file at once. Only the
    // action code 105 is known; `otherWord` belongs to the codes that change a word, and is not used.
    // Error 5 for another code, a lexicon that is not one of the user lexicons, or a word that is empty or
    // holds a line break.
    void addWord(std::string_view lexicon, std::string_view word, std::int16_t action, std::string_view otherWord);

private:
    bool knows(std::string_view word) const;
    void accept(const std::string& word);
    std::string toDictionary(std::string_view word, bool& encodable) const;
    std::string fromDictionary(std::string_view bytes) const;

    std::unique_ptr<Hunspell> hunspell_;
    bool ansiDictionary_ = false; // its words are Windows-1252 (or Latin-1) bytes, not UTF-8
    std::string lexiconFolder_;
    std::vector<std::string> userLexicons_ = {"userdic.tlx", "correct.tlx"};
    std::vector<RuntimeError> unreadableLexicons_;
    std::set<std::string> accepted_; // ignored everywhere, or a user word the dictionary cannot hold
    std::string currentWord_;
    std::vector<std::string> suggestions_;
};

} // namespace scriven
