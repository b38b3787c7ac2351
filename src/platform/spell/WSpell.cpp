#include "platform/spell/WSpell.h"

#include <algorithm>
#include <hunspell.hxx>
#include <unistd.h>

#include "platform/runtime/CodePage.h"
#include "platform/runtime/RuntimeError.h"
#include "platform/runtime/Text.h"
#include "platform/spell/SpellDictionary.h"
#include "platform/spell/UserLexicon.h"
#include "platform/system/HostFolders.h"

namespace scriven {

namespace {

bool isApostrophe(char32_t c)
{
    return c == U'\'' || c == U'\u2019';
}

// Quotes made of apostrophes around the word are not part of it ('word' and word').
std::string_view core(std::string_view word)
{
    while (!word.empty()) {
        std::size_t pos = 0;
        if (!isApostrophe(nextChar(word, pos)))
            break;
        word.remove_prefix(pos);
    }
    while (!word.empty()) {
        std::size_t start = previousCharStart(word, word.size());
        std::size_t pos = start;
        if (!isApostrophe(nextChar(word, pos)))
            break;
        word.remove_suffix(word.size() - start);
    }
    return word;
}

// Letters and digits of any script; punctuation and symbols of Latin-1 and of the general punctuation,
// symbol and arrow blocks are not.
bool hasLetterOrDigit(std::string_view word)
{
    for (std::size_t pos = 0; pos < word.size();) {
        char32_t c = nextChar(word, pos);
        if ((c >= U'a' && c <= U'z') || (c >= U'A' && c <= U'Z') || (c >= U'0' && c <= U'9'))
            return true;
        if (c >= 0xC0 && c != 0xD7 && c != 0xF7 && !(c >= 0x2000 && c <= 0x2BFF) && !(c >= 0x3000 && c <= 0x303F))
            return true;
    }
    return false;
}

bool readable(const std::string& path)
{
    return ::access(path.c_str(), R_OK) == 0;
}

[[noreturn]] void cannotCreate(const std::string& why)
{
    throw RuntimeError(err::CantCreateObject, why, "WSpell");
}

} // namespace

WSpell::WSpell(UiThread& ui) : lexiconFolder_(ui.state<HostFolders>().config)
{
    const std::string& dictionary = ui.state<SpellDictionary>().path;
    std::string aff = dictionary + ".aff";
    std::string dic = dictionary + ".dic";
    if (!readable(aff) || !readable(dic))
        cannotCreate("The spelling dictionary cannot be read: " + dictionary);
    hunspell_ = std::make_unique<Hunspell>(aff.c_str(), dic.c_str());

    std::string encoding = upperCase(hunspell_->get_dict_encoding());
    if (encoding == "ISO8859-1" || encoding == "ISO-8859-1" || encoding == "MICROSOFT-CP1252" ||
        encoding == "CP1252" || encoding == "WINDOWS-1252")
        ansiDictionary_ = true; // Latin-1's letters are Windows-1252's
    else if (encoding != "UTF-8")
        cannotCreate("The spelling dictionary's encoding is not supported: " + encoding);

    for (const std::string& lexicon : userLexicons_) {
        try {
            for (const std::string& word : readUserLexicon(lexiconFolder_ + "/" + lexicon))
                accept(word);
        } catch (const RuntimeError& e) {
            unreadableLexicons_.push_back(e);
        }
    }
}

WSpell::~WSpell() = default;

std::string WSpell::toDictionary(std::string_view word, bool& encodable) const
{
    encodable = true;
    if (!ansiDictionary_)
        return std::string(word);
    std::string bytes = toAnsiBytes(word, Unencodable::Drop);
    encodable = bytes.size() == charLength(word);
    return bytes;
}

std::string WSpell::fromDictionary(std::string_view bytes) const
{
    return ansiDictionary_ ? fromAnsiBytes(bytes) : std::string(bytes);
}

void WSpell::accept(const std::string& word)
{
    bool encodable = false;
    std::string bytes = toDictionary(word, encodable);
    if (encodable)
        hunspell_->add(bytes);
    else
        accepted_.insert(word);
}

bool WSpell::knows(std::string_view word) const
{
    if (accepted_.count(std::string(word)))
        return true;
    bool encodable = false;
    std::string bytes = toDictionary(word, encodable);
    return encodable && hunspell_->spell(bytes);
}

bool WSpell::checkWord(std::string_view word) const
{
    std::string_view inner = core(word);
    if (!hasLetterOrDigit(inner))
        return true;
    return knows(inner);
}

void WSpell::setCurrentWord(std::string_view word)
{
    currentWord_ = word;
    suggestions_.clear();
}

void WSpell::suggest()
{
    suggestions_.clear();
    std::string_view inner = core(currentWord_);
    if (!hasLetterOrDigit(inner))
        return;
    bool encodable = false;
    std::string bytes = toDictionary(inner, encodable);
    if (!encodable)
        bytes = toAnsiBytes(inner, Unencodable::QuestionMark); // still close enough to suggest from
    for (const std::string& found : hunspell_->suggest(bytes)) {
        if (suggestions_.size() == 32767)
            break;
        suggestions_.push_back(fromDictionary(found));
    }
}

std::int16_t WSpell::suggestionCount() const
{
    return static_cast<std::int16_t>(suggestions_.size());
}

std::string WSpell::suggestion(std::int16_t index) const
{
    if (index < 0 || static_cast<std::size_t>(index) >= suggestions_.size())
        return {};
    return suggestions_[static_cast<std::size_t>(index)];
}

void WSpell::ignoreOnce()
{
    suggestions_.clear();
}

void WSpell::ignoreAll()
{
    std::string_view inner = core(currentWord_);
    if (!inner.empty())
        accepted_.insert(std::string(inner));
    suggestions_.clear();
}

std::string WSpell::userLexiconFileName(std::int16_t index) const
{
    if (index < 0 || static_cast<std::size_t>(index) >= userLexicons_.size())
        return {};
    return userLexicons_[static_cast<std::size_t>(index)];
}

void WSpell::addWord(std::string_view lexicon, std::string_view word, std::int16_t action,
                     std::string_view otherWord)
{
    (void)otherWord;
    bool known = std::find(userLexicons_.begin(), userLexicons_.end(), lexicon) != userLexicons_.end();
    std::string clean(trim(word));
    if (action != actionAccept || !known || clean.empty() || clean.find_first_of("\r\n") != std::string::npos)
        throw RuntimeError(err::InvalidProcedureCall, "WSpell");
    appendToUserLexicon(lexiconFolder_ + "/" + std::string(lexicon), clean);
    accept(clean);
}

} // namespace scriven
