// What the sample sprites show: the look list (tools/atlas_packer/looks.txt) names, for every table and
// entry, a kind of picture with its colour and words, and DrawLook paints that picture inside the sprite's
// stored rectangle, so the packed geometry stays what the tables give.
#pragma once

#include <string>
#include <vector>

#include "tools/sample_art/looks.h"

namespace atlaspacker {

using sampleart::Look;

// The look list. Lines: "SELECTOR KIND [RRGGBB] [TEXT]", '#' starts a comment line. SELECTOR is a table
// label ("066", "bg01") with an optional ":E" or ":E-F" (entries E to F); later lines win. TEXT is the
// rest of the line; with a range, a TEXT of comma-separated items gives item k to entry E + k, and "{e}"
// in the text stands for the entry number.
class LookBook {
public:
    bool Load(const std::string& path, std::string* error);
    Look Find(const std::string& label, int entry) const;

private:
    struct Rule {
        std::string label;
        int first = 0, last = 1 << 30;
        Look look;
        std::vector<std::string> items;
    };
    std::vector<Rule> m_Rules;
};

}  // namespace atlaspacker
