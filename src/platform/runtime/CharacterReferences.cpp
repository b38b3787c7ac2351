#include "platform/runtime/CharacterReferences.h"

#include <algorithm>
#include <array>
#include <utility>

#include "platform/runtime/CodePage.h"
#include "platform/runtime/Text.h"

namespace scriven {

namespace {

// The name is kept without its ampersand and semicolon, the way decodeOne cuts it out. Case
// counts: "Dagger" and "dagger" are different characters.
struct NamedReference {
    std::string_view name;
    char32_t character;
};

// Sorted by name (byte order), for a binary search.
constexpr std::array<NamedReference, 253> kNamed = {{
    {"AElig", 198}, {"Aacute", 193}, {"Acirc", 194}, {"Agrave", 192}, {"Alpha", 913}, {"Aring", 197},
    {"Atilde", 195}, {"Auml", 196}, {"Beta", 914}, {"Ccedil", 199}, {"Chi", 935}, {"Dagger", 8225},
    {"Delta", 916}, {"ETH", 208}, {"Eacute", 201}, {"Ecirc", 202}, {"Egrave", 200}, {"Epsilon", 917},
    {"Eta", 919}, {"Euml", 203}, {"Gamma", 915}, {"Iacute", 205}, {"Icirc", 206}, {"Igrave", 204},
    {"Iota", 921}, {"Iuml", 207}, {"Kappa", 922}, {"Lambda", 923}, {"Mu", 924}, {"Ntilde", 209}, {"Nu", 925},
    {"OElig", 338}, {"Oacute", 211}, {"Ocirc", 212}, {"Ograve", 210}, {"Omega", 937}, {"Omicron", 927},
    {"Oslash", 216}, {"Otilde", 213}, {"Ouml", 214}, {"Phi", 934}, {"Pi", 928}, {"Prime", 8243}, {"Psi", 936},
    {"Rho", 929}, {"Scaron", 352}, {"Sigma", 931}, {"THORN", 222}, {"Tau", 932}, {"Theta", 920},
    {"Uacute", 218}, {"Ucirc", 219}, {"Ugrave", 217}, {"Upsilon", 933}, {"Uuml", 220}, {"Xi", 926},
    {"Yacute", 221}, {"Yuml", 376}, {"Zeta", 918}, {"aacute", 225}, {"acirc", 226}, {"acute", 180},
    {"aelig", 230}, {"agrave", 224}, {"alefsym", 8501}, {"alpha", 945}, {"amp", 38}, {"and", 8743},
    {"ang", 8736}, {"apos", 39}, {"aring", 229}, {"asymp", 8776}, {"atilde", 227}, {"auml", 228},
    {"bdquo", 8222}, {"beta", 946}, {"brvbar", 166}, {"bull", 8226}, {"cap", 8745}, {"ccedil", 231},
    {"cedil", 184}, {"cent", 162}, {"chi", 967}, {"circ", 710}, {"clubs", 9827}, {"cong", 8773},
    {"copy", 169}, {"crarr", 8629}, {"cup", 8746}, {"curren", 164}, {"dArr", 8659}, {"dagger", 8224},
    {"darr", 8595}, {"deg", 176}, {"delta", 948}, {"diams", 9830}, {"divide", 247}, {"eacute", 233},
    {"ecirc", 234}, {"egrave", 232}, {"empty", 8709}, {"emsp", 8195}, {"ensp", 8194}, {"epsilon", 949},
    {"equiv", 8801}, {"eta", 951}, {"eth", 240}, {"euml", 235}, {"euro", 8364}, {"exist", 8707},
    {"fnof", 402}, {"forall", 8704}, {"frac12", 189}, {"frac14", 188}, {"frac34", 190}, {"frasl", 8260},
    {"gamma", 947}, {"ge", 8805}, {"gt", 62}, {"hArr", 8660}, {"harr", 8596}, {"hearts", 9829},
    {"hellip", 8230}, {"iacute", 237}, {"icirc", 238}, {"iexcl", 161}, {"igrave", 236}, {"image", 8465},
    {"infin", 8734}, {"int", 8747}, {"iota", 953}, {"iquest", 191}, {"isin", 8712}, {"iuml", 239},
    {"kappa", 954}, {"lArr", 8656}, {"lambda", 955}, {"lang", 9001}, {"laquo", 171}, {"larr", 8592},
    {"lceil", 8968}, {"ldquo", 8220}, {"le", 8804}, {"lfloor", 8970}, {"lowast", 8727}, {"loz", 9674},
    {"lrm", 8206}, {"lsaquo", 8249}, {"lsquo", 8216}, {"lt", 60}, {"macr", 175}, {"mdash", 8212},
    {"micro", 181}, {"middot", 183}, {"minus", 8722}, {"mu", 956}, {"nabla", 8711}, {"nbsp", 160},
    {"ndash", 8211}, {"ne", 8800}, {"ni", 8715}, {"not", 172}, {"notin", 8713}, {"nsub", 8836},
    {"ntilde", 241}, {"nu", 957}, {"oacute", 243}, {"ocirc", 244}, {"oelig", 339}, {"ograve", 242},
    {"oline", 8254}, {"omega", 969}, {"omicron", 959}, {"oplus", 8853}, {"or", 8744}, {"ordf", 170},
    {"ordm", 186}, {"oslash", 248}, {"otilde", 245}, {"otimes", 8855}, {"ouml", 246}, {"para", 182},
    {"part", 8706}, {"permil", 8240}, {"perp", 8869}, {"phi", 966}, {"pi", 960}, {"piv", 982},
    {"plusmn", 177}, {"pound", 163}, {"prime", 8242}, {"prod", 8719}, {"prop", 8733}, {"psi", 968},
    {"quot", 34}, {"rArr", 8658}, {"radic", 8730}, {"rang", 9002}, {"raquo", 187}, {"rarr", 8594},
    {"rceil", 8969}, {"rdquo", 8221}, {"real", 8476}, {"reg", 174}, {"rfloor", 8971}, {"rho", 961},
    {"rlm", 8207}, {"rsaquo", 8250}, {"rsquo", 8217}, {"sbquo", 8218}, {"scaron", 353}, {"sdot", 8901},
    {"sect", 167}, {"shy", 173}, {"sigma", 963}, {"sigmaf", 962}, {"sim", 8764}, {"spades", 9824},
    {"sub", 8834}, {"sube", 8838}, {"sum", 8721}, {"sup", 8835}, {"sup1", 185}, {"sup2", 178}, {"sup3", 179},
    {"supe", 8839}, {"szlig", 223}, {"tau", 964}, {"there4", 8756}, {"theta", 952}, {"thetasym", 977},
    {"thinsp", 8201}, {"thorn", 254}, {"tilde", 732}, {"times", 215}, {"trade", 8482}, {"uArr", 8657},
    {"uacute", 250}, {"uarr", 8593}, {"ucirc", 251}, {"ugrave", 249}, {"uml", 168}, {"upsih", 978},
    {"upsilon", 965}, {"uuml", 252}, {"weierp", 8472}, {"xi", 958}, {"yacute", 253}, {"yen", 165},
    {"yuml", 255}, {"zeta", 950}, {"zwj", 8205}, {"zwnj", 8204},
}};

// The length of "thetasym". It bounds the scan in decodeOne, so that a long run of letters after a
// bare ampersand is not read to its end.
constexpr std::size_t kLongestName = 8;

// Digits belong to names too, as in "frac12" and "there4".
bool isAlphanumeric(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'); }

// The value of a digit, or -1 for a character that ends the number. Letters count as digits only
// with `hex`, so "&#12a" is character 12 followed by the text "a".
int digitValue(char c, bool hex)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (!hex)
        return -1;
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// Numbers of the C1 range mean the Windows-1252 characters, as browsers read them.
char32_t numericCharacter(std::uint32_t value)
{
    // Zero, surrogates and values beyond the last code point are not characters that can be
    // written out; the replacement character takes their place.
    if (value == 0 || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF))
        return 0xFFFD;
    // For example "&#150;" is 0x96, which becomes the en dash U+2013.
    if (value >= 0x80 && value <= 0x9F)
        return ansiChar(static_cast<unsigned char>(value));
    return value;
}

// Decodes the reference at raw[i] (an ampersand); the length taken, 0 when it is none.
std::size_t decodeOne(std::string_view raw, std::size_t i, std::string& out)
{
    std::size_t j = i + 1;
    if (j < raw.size() && raw[j] == '#') {
        ++j;
        bool hex = j < raw.size() && (raw[j] == 'x' || raw[j] == 'X');
        if (hex)
            ++j;
        // Remembers where the digits begin, to tell "no digits" from the value zero.
        std::size_t digits = j;
        std::uint32_t value = 0;
        // The value sticks at 0x110000, one past the last code point, so however many digits
        // follow, the multiplication stays within 32 bits and numericCharacter still sees a number
        // out of range.
        for (int d; j < raw.size() && (d = digitValue(raw[j], hex)) >= 0; ++j)
            value = std::min<std::uint32_t>(value * (hex ? 16 : 10) + static_cast<std::uint32_t>(d), 0x110000);
        // "&#;" and "&#x;" have no digits and stay as written.
        if (j == digits)
            return 0;
        // The semicolon is consumed when it is there: "&#65;" takes five bytes, "&#65 " four,
        // leaving the space as text.
        if (j < raw.size() && raw[j] == ';')
            ++j;
        appendChar(out, numericCharacter(value));
        return j - i;
    }
    std::size_t start = j;
    // The run may reach nine characters, one more than the longest name. A run of exactly nine
    // then fails in the table, and a longer one fails at once because no semicolon stands at j.
    while (j < raw.size() && j - start <= kLongestName && isAlphanumeric(raw[j]))
        ++j;
    // Unlike a number, a name needs its semicolon, so "a&lt b" keeps its ampersand and letters.
    if (j == start || j >= raw.size() || raw[j] != ';')
        return 0;
    std::string_view name = raw.substr(start, j - start);
    // The search gives the first entry not less than the name, which may be a different one or the
    // end; hence the comparison that follows.
    auto it = std::lower_bound(kNamed.begin(), kNamed.end(), name,
                               [](const NamedReference& r, std::string_view n) { return r.name < n; });
    if (it == kNamed.end() || it->name != name)
        return 0;
    appendChar(out, it->character);
    // The one added is the semicolon: for "&lt;" at 0, j is 3 and the length is 4.
    return j + 1 - i;
}

} // namespace

// `raw` must not be a view into `out`: it is still read after `out` has grown and may have moved
// its buffer.
void appendDecoded(std::string_view raw, std::string& out)
{
    std::size_t i = 0;
    while (i < raw.size()) {
        std::size_t amp = raw.find('&', i);
        if (amp == std::string_view::npos) {
            out.append(raw.substr(i));
            return;
        }
        out.append(raw.substr(i, amp - i));
        std::size_t taken = decodeOne(raw, amp, out);
        // Not a reference: the ampersand itself is copied and the scan goes on right behind it.
        // Taking one byte also guarantees progress, and a reference that starts a little later is
        // still found, as in "&&lt;", which gives "&<".
        if (taken == 0) {
            out.push_back('&');
            taken = 1;
        }
        // Continuing in `raw` rather than in the output is what makes "&amp;lt;" come out as
        // "&lt;" and not as "<".
        i = amp + taken;
    }
}

std::string decodeCharacterReferences(std::string_view raw)
{
    std::string out;
    // Enough for the whole result, since no reference is shorter than the UTF-8 form of its
    // character; the tightest case is "&#0", three bytes for the three of U+FFFD.
    out.reserve(raw.size());
    appendDecoded(raw, out);
    return out;
}

std::string referencingBeyondAnsi(std::string text)
{
    // Nothing is copied until the first character that needs a reference.
    std::string out;
    std::size_t kept = 0;
    for (std::size_t pos = 0; pos < text.size();) {
        pos += asciiPrefixLength(std::string_view(text).substr(pos));
        if (pos == text.size())
            break;
        std::size_t start = pos;
        char32_t c = nextChar(text, pos);
        if (ansiByte(c))
            continue;
        out.append(text, kept, start - kept);
        out += "&#";
        out += std::to_string(static_cast<unsigned long>(c));
        out += ';';
        kept = pos;
    }
    if (kept == 0)
        return text;
    out.append(text, kept);
    return out;
}

} // namespace scriven
