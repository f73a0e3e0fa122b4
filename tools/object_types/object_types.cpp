// Object-type generator: reads the factory's table (object_types.txt beside this file) and writes
//   game/core/object_types.h/.cpp        eObjectType, the id-to-class map, and one initialiser per class that
//                                        applies the class's starting values over the base defaults
//   game/bosses/boss_rows.h/.cpp         one initialiser per boss class (its starting values over the boss
//                                        base's defaults), which the boss's constructor calls
//   game/scene/object_create_routines.cpp the create routine: one maker per class, in class order (on the
//                                        top floor: it names every family header)
//   game/INDEX.md                        class -> file -> type ids
//   the family headers                   each header named in the table, its opening line(s) listing its
//                                        classes and their type ids (the rest of the header kept as it is)
// The output depends only on the table and the family headers' text below their opening list.
//
// usage: object_types TABLE SOURCE_DIR [OUT_DIR]
//   reads the family headers below SOURCE_DIR and writes every file below OUT_DIR (SOURCE_DIR when not given)
#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Type ids run from 0 to this limit minus one; every other id makes nothing.
constexpr int kTypeIdLimit = 515;
// CheckValue refuses a longer list, and Source writes entry i to o.Drops[i], so this number also
// bounds the generated index at 3. The error text spells the limit out in words, so change the two
// together.
constexpr int kMaxDrops = 4;  // kind-0, kind-1, kind-2 coins, LifeUPs (the last two words stay 0)
// Serves twice: ReadValues refuses a longer "own" list, and Header prints it as the length of
// stOwnMembers::Values. Both must agree, or the generated initialisers would not fit the array.
constexpr int kMaxOwnMembers = 8;

// Selects both the check in CheckValue and the assignment that Source prints, so a new enumerator
// needs a case in both switches. Int and Uint16 differ in the range they accept, not in the line
// they produce.
enum class FieldType { Int, Float, Uint16, Flag, TintAlpha, Drops };

// The name is the spelling used in the table and also the member name pasted into the generated
// assignment. TintAlpha is the exception: its value goes to Color[0].
struct Field {
    const char* name;
    FieldType type;
};

// The base-class fields a row may set, in the base class's declaration order (the order of the
// generated assignments).
const Field kFields[] = {
    {"Bounce", FieldType::Float},
    {"IsSolidBlock", FieldType::Flag},
    {"DropsLifeUp", FieldType::Flag},
    {"IsMidBoss", FieldType::Flag},
    {"TintAlpha", FieldType::TintAlpha},
    {"KeepColor", FieldType::Flag},
    {"Work0", FieldType::Int},
    {"Dir", FieldType::Int},
    {"Radius", FieldType::Float},
    {"HalfWidth", FieldType::Float},
    {"HalfHeight", FieldType::Float},
    {"Kind", FieldType::Int},
    {"Hp", FieldType::Float},
    {"Exp", FieldType::Int},
    {"ContactDamage", FieldType::Float},
    {"Angle16", FieldType::Int},
    {"AnimFrame", FieldType::Uint16},
    {"Drops", FieldType::Drops},
    {"MaxFallSpeed", FieldType::Float},
    {"Gravity", FieldType::Float},
    {"AlwaysActive", FieldType::Flag},
    {"VanishOffScreen", FieldType::Flag},
    {"ExtraMargin", FieldType::Int},
    {"HurtsPlayer", FieldType::Flag},
    {"IsSolid", FieldType::Flag},
    {"IsPlatformBlock", FieldType::Flag},
    {"Damageable", FieldType::Flag},
    {"IsRideable", FieldType::Flag},
    {"HitWithoutHp", FieldType::Flag},
    {"BoxHit", FieldType::Flag},
    {"RotatedBoxHit", FieldType::Flag},
    {"NoContact", FieldType::Flag},
    {"IgnoresPlatforms", FieldType::Flag},
    {"Stompable", FieldType::Flag},
    {"Slippery", FieldType::Flag},
    {"IsLadder", FieldType::Flag},
    {"UsesGravity", FieldType::Flag},
    {"Medals", FieldType::Int},
    {"HomeMedals", FieldType::Int},
    {"TurnsAtWalls", FieldType::Flag},
    {"ReflectsAngle", FieldType::Flag},
    {"BoundsCheck", FieldType::Flag},
    {"StandsOnObjects", FieldType::Flag},
    {"WorkFlag2", FieldType::Flag},
    {"Element", FieldType::Int},
    {"ShotPower", FieldType::Int},
    {"DefeatSound", FieldType::Int},
    {"Invincible", FieldType::Int},
    {"MidBossTitle", FieldType::Int},
    {"DefeatStyle", FieldType::Int},
};

// The boss base's fields a boss row may set, in the order of the generated assignments.
enum class BossFieldType { Int, Float, Flag, PhaseHp, HpFromPhase, StunFrames, StunDecayDelay };

// As with Field, the name doubles as table spelling and member name, but FirstPhaseHp names no
// member in the output: it produces an assignment that copies PhaseHp[0] into MaxHp and Hp.
struct BossField {
    const char* name;
    BossFieldType type;
};

// BossRowsSource prints assignments in this order, and PhaseHp has to stay ahead of FirstPhaseHp:
// the line generated for the latter reads b.PhaseHp[0], which the lines of the former have just
// set.
const BossField kBossFields[] = {
    {"Kind", BossFieldType::Int},
    {"Radius", BossFieldType::Float},
    {"HalfWidth", BossFieldType::Float},
    {"HalfHeight", BossFieldType::Float},
    {"PhaseHp", BossFieldType::PhaseHp},  // the PHASEHP column
    {"HudTitle", BossFieldType::Int},
    {"FirstPhaseHp", BossFieldType::HpFromPhase},
    {"StunFrames", BossFieldType::StunFrames},
    {"StunDecayDelay", BossFieldType::StunDecayDelay},
    {"ContactDamage", BossFieldType::Float},
    {"Gravity", BossFieldType::Float},
    {"MaxFallSpeed", BossFieldType::Float},
    {"HurtsPlayer", BossFieldType::Flag},
    {"Damageable", BossFieldType::Flag},
    {"IsRideable", BossFieldType::Flag},
    {"StandsOnObjects", BossFieldType::Flag},
    {"NotDamageable", BossFieldType::Flag},
};

// Upper bound for the PHASEHP column, checked in ReadBossValues, so the generated b.PhaseHp[i]
// uses an index of 9 at most.
constexpr int kBossPhaseSlots = 10;  // the boss base's PhaseHp slots

// The kind of row an id came from. MakesName turns it into the enumerators of the generated
// eObjectMakes, which has a further value, Nothing, for ids without a row.
enum class Makes { Object, PoolCoin, Boss };

// One class of the table with the values its row sets (text as written, checked).
struct ClassRow {
    // Pasted into the output as an enumerator, a C++ type name and part of a function name, which
    // is why ReadTable insists on an identifier and on one non-coin row per name.
    std::string name;
    // Empty for class and boss rows. The generators test for emptiness to tell a pooled class from
    // one the factory makes.
    std::string pool;  // pool rows: the pool's name
    // Several classes may name the same header. MakerHeaders, Index and main then treat it as one
    // file.
    std::string file;  // the header declaring the class, below game/ without ".h"
    bool boss = false;
    // A field the row does not mention has no entry, and then no assignment is generated and the
    // base default stands. A flag stored as "0" is different: it writes an explicit 0 over the
    // default.
    std::map<std::string, std::string> values;  // field name -> value text ("1"/"0" for flags)
    // The numbers after "own=", checked as floats by ReadValues. Boss rows have no such token, so
    // theirs stays empty and prints as a count of 0.
    std::vector<std::string> own;
    // Boss rows cannot set it, because ReadBossValues knows no such field; Source therefore writes
    // SpawnPoint for them.
    std::string place;  // where the factory puts the object: "" the spawn point, "corner", or "dx,dy"
    int line = 0;
};

// One entry per id, so a class with ids 1 and 44 has two entries. For a pooled coin the class name
// refers to a pool row, which ReadTable confirms once the whole table is read.
struct TypeRow {
    int id;
    Makes makes;
    std::string className;
};

// A class's position in the list fixes its eObjectClass value: None takes 0, so the first class is
// 1 and the third is 3. The generated name, own-member and maker arrays are indexed by that value
// and must be written in this same order.
struct Table {
    std::vector<ClassRow> classes;  // in table order
    std::vector<TypeRow> types;     // sorted by id later
};

[[noreturn]] void Fail(const std::string& file, int line, const std::string& message) {
    std::fprintf(stderr, "%s:%d: %s\n", file.c_str(), line, message.c_str());
    std::exit(1);
}

// The casts to unsigned char matter: the ctype functions are undefined for negative values, which
// a plain char can hold for non-ASCII bytes.
bool IsIdentifier(const std::string& s) {
    if (s.empty() || std::isdigit(static_cast<unsigned char>(s[0]))) return false;
    return std::all_of(s.begin(), s.end(),
                       [](char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; });
}

// Accepts the text only if all of it is a number. Base 10 is fixed, so "010" means ten, not octal
// eight.
std::optional<long long> ParseInt(const std::string& s) {
    if (s.empty()) return std::nullopt;
    size_t used = 0;
    long long v = 0;
    try {
        // Throws when there are no digits or the number does not fit a long long; both end as an
        // empty result.
        v = std::stoll(s, &used, 10);
    } catch (...) {
        return std::nullopt;
    }
    // stoll stops quietly at the first character it cannot use. For "12x" it returns 12 with used
    // at 2 while the size is 3, so the text is refused.
    if (used != s.size()) return std::nullopt;
    return v;
}

// Same whole-text rule as ParseInt. The finite check is needed because stod accepts "inf" and
// "nan", and FloatLiteral could not print those as valid C++ literals.
std::optional<double> ParseFloat(const std::string& s) {
    if (s.empty()) return std::nullopt;
    size_t used = 0;
    double v = 0;
    try {
        v = std::stod(s, &used);
    } catch (...) {
        return std::nullopt;
    }
    if (used != s.size() || !std::isfinite(v)) return std::nullopt;
    return v;
}

// Keeps empty parts, so "1,,4" gives three parts and the number checks of the callers can refuse
// the middle one. An empty text gives no parts at all, which is why callers test for an empty
// result as well.
std::vector<std::string> Split(const std::string& s, char sep) {
    std::vector<std::string> parts;
    std::string part;
    std::istringstream in(s);
    while (std::getline(in, part, sep)) parts.push_back(part);
    // getline reports nothing after a final separator. Without this line "1," would give the
    // single part "1" and the stray comma would go unnoticed.
    if (!s.empty() && s.back() == sep) parts.push_back("");
    return parts;
}

// Returns null for an unknown name, which ReadValues turns into an error for names taken from the
// table.
const Field* FindField(const std::string& name) {
    for (const Field& f : kFields)
        if (name == f.name) return &f;
    return nullptr;
}

// A C++ float literal for a value written in the table ("0.3" -> "0.3f", "5" -> "5.0f").
std::string FloatLiteral(const std::string& text) {
    // Nine significant digits are enough for a float to survive the trip through text unchanged.
    // The optional is dereferenced without a test, so the text must already have passed
    // ParseFloat.
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.9g", *ParseFloat(text));
    std::string s = buf;
    // %g prints 5 as "5", and "5f" is not a C++ literal, so ".0" is added to give "5.0f". A result
    // with an exponent, such as "1e+10", is already valid with just the suffix.
    if (s.find_first_of(".e") == std::string::npos) s += ".0";
    return s + "f";
}

// Reprints the parsed number instead of pasting the table's text: "010" would be octal in C++, but
// comes out as "10". The text must have passed ParseInt before.
std::string IntLiteral(const std::string& text) { return std::to_string(*ParseInt(text)); }

// The generators later parse the same text again and dereference the result unchecked, so whatever
// this lets through must be parseable by IntLiteral or FloatLiteral. Any failure ends the program.
void CheckValue(const std::string& file, int line, const Field& f, const std::string& text) {
    switch (f.type) {
        case FieldType::Int:
        // Shares the int check first, then narrows the range to 0-255 below.
        case FieldType::TintAlpha: {
            auto v = ParseInt(text);
            if (!v || *v < -2147483648LL || *v > 2147483647LL)
                Fail(file, line, f.name + std::string(": not an int"));
            if (f.type == FieldType::TintAlpha && (*v < 0 || *v > 255)) Fail(file, line, "TintAlpha: 0-255");
            break;
        }
        case FieldType::Uint16: {
            auto v = ParseInt(text);
            if (!v || *v < 0 || *v > 65535) Fail(file, line, f.name + std::string(": not a 16-bit number"));
            break;
        }
        case FieldType::Float:
            if (!ParseFloat(text)) Fail(file, line, f.name + std::string(": not a number"));
            break;
        case FieldType::Flag:
            // No text to check: ReadValues stores "1" or "0" itself from the sign of the token.
            break;
        case FieldType::Drops: {
            auto parts = Split(text, ',');
            // The position in the list is the index in o.Drops, so earlier slots need a 0 as
            // filler: "0,0,3" sets a count for slot 2 alone. "Drops=" with nothing after it gives
            // no parts and fails here.
            if (parts.empty() || parts.size() > kMaxDrops) Fail(file, line, "Drops: one to four counts");
            for (const std::string& p : parts) {
                auto v = ParseInt(p);
                if (!v || *v < 0 || *v > 999) Fail(file, line, "Drops: counts are 0-999");
            }
            break;
        }
    }
}

// Parses "1,44" or "50-55,60" into ids.
std::vector<int> ParseIds(const std::string& file, int line, const std::string& text) {
    std::vector<int> ids;
    for (const std::string& part : Split(text, ',')) {
        // The search starts at the second character so that a leading minus stays part of the
        // number. "50-55" splits into 50 and 55, whereas "-5" is read as minus five and refused by
        // the range check.
        const size_t dash = part.find('-', 1);
        auto first = ParseInt(dash == std::string::npos ? part : part.substr(0, dash));
        // A single id is treated as a range that starts and ends on itself, so one check and one
        // loop serve both forms.
        auto last = dash == std::string::npos ? first : ParseInt(part.substr(dash + 1));
        // Testing the lower bound on first, the upper on last and then their order covers both
        // ends. Id 0 is refused, and so is a reversed range such as "55-50". An empty part fails
        // because ParseInt gives no value for it.
        if (!first || !last || *first < 1 || *last >= kTypeIdLimit || *first > *last)
            Fail(file, line, "ids: numbers or ranges within 1-" + std::to_string(kTypeIdLimit - 1));
        for (long long id = *first; id <= *last; ++id) ids.push_back(static_cast<int>(id));
    }
    return ids;
}

// Reads the fixed columns (kind, hp, radius, WxH) and the values of a class or pool row.
void ReadValues(const std::string& file, int line, std::istringstream& in, ClassRow& row) {
    // Expects the stream to stand just after the FILE column, where ReadTable leaves it. The four
    // columns are required; the tokens after them may come in any order.
    std::string kind, hp, radius, half;
    if (!(in >> kind >> hp >> radius >> half)) Fail(file, line, "expected KIND HP RADIUS WxH");
    // "16x24" becomes HalfWidth "16" and HalfHeight "24". A second "x" would remain in the height
    // and fail the number check.
    const size_t x = half.find('x');
    if (x == std::string::npos) Fail(file, line, "half size: WxH");
    // The fixed columns are turned into ordinary named fields, so they go through the same checks
    // and the same code generation as Field=value tokens.
    const std::pair<const char*, std::string> fixed[] = {{"Kind", kind},
                                                         {"Hp", hp},
                                                         {"Radius", radius},
                                                         {"HalfWidth", half.substr(0, x)},
                                                         {"HalfHeight", half.substr(x + 1)}};
    for (const auto& [name, text] : fixed) {
        // The lookup is not tested for null, so these five names must stay in kFields; renaming
        // one there means renaming it here.
        CheckValue(file, line, *FindField(name), text);
        // Storing the columns before the tokens are read makes a later "Hp=5" fail as given twice
        // instead of silently replacing the column.
        row.values[name] = text;
    }
    std::string token;
    while (in >> token) {
        if (token[0] == '+' || token[0] == '-') {
            // "+Name" stores "1" and "-Name" stores "0". The minus form is for switching off a
            // flag that the base class sets by default; leaving the flag out keeps that default.
            const std::string name = token.substr(1);
            const Field* f = FindField(name);
            if (!f || f->type != FieldType::Flag) Fail(file, line, "unknown flag " + name);
            if (row.values.count(name)) Fail(file, line, name + " given twice");
            row.values[name] = token[0] == '+' ? "1" : "0";
            continue;
        }
        const size_t eq = token.find('=');
        if (eq == std::string::npos) Fail(file, line, "expected Field=value, +Flag or -Flag: " + token);
        const std::string name = token.substr(0, eq), text = token.substr(eq + 1);
        // Place and own are not members of the base class and have no entry in kFields, so they
        // must be picked out before the field lookup, which would refuse them.
        if (name == "Place") {
            if (!row.place.empty()) Fail(file, line, "Place given twice");
            const std::vector<std::string> parts = Split(text, ',');
            // "12,-8" counts as an offset. Source relies on this check: for a place that is
            // neither empty nor "corner" it uses two parts as numbers without testing again.
            const bool offset = parts.size() == 2 && ParseFloat(parts[0]) && ParseFloat(parts[1]);
            if (text != "corner" && !offset) Fail(file, line, "Place: corner or dx,dy");
            row.place = text;
            continue;
        }
        if (name == "own") {
            // A non-empty list is enough to detect a repeat, because an empty one is refused right
            // below and so cannot have been stored.
            if (!row.own.empty()) Fail(file, line, "own given twice");
            row.own = Split(text, ',');
            if (row.own.empty() || row.own.size() > kMaxOwnMembers)
                Fail(file, line, "own: one to eight values");
            for (const std::string& v : row.own)
                if (!ParseFloat(v)) Fail(file, line, "own: not a number: " + v);
            continue;
        }
        const Field* f = FindField(name);
        // Flags are refused in the Field=value form. Their text is pasted into the generated code
        // as it stands, so it has to come from the sign branch above.
        if (!f || f->type == FieldType::Flag) Fail(file, line, "unknown field " + name);
        if (row.values.count(name)) Fail(file, line, name + " given twice");
        CheckValue(file, line, *f, text);
        row.values[name] = text;
    }
}

const BossField* FindBossField(const std::string& name) {
    for (const BossField& f : kBossFields)
        if (name == f.name) return &f;
    return nullptr;
}

// Reads the fixed columns (kind, phase HP, radius, WxH) and the values of a boss row.
void ReadBossValues(const std::string& file, int line, std::istringstream& in, ClassRow& row) {
    // Boss counterpart of ReadValues, with its own field table and a list of phase HP in place of
    // a single HP. The columns are stored unchecked here, and the loop at the end checks them
    // together with the tokens.
    std::string kind, phaseHp, radius, half;
    if (!(in >> kind >> phaseHp >> radius >> half)) Fail(file, line, "expected KIND PHASEHP RADIUS WxH");
    const size_t x = half.find('x');
    if (x == std::string::npos) Fail(file, line, "half size: WxH");
    // A column such as "300,200" holds one number per phase. It is checked here because the final
    // loop looks at single numbers and passes over PhaseHp.
    const std::vector<std::string> phases = Split(phaseHp, ',');
    if (phases.empty() || phases.size() > kBossPhaseSlots)
        Fail(file, line, "phase HP: one to " + std::to_string(kBossPhaseSlots) + " numbers");
    for (const std::string& v : phases)
        if (!ParseFloat(v)) Fail(file, line, "phase HP: not a number: " + v);
    const std::pair<const char*, std::string> fixed[] = {{"Kind", kind},
                                                         {"Radius", radius},
                                                         {"HalfWidth", half.substr(0, x)},
                                                         {"HalfHeight", half.substr(x + 1)}};
    for (const auto& [name, text] : fixed) row.values[name] = text;
    // Kept as the whole comma-separated text; BossRowsSource splits it again when it writes the
    // slots.
    row.values["PhaseHp"] = phaseHp;
    std::string token;
    while (in >> token) {
        std::string name, text;
        if (token[0] == '+' || token[0] == '-') {
            name = token.substr(1);
            const BossField* f = FindBossField(name);
            // FirstPhaseHp is written like a flag but has just the plus form. What counts later is
            // whether it is present, not its value, so a stored "0" would still generate the
            // assignment; the minus form is therefore refused.
            if (!f || (f->type != BossFieldType::Flag && f->type != BossFieldType::HpFromPhase) ||
                (f->type == BossFieldType::HpFromPhase && token[0] == '-'))
                Fail(file, line, "unknown boss flag " + token);
            text = token[0] == '+' ? "1" : "0";
        } else {
            const size_t eq = token.find('=');
            if (eq == std::string::npos) Fail(file, line, "expected Field=value, +Flag or -Flag: " + token);
            name = token.substr(0, eq);
            text = token.substr(eq + 1);
            const BossField* f = FindBossField(name);
            // PhaseHp can come from its column alone. As a token it would also bypass the phase
            // list check above.
            if (!f || f->type == BossFieldType::Flag || f->type == BossFieldType::HpFromPhase ||
                f->type == BossFieldType::PhaseHp)
                Fail(file, line, "unknown boss field " + name);
        }
        // Also catches a token that repeats a fixed column, since those are already in the map.
        if (row.values.count(name)) Fail(file, line, name + " given twice");
        row.values[name] = text;
    }
    // Checks columns and tokens in one pass. It must run before the row is used, because
    // IntLiteral and FloatLiteral dereference their parse results without a test.
    for (const BossField& f : kBossFields) {
        auto it = row.values.find(f.name);
        if (it == row.values.end()) continue;
        const bool isFloat = f.type == BossFieldType::Float;
        // Both stun fields are a single int in the table, even though BossRowsSource expands each
        // into more than one member.
        const bool isInt = f.type == BossFieldType::Int || f.type == BossFieldType::StunFrames ||
                           f.type == BossFieldType::StunDecayDelay;
        if (isFloat && !ParseFloat(it->second)) Fail(file, line, f.name + std::string(": not a number"));
        if (isInt) {
            auto v = ParseInt(it->second);
            if (!v || *v < -2147483648LL || *v > 2147483647LL)
                Fail(file, line, f.name + std::string(": not an int"));
        }
    }
}

// A header path below game/ without ".h" (folder/name): lower-case words, digits and '_' between single
// slashes, starting with a letter.
bool IsFilePath(const std::string& s) {
    // The path is joined to the source and output directories and printed in include lines. At
    // least one slash is needed, so "kurage" alone is refused, as are "enemy/" and
    // "enemy//kurage". Dots are not in the allowed set, which rules out ".." and a written-out
    // ".h".
    if (s.empty() || !std::islower(static_cast<unsigned char>(s.front())) || s.back() == '/' ||
        s.find('/') == std::string::npos || s.find("//") != std::string::npos)
        return false;
    return std::all_of(s.begin(), s.end(), [](char c) {
        return std::islower(static_cast<unsigned char>(c)) || std::isdigit(static_cast<unsigned char>(c)) ||
               c == '_' || c == '/';
    });
}

// Reads one row per line: a row kind, then ids (or the pool's name), then the class name and,
// except for coins, the header and the values. The first fault ends the program, so a returned
// table has passed the checks here and its types are sorted by id.
Table ReadTable(const std::string& file) {
    std::ifstream in(file);
    if (!in) Fail(file, 0, "cannot open");
    Table table;
    // These three sets exist to refuse duplicates. A repeated class name would generate the same
    // enumerator and function twice, and a repeated id would give the generated lookup two rows
    // for one type.
    std::set<std::string> names;
    std::set<int> ids;
    std::set<std::string> pools;
    std::string text;
    int line = 0;
    while (std::getline(in, text)) {
        ++line;
        std::istringstream row(text);
        std::string what;
        // Skips blank lines and comment lines. The first character is looked at only after a
        // successful read, so the word is not empty there.
        if (!(row >> what) || what[0] == '#') continue;
        std::string first, name;
        // The meaning of the second word depends on the row kind: ids for class, boss and coin
        // rows, the pool's name for a pool row. That is why it is read as plain text and
        // interpreted further down.
        if (!(row >> first >> name)) Fail(file, line, "expected " + what + " IDS NAME");
        if (!IsIdentifier(name)) Fail(file, line, "not a name: " + name);
        // Uses the current line's ids and name by reference. A range adds one type row per id, and
        // an id already taken by any earlier row is an error, whatever kind of row it was.
        auto addIds = [&](Makes makes) {
            for (int id : ParseIds(file, line, first)) {
                if (!ids.insert(id).second) Fail(file, line, "id " + std::to_string(id) + " given twice");
                table.types.push_back({id, makes, name});
            }
        };
        // A coin row adds ids but no class, so it must leave before the duplicate-name check: the
        // same name also appears in its pool row. The pool row may come later in the table, hence
        // the check after the loop.
        if (what == "coin") {
            addIds(Makes::PoolCoin);
            continue;  // the coin's values are those of its pool row
        }
        if (!names.insert(name).second) Fail(file, line, "class " + name + " given twice");
        ClassRow cls;
        cls.name = name;
        cls.line = line;
        if (what != "class" && what != "boss" && what != "pool") Fail(file, line, "unknown row " + what);
        if (!(row >> cls.file) || !IsFilePath(cls.file))
            Fail(file, line, "expected FILE (the class's header below game/, without .h)");
        if (what == "class") {
            addIds(Makes::Object);
            // Continues on the same stream, which now stands behind FILE.
            ReadValues(file, line, row, cls);
        } else if (what == "boss") {
            addIds(Makes::Boss);
            cls.boss = true;
            ReadBossValues(file, line, row, cls);
        } else {
            // A pool row adds no type ids. If ids make this class, they come from coin rows.
            if (!IsIdentifier(first) || !pools.insert(first).second) Fail(file, line, "pool name: " + first);
            cls.pool = first;
            ReadValues(file, line, row, cls);
        }
        table.classes.push_back(cls);
    }
    // A pooled coin needs the pool row of its class.
    for (const TypeRow& t : table.types) {
        if (t.makes != Makes::PoolCoin) continue;
        // The name alone is not enough: a class or boss row of that name does not count, because
        // the coin is taken from a pool.
        auto it = std::find_if(table.classes.begin(), table.classes.end(),
                               [&](const ClassRow& c) { return c.name == t.className && !c.pool.empty(); });
        if (it == table.classes.end()) Fail(file, 0, "coin " + t.className + " has no pool row");
    }
    // Several steps depend on this order: the generated FindObjectType does a binary search,
    // TypeNames gives the plain name to the first id it meets, and FormatIds needs ascending ids
    // to find runs. Ids are unique, so the result does not depend on the order of equal elements.
    std::sort(table.types.begin(), table.types.end(),
              [](const TypeRow& a, const TypeRow& b) { return a.id < b.id; });
    return table;
}

// The strings must match the enumerators that Header writes for eObjectMakes.
const char* MakesName(Makes m) {
    switch (m) {
        case Makes::Object:
            return "eObjectMakes::Object";
        case Makes::PoolCoin:
            return "eObjectMakes::PoolCoin";
        case Makes::Boss:
            return "eObjectMakes::Boss";
    }
    return "";
}

// The enumerator of each id: the class name for the lowest id of a class, the name and the id after it.
std::vector<std::string> TypeNames(const Table& t) {
    // The result runs parallel to t.types, and Header pairs the two by index. A class with ids 1
    // and 44, say NormalKurage, gives "NormalKurage" for 1 and "NormalKurage44" for 44, because
    // the insert succeeds just the first time and the types are sorted.
    std::set<std::string> seen;
    std::vector<std::string> names;
    for (const TypeRow& row : t.types)
        names.push_back(seen.insert(row.className).second ? row.className
                                                          : row.className + std::to_string(row.id));
    return names;
}

std::string Header(const Table& t) {
    std::ostringstream h;
    // Counted for the comment above kObjectTypeRowCount in the output; no generated code depends
    // on these numbers.
    int objects = 0, coins = 0, bosses = 0;
    std::set<std::string> objectClasses;
    for (const TypeRow& r : t.types) {
        if (r.makes == Makes::Object) ++objects, objectClasses.insert(r.className);
        if (r.makes == Makes::PoolCoin) ++coins;
        if (r.makes == Makes::Boss) ++bosses;
    }
    h << "// Generated by tools/object_types from tools/object_types/object_types.txt: edit the table and "
         "run\n"
         "// the tool, never this file. The factory's type ids, the class each id makes, and the starting\n"
         "// values of every class.\n"
         "#pragma once\n\n"
         "#include <cstdint>\n\n"
         "class cEnemyObjectBase;\n\n"
         "// The factory's type ids that make something, each named after the class it makes (a higher id "
         "of\n"
         "// a shared class with the id appended). Every other id makes nothing.\n"
         "enum class eObjectType : int {\n";
    const std::vector<std::string> typeNames = TypeNames(t);
    for (size_t i = 0; i < t.types.size(); ++i)
        h << "    " << typeNames[i] << " = " << t.types[i].id << ",\n";
    h << "};\n\n"
         "// Every class the factory makes, the pooled classes built at game start and the boss classes.\n"
         "enum class eObjectClass : int {\n"
         "    None = 0,\n";
    // Table order gives the enum values, starting at 1 after None. Inserting a class in the middle
    // of the table shifts the values of those behind it, and the generated arrays shift along
    // because they are written in the same order.
    for (const ClassRow& c : t.classes) h << "    " << c.name << ",\n";
    h << "};\n\n"
         "// What a type id makes: a class object, a coin from the coin pool, the boss in the boss slot.\n"
         "enum class eObjectMakes : uint8_t { Nothing = 0, Object, PoolCoin, Boss };\n\n"
         "// Where the factory puts a class object: at the spawn point, moved by (PlaceDx, PlaceDy) pixels, "
         "or\n"
         "// with its top-left corner on the top-left corner of the spawn point's 40-pixel cell.\n"
         "enum class eObjectPlace : uint8_t { SpawnPoint = 0, Offset, CellCorner };\n\n"
         "struct stObjectTypeRow {\n"
         "    int Type;\n"
         "    eObjectMakes Makes;\n"
         "    eObjectClass Class;\n"
         "    eObjectPlace Place;\n"
         "    float PlaceDx, PlaceDy;  // pixels, for Offset\n"
         "};\n\n"
         "// Type ids are 0 to kObjectTypeIdLimit - 1; ids outside make nothing.\n"
         "constexpr int kObjectTypeIdLimit = "
      << kTypeIdLimit
      << ";\n"
         "// Rows: ids that make something ("
      << objects << " a class object, " << coins << " a pooled coin, " << bosses
      << " the boss), by id.\n"
         "constexpr int kObjectTypeRowCount = "
      << t.types.size()
      << ";\n"
         "extern const stObjectTypeRow kObjectTypeRows[kObjectTypeRowCount];\n"
         "// Classes, None included.\n"
         "constexpr int kObjectClassCount = "
      << t.classes.size() + 1
      << ";\n\n"
         "// The row of a type id; Makes is Nothing (class None) for an id that makes nothing.\n"
         "stObjectTypeRow FindObjectType(int type);\n"
         "// The class's name as the game spells it (\"None\" for None or a value out of range).\n"
         "const char* ObjectClassName(eObjectClass cls);\n\n"
         "// The non-zero starting values of a class's own members, in declaration order (their meaning is\n"
         "// the class's); Count is 0 for a class without any.\n"
         "struct stOwnMembers {\n"
         "    int Count;\n"
         "    float Values["
      << kMaxOwnMembers
      << "];\n"
         "};\n"
         "const stOwnMembers& ObjectOwnMembers(eObjectClass cls);\n\n"
         "// Sets the class's starting values on an object that holds the base defaults; nothing for None\n"
         "// and the boss classes, whose constructors apply their rows (game/bosses/boss_rows.h).\n"
         "void ApplyObjectRow(eObjectClass cls, cEnemyObjectBase& o);\n\n"
         "// One initialiser per class: what ApplyObjectRow does for that class.\n";
    // Boss classes are left out: their initialisers take a cBossBase and are declared by
    // BossRowsHeader.
    for (const ClassRow& c : t.classes)
        if (!c.boss) h << "void Apply" << c.name << "Row(cEnemyObjectBase& o);\n";
    return h.str();
}

std::string Source(const Table& t) {
    std::ostringstream s;
    s << "// Generated by tools/object_types from tools/object_types/object_types.txt: edit the table and "
         "run\n"
         "// the tool, never this file.\n"
         "#include \"game/core/object_types.h\"\n\n"
         "#include <algorithm>\n\n"
         "#include \"game/core/enemy_object_base.h\"\n\n"
         "const stObjectTypeRow kObjectTypeRows[kObjectTypeRowCount] = {\n";
    // Gathers the places by class name, since the type rows hold just the name. A coin id thereby
    // gets the Place of its pool row.
    std::map<std::string, std::string> places;
    for (const ClassRow& c : t.classes) places[c.name] = c.place;
    // Written in ascending id order, which the std::lower_bound in the generated FindObjectType
    // requires.
    for (const TypeRow& r : t.types) {
        s << "    {" << r.id << ", " << MakesName(r.makes) << ", eObjectClass::" << r.className << ", ";
        const std::string& place = places[r.className];
        // The parts are used in the last branch alone, where ReadValues has made sure that there
        // are exactly two numbers. For an empty place the list is empty and must not be indexed.
        const std::vector<std::string> d = Split(place, ',');
        if (place.empty())
            s << "eObjectPlace::SpawnPoint, 0.0f, 0.0f";
        else if (place == "corner")
            s << "eObjectPlace::CellCorner, 0.0f, 0.0f";
        else
            s << "eObjectPlace::Offset, " << FloatLiteral(d[0]) << ", " << FloatLiteral(d[1]);
        s << "},\n";
    }
    s << "};\n\n"
         "stObjectTypeRow FindObjectType(int type) {\n"
         "    const stObjectTypeRow* end = kObjectTypeRows + kObjectTypeRowCount;\n"
         "    const stObjectTypeRow* row = std::lower_bound(\n"
         "        kObjectTypeRows, end, type, [](const stObjectTypeRow& r, int id) { return r.Type < id; "
         "});\n"
         "    if (row == end || row->Type != type)\n"
         "        return {type, eObjectMakes::Nothing, eObjectClass::None, eObjectPlace::SpawnPoint, 0.0f, "
         "0.0f};\n"
         "    return *row;\n"
         "}\n\n"
         "namespace {\n\n"
         "const char* const kClassNames[kObjectClassCount] = {\n"
         "    \"None\",\n";
    // Follows the "None" entry, so index and eObjectClass value agree.
    for (const ClassRow& c : t.classes) s << "    \"" << c.name << "\",\n";
    s << "};\n\n"
         "const stOwnMembers kOwnMembers[kObjectClassCount] = {\n"
         "    {0, {}},\n";
    for (const ClassRow& c : t.classes) {
        // "own=1,2.5" gives {2, {1.0f, 2.5f}}; the remaining elements of Values are zero by
        // aggregate initialisation. A class without own values gives {0, {}}.
        s << "    {" << c.own.size() << ", {";
        for (size_t i = 0; i < c.own.size(); ++i) s << (i ? ", " : "") << FloatLiteral(c.own[i]);
        s << "}},\n";
    }
    s << "};\n\n"
         "}  // namespace\n\n"
         "const char* ObjectClassName(eObjectClass cls) {\n"
         "    const int i = static_cast<int>(cls);\n"
         "    return i > 0 && i < kObjectClassCount ? kClassNames[i] : kClassNames[0];\n"
         "}\n\n"
         "const stOwnMembers& ObjectOwnMembers(eObjectClass cls) {\n"
         "    const int i = static_cast<int>(cls);\n"
         "    return kOwnMembers[i > 0 && i < kObjectClassCount ? i : 0];\n"
         "}\n\n"
         "void ApplyObjectRow(eObjectClass cls, cEnemyObjectBase& o) {\n"
         "    switch (cls) {\n";
    // Boss classes get no case and end in the default branch, which leaves the object as it is.
    for (const ClassRow& c : t.classes) {
        if (c.boss) continue;
        s << "        case eObjectClass::" << c.name << ":\n"
          << "            Apply" << c.name << "Row(o);\n"
          << "            break;\n";
    }
    s << "        default:\n"
         "            break;\n"
         "    }\n"
         "}\n";
    for (const ClassRow& c : t.classes) {
        if (c.boss) continue;
        s << "\nvoid Apply" << c.name << "Row(cEnemyObjectBase& o) {\n";
        // Walks kFields and not the map, so the assignments come out in declaration order instead
        // of the map's alphabetical order, however the row was written.
        for (const Field& f : kFields) {
            auto it = c.values.find(f.name);
            // Not set by the row: no line is printed and the object keeps its base default.
            if (it == c.values.end()) continue;
            const std::string& v = it->second;
            switch (f.type) {
                case FieldType::Int:
                    s << "    o." << f.name << " = " << IntLiteral(v) << ";\n";
                    break;
                case FieldType::Uint16:
                    s << "    o." << f.name << " = " << IntLiteral(v) << ";\n";
                    break;
                case FieldType::Float:
                    s << "    o." << f.name << " = " << FloatLiteral(v) << ";\n";
                    break;
                case FieldType::Flag:
                    // The stored text is already "1" or "0" and is pasted directly.
                    s << "    o." << f.name << " = " << v << ";\n";
                    break;
                case FieldType::TintAlpha:
                    // The table's TintAlpha is not a member name; the value belongs in the first
                    // element of Color.
                    s << "    o.Color[0] = " << IntLiteral(v) << ";\n";
                    break;
                case FieldType::Drops: {
                    const auto parts = Split(v, ',');
                    // A zero count prints nothing and leaves that slot at the base default.
                    // "0,0,3" therefore yields the single line o.Drops[2] = 3.
                    for (size_t i = 0; i < parts.size(); ++i)
                        if (*ParseInt(parts[i]) != 0)
                            s << "    o.Drops[" << i << "] = " << IntLiteral(parts[i]) << ";\n";
                    break;
                }
            }
        }
        s << "}\n";
    }
    return s.str();
}

// The type ids of a class, ascending.
std::vector<int> IdsOf(const Table& t, const std::string& className) {
    // Ascending because t.types is sorted. Empty for a pooled class that no coin row names, which
    // ListEntry and Index both allow for.
    std::vector<int> ids;
    for (const TypeRow& r : t.types)
        if (r.className == className) ids.push_back(r.id);
    return ids;
}

// "1, 44", "26-34", "9, 137, 138": three or more ids in a row as a range.
std::string FormatIds(const std::vector<int>& ids) {
    // Needs ascending ids without repeats, as IdsOf delivers them.
    std::string text;
    for (size_t i = 0; i < ids.size();) {
        // j ends on the last index of the run of consecutive ids that starts at i.
        size_t j = i;
        while (j + 1 < ids.size() && ids[j + 1] == ids[j] + 1) ++j;
        if (!text.empty()) text += ", ";
        // A distance of two means at least three ids. For 9, 137, 138 the run at 137 has a
        // distance of one, so 137 is written alone and 138 follows on the next pass; 26 to 34
        // become "26-34".
        if (j - i >= 2) {
            text += std::to_string(ids[i]) + "-" + std::to_string(ids[j]);
            i = j + 1;
        } else {
            text += std::to_string(ids[i]);
            ++i;
        }
    }
    return text;
}

// How a class comes into play.
std::string MadeAs(const ClassRow& c) {
    // Boss is tested first, then the pool name; a class row has neither and comes from the
    // factory.
    if (c.boss) return "boss slot";
    if (!c.pool.empty()) return "pool " + c.pool;
    return "factory";
}

std::string BossRowsHeader(const Table& t) {
    std::ostringstream h;
    // A forward declaration is enough, since the initialisers take the boss base by reference; a
    // file that includes this header does not pull in boss_base.h through it.
    h << "// Generated by tools/object_types from tools/object_types/object_types.txt: edit the table and "
         "run\n"
         "// the tool, never this file. The starting values of the boss classes over the boss base's "
         "defaults;\n"
         "// each boss's constructor calls its own.\n"
         "#pragma once\n\n"
         "class cBossBase;\n\n";
    for (const ClassRow& c : t.classes)
        if (c.boss) h << "void Apply" << c.name << "Row(cBossBase& b);\n";
    return h.str();
}

std::string BossRowsSource(const Table& t) {
    std::ostringstream s;
    s << "// Generated by tools/object_types from tools/object_types/object_types.txt: edit the table and "
         "run\n"
         "// the tool, never this file.\n"
         "#include \"game/bosses/boss_rows.h\"\n\n"
         "#include <algorithm>\n"
         "#include <iterator>\n\n"
         "#include \"game/bosses/boss_base.h\"\n";
    for (const ClassRow& c : t.classes) {
        if (!c.boss) continue;
        s << "\nvoid Apply" << c.name << "Row(cBossBase& b) {\n";
        // Table order of kBossFields again, so the phase HP lines stand before the line that reads
        // the first of them.
        for (const BossField& f : kBossFields) {
            auto it = c.values.find(f.name);
            if (it == c.values.end()) continue;
            const std::string& v = it->second;
            switch (f.type) {
                case BossFieldType::Int:
                    s << "    b." << f.name << " = " << IntLiteral(v) << ";\n";
                    break;
                case BossFieldType::Float:
                    s << "    b." << f.name << " = " << FloatLiteral(v) << ";\n";
                    break;
                case BossFieldType::Flag:
                    s << "    b." << f.name << " = " << v << ";\n";
                    break;
                case BossFieldType::PhaseHp: {
                    const auto parts = Split(v, ',');
                    // Zeros are written here, unlike for Drops. Slots beyond the end of the list
                    // keep the boss base's default.
                    for (size_t i = 0; i < parts.size(); ++i)
                        s << "    b.PhaseHp[" << i << "] = " << FloatLiteral(parts[i]) << ";\n";
                    break;
                }
                case BossFieldType::HpFromPhase:
                    // The stored text is ignored; the presence of the entry is the signal. The
                    // line copies the first phase's HP into both the maximum and the current HP.
                    s << "    b.MaxHp = b.Hp = b.PhaseHp[0];\n";
                    break;
                case BossFieldType::StunFrames:
                    // One number from the table fills the whole array. The generated code takes
                    // the bounds from the array itself, so the tool need not know its length. This
                    // and std::begin are why the output includes <algorithm> and <iterator>.
                    s << "    std::fill(std::begin(b.StunFrames), std::end(b.StunFrames), " << IntLiteral(v)
                      << ");\n";
                    break;
                case BossFieldType::StunDecayDelay:
                    // Sets the delay and its base value together so that both start out equal.
                    s << "    b.StunDecayDelay = b.StunDecayDelayBase = " << IntLiteral(v) << ";\n";
                    break;
            }
        }
        s << "}\n";
    }
    return s.str();
}

// The headers of the classes with a create routine (the factory's and the bosses'), sorted.
std::set<std::string> MakerHeaders(const Table& t) {
    // A set includes a shared header once and gives a stable, sorted include list. A header that
    // declares pooled classes alone is left out, because no maker names its classes.
    std::set<std::string> headers;
    for (const ClassRow& c : t.classes)
        if (c.pool.empty()) headers.insert("game/" + c.file + ".h");
    return headers;
}

std::string CreateRoutines(const Table& t) {
    std::ostringstream s;
    s << "// Generated by tools/object_types from tools/object_types/object_types.txt: edit the table and "
         "run\n"
         "// the tool, never this file. The create routine of every class: one maker a class, by "
         "eObjectClass. A\n"
         "// class without a maker for the place asked (None, the pooled classes, a boss class asked for as "
         "a\n"
         "// list object, a list class asked for in the boss slot) makes nothing.\n"
         "#include \"game/core/object_create_routines.h\"\n\n"
         "#include <iterator>\n\n";
    for (const std::string& h : MakerHeaders(t)) s << "#include \"" << h << "\"\n";
    s << "\nnamespace {\n\n"
         "template <class T>\n"
         "std::unique_ptr<cEnemyObjectBase> MakeObject() {\n"
         "    return std::make_unique<T>();\n"
         "}\n\n"
         "template <class T>\n"
         "std::unique_ptr<cBossBase> MakeBoss() {\n"
         "    return std::make_unique<T>();\n"
         "}\n\n"
         "struct stMakers {\n"
         "    std::unique_ptr<cEnemyObjectBase> (*Object)();\n"
         "    std::unique_ptr<cBossBase> (*Boss)();\n"
         "};\n\n"
         "const stMakers kMakers[] = {\n"
         "    {nullptr, nullptr},\n";
    // Pooled classes still get an entry, with two null makers. Skipping them would shift the later
    // entries against eObjectClass, and the generated static_assert compares just the count, not
    // the order.
    for (const ClassRow& c : t.classes) {
        if (c.boss)
            s << "    {nullptr, MakeBoss<" << c.name << ">},\n";
        else if (!c.pool.empty())
            s << "    {nullptr, nullptr},\n";
        else
            s << "    {MakeObject<" << c.name << ">, nullptr},\n";
    }
    s << "};\n"
         "static_assert(std::size(kMakers) == kObjectClassCount, \"one maker entry per eObjectClass\");\n\n"
         "const stMakers& MakersOf(eObjectClass cls) {\n"
         "    const int i = static_cast<int>(cls);\n"
         "    return kMakers[i > 0 && i < kObjectClassCount ? i : 0];\n"
         "}\n\n"
         "}  // namespace\n\n"
         "std::unique_ptr<cEnemyObjectBase> CreateObjectOfClass(eObjectClass cls) {\n"
         "    const stMakers& m = MakersOf(cls);\n"
         "    return m.Object ? m.Object() : nullptr;\n"
         "}\n\n"
         "std::unique_ptr<cBossBase> CreateBossOfClass(eObjectClass cls) {\n"
         "    const stMakers& m = MakersOf(cls);\n"
         "    return m.Boss ? m.Boss() : nullptr;\n"
         "}\n";
    return s.str();
}

// A class as its header's opening list names it: "NormalKurage (1, 44)", "Boss_1World (251, boss slot)",
// "EnemyBullet (pool EnemyBullets)".
std::string ListEntry(const Table& t, const ClassRow& c) {
    // May be empty for a pooled class without coin ids; the entry then shows the pool alone.
    const std::string ids = FormatIds(IdsOf(t, c.name));
    std::string place = c.boss ? "boss slot" : c.pool.empty() ? "" : "pool " + c.pool;
    std::string inside = ids;
    // The comma is needed only when ids come first: "251, boss slot" against "pool EnemyBullets".
    if (!place.empty()) inside += (inside.empty() ? "" : ", ") + place;
    return c.name + " (" + inside + ")";
}

// Written by OpeningList and also the mark by which WithOpeningList recognises a list from an
// earlier run. If the text changes, existing lists are no longer recognised, and a second one is
// put above them.
constexpr const char* kListStart = "// Classes (type ids): ";
// Prefix of the continuation lines, also used to find where the old list ends. Hand-written text
// directly below the list must not start with it, or it is taken for part of the list and
// replaced.
constexpr const char* kListMore = "//   ";
// Length of a line without its line break. A single entry that is longer still goes out whole, on
// a line of its own.
constexpr size_t kColumnLimit = 110;

// The opening list of a header: its classes in table order, wrapped at the column limit.
std::string OpeningList(const Table& t, const std::string& file) {
    // Matches on the file text exactly as in the table, so main has to pass the same spelling.
    std::vector<std::string> entries;
    for (const ClassRow& c : t.classes)
        if (c.file == file) entries.push_back(ListEntry(t, c));
    std::string text, line = kListStart;
    for (size_t i = 0; i < entries.size(); ++i) {
        const std::string piece = entries[i] + (i + 1 == entries.size() ? "." : ",");
        // True while the line holds just its prefix. The entry is then added without a space and
        // without wrapping, which also keeps an overlong entry from producing an empty line.
        const bool first = line == kListStart || line == kListMore;
        // The extra one is the space before the entry. A line of 100 characters still takes a
        // piece of 9, which makes exactly 110, but not one of 10.
        if (!first && line.size() + 1 + piece.size() > kColumnLimit) {
            text += line + "\n";
            line = kListMore;
        } else if (!first) {
            line += " ";
        }
        line += piece;
    }
    return text + line + "\n";
}

// A family header with its opening list put in (or renewed): the list replaces the lines the generator
// wrote before, the rest of the header stays as it is.
std::string WithOpeningList(const std::string& header, const std::string& list) {
    // Position where the kept text starts; it stays 0 for a header without a list, which is then
    // kept whole below the new one.
    size_t pos = 0;
    // With a start position of 0, rfind can match only at the very beginning, so this is a
    // starts-with test. A list further down in the header is not touched.
    if (header.rfind(kListStart, 0) == 0) {
        pos = header.find('\n') + 1;
        // pos can reach header.size() but not pass it, and compare accepts that position, so the
        // loop ends by itself at the end of the text.
        while (header.compare(pos, std::string(kListMore).size(), kListMore) == 0) {
            const size_t end = header.find('\n', pos);
            pos = end == std::string::npos ? header.size() : end + 1;
        }
    }
    // Running the tool on its own output replaces the list with an equal one, so repeated runs on
    // an unchanged table do not make the header grow.
    return list + header.substr(pos);
}

// A Markdown table row.
std::string Cells(const std::vector<std::string>& cells) {
    std::string row = "|";
    for (const std::string& c : cells) row += " " + c + " |";
    return row + "\n";
}

std::string Index(const Table& t) {
    std::ostringstream s;
    s << "# The stage-object classes\n\n"
         "Generated by `tools/object_types` from `tools/object_types/object_types.txt`: edit the table and "
         "run the\n"
         "tool, never this file. Every class the factory, the boss slot and the pools make, the header that "
         "declares\n"
         "it and the type ids (the stage files' object numbers) that make it; each header opens with the "
         "same\n"
         "list. The routines of a class are in the .cpp of its header's name or in the files its header's "
         "comment\n"
         "names.\n\n"
         "## By class\n\n";
    // Sorts pointers and leaves the table alone, because its order carries the enum values. The
    // pointers stay valid as long as the table is not changed.
    std::vector<const ClassRow*> byName;
    for (const ClassRow& c : t.classes) byName.push_back(&c);
    auto lower = [](std::string v) {
        for (char& ch : v) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
        return v;
    };
    std::sort(byName.begin(), byName.end(), [&](const ClassRow* a, const ClassRow* b) {
        const std::string la = lower(a->name), lb = lower(b->name);
        // Names that differ only in case fall back to the exact comparison. Without it their order
        // would be left to the sort, and the output might vary between library implementations.
        return la != lb ? la < lb : a->name < b->name;
    });
    s << Cells({"class", "file", "type ids", "made by"}) << Cells({"---", "---", "---", "---"});
    for (const ClassRow* c : byName) {
        const std::string ids = FormatIds(IdsOf(t, c->name));
        // A dash stands for a pooled class that no type id makes.
        s << Cells({"`" + c->name + "`", "`game/" + c->file + ".h`", ids.empty() ? "-" : ids, MadeAs(*c)});
    }
    s << "\n## By file\n\n" << Cells({"file", "classes"}) << Cells({"---", "---"});
    // The map sorts the files by path, while the classes of a file stay in table order, as in the
    // header's own opening list.
    std::map<std::string, std::vector<std::string>> byFile;
    for (const ClassRow& c : t.classes) byFile[c.file].push_back(ListEntry(t, c));
    for (const auto& [file, entries] : byFile) {
        std::string list;
        for (const std::string& e : entries) list += (list.empty() ? "" : ", ") + e;
        s << Cells({"`game/" + file + ".h`", list});
    }
    return s.str();
}

std::string ReadFile(const fs::path& path) {
    // Binary mode keeps the line ends as they are; a platform that translates them would otherwise
    // alter parts of the header that must stay unchanged.
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        std::fprintf(stderr, "%s: cannot read (a FILE of the table that does not exist?)\n",
                     path.string().c_str());
        // Stops the program during the reading phase of main, before the first output file is
        // touched.
        std::exit(1);
    }
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

void Write(const fs::path& path, const std::string& text) {
    // Lets OUT_DIR be a new or empty directory: the folders below it are made as needed.
    fs::create_directories(path.parent_path());
    // Binary mode writes "\n" unchanged on every platform, so equal input gives equal bytes.
    std::ofstream out(path, std::ios::binary);
    out << text;
    // Covers a failed open too: the stream then stays in its failed state through the insertion.
    if (!out) {
        std::fprintf(stderr, "%s: cannot write\n", path.string().c_str());
        std::exit(1);
    }
}

}  // namespace

// Returns 2 for a wrong call; faults in the table, the headers or the output end with status 1
// through exit.
int main(int argc, char** argv) {
    if (argc != 3 && argc != 4) {
        std::fprintf(stderr, "usage: object_types TABLE SOURCE_DIR [OUT_DIR]\n");
        return 2;
    }
    const Table table = ReadTable(argv[1]);
    const fs::path source = argv[2];
    const fs::path out = argc == 4 ? fs::path(argv[3]) : source;
    // Every input is read before anything is written: a faulty table or a missing header writes nothing.
    std::map<std::string, std::string> headers;
    // Keyed by the table's file text, without "game/" and ".h". The count test reads a header
    // shared by several classes just once, as its list already names them all.
    for (const ClassRow& c : table.classes)
        if (!headers.count(c.file))
            headers[c.file] =
                WithOpeningList(ReadFile(source / "game" / (c.file + ".h")), OpeningList(table, c.file));
    Write(out / "game/core/object_types.h", Header(table));
    Write(out / "game/core/object_types.cpp", Source(table));
    Write(out / "game/scene/object_create_routines.cpp", CreateRoutines(table));
    Write(out / "game/bosses/boss_rows.h", BossRowsHeader(table));
    Write(out / "game/bosses/boss_rows.cpp", BossRowsSource(table));
    Write(out / "game/INDEX.md", Index(table));
    // Without OUT_DIR this overwrites the very headers that were read, which works because their
    // new text is complete in memory by now.
    for (const auto& [file, text] : headers) Write(out / "game" / (file + ".h"), text);
    return 0;
}
