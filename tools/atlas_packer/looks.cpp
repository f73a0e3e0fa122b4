// The look list of the sample atlas sprites (tools/atlas_packer/looks.txt).
#include "looks.h"

#include <fstream>
#include <sstream>

namespace atlaspacker {
namespace {

std::string Trim(const std::string& s) {
    const size_t a = s.find_first_not_of(" \t\r"), b = s.find_last_not_of(" \t\r");
    // A blank string leaves a at npos, and substr would throw on that start, so it returns early.
    // Stripping '\r' lets files with CRLF line ends parse the same.
    return a == std::string::npos ? std::string() : s.substr(a, b - a + 1);
}

std::vector<std::string> SplitItems(const std::string& text) {
    std::vector<std::string> items;
    std::string cur;
    for (char ch : text) {
        if (ch == ',') {
            items.push_back(Trim(cur));
            cur.clear();
        } else {
            cur += ch;
        }
    }
    // The last item has no comma after it. Empty items are kept so that later ones hold their
    // position: "a,,b" gives "a", "", "b".
    items.push_back(Trim(cur));
    return items;
}

}  // namespace

// Rules are appended in file order, which Find depends on. A failed load keeps the rules read
// before the bad line.
bool LookBook::Load(const std::string& path, std::string* error) {
    std::ifstream in(path);
    if (!in) {
        *error = "cannot read " + path;
        return false;
    }
    std::string line;
    int lineNo = 0;
    while (std::getline(in, line)) {
        ++lineNo;
        line = Trim(line);
        if (line.empty() || line[0] == '#') continue;
        std::istringstream words(line);
        std::string selector, kind;
        words >> selector >> kind;
        if (kind.empty()) {
            *error = path + ":" + std::to_string(lineNo) + ": no kind";
            return false;
        }
        Rule rule;
        const size_t colon = selector.find(':');
        // Without a colon this takes the whole selector, and the rule keeps its default range, 0
        // to 1 << 30.
        rule.label = selector.substr(0, colon);
        if (colon != std::string::npos) {
            const std::string range = selector.substr(colon + 1);
            const size_t dash = range.find('-');
            try {
                rule.first = std::stoi(range.substr(0, dash));
                // "066:3" gives 3 to 3 and "066:3-7" gives 3 to 7; stoi throws on a missing
                // number, as in "3-".
                rule.last = dash == std::string::npos ? rule.first : std::stoi(range.substr(dash + 1));
            } catch (...) {
                *error = path + ":" + std::to_string(lineNo) + ": bad entry range";
                return false;
            }
        }
        rule.look.kind = kind;
        std::string rest;
        std::getline(words, rest);
        rest = Trim(rest);
        if (sampleart::TakeColour(rest, &rule.look.colour)) rest = Trim(rest);
        rule.look.text = rest;
        std::vector<sampleart::Expression> expressions;
        sampleart::Character who;
        std::string bad;
        // The parsed results are dropped; parsing here only makes an unknown word fail at load,
        // with its line number.
        if (kind == "speaker" && !sampleart::ParseCharacter(rest, &who, &expressions, &bad)) {
            *error = path + ":" + std::to_string(lineNo) + ": unknown word " + bad;
            return false;
        }
        // Only a range of two or more entries splits its text; elsewhere commas stay as written.
        if (colon != std::string::npos && rule.last > rule.first && rest.find(',') != std::string::npos)
            rule.items = SplitItems(rest);
        m_Rules.push_back(rule);
    }
    return true;
}

Look LookBook::Find(const std::string& label, int entry) const {
    Look found;
    for (const Rule& r : m_Rules) {
        if (r.label != label || entry < r.first || entry > r.last) continue;
        // No break here: a later match replaces the whole look, colour and text included.
        found = r.look;
        if (!r.items.empty()) {
            const size_t k = static_cast<size_t>(entry - r.first);
            // With first 4 and items "a,b", entry 4 gets "a", 5 gets "b" and 6 an empty text.
            found.text = k < r.items.size() ? r.items[k] : std::string();
        }
    }
    size_t at;
    // Runs after the item is picked, so items may hold "{e}" too. It ends because the digits put
    // in can't form a new "{e}".
    while ((at = found.text.find("{e}")) != std::string::npos)
        found.text.replace(at, 3, std::to_string(entry));
    return found;
}

}  // namespace atlaspacker
