#pragma once

#include <string>

namespace scriven {

// The main lexicon of the spelling checker: a Hunspell dictionary, given as the path of its two files
// without their endings (".aff" and ".dic" are added). One per user-interface thread
// (ui.state<SpellDictionary>()); the program and the tests may point it elsewhere.
struct SpellDictionary {
    std::string path = "/usr/share/hunspell/en_US";
};

} // namespace scriven
