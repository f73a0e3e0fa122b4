// Object-type generator: reads the factory's table (object_types.txt beside this file) and writes
// game/core/object_types.h/.cpp: eObjectType, the id-to-class map, and one initialiser per class that applies
// the class's starting values over the base defaults. The output depends only on the table.
//
// usage: object_types TABLE SOURCE_DIR
//   writes SOURCE_DIR/game/core/object_types.h and SOURCE_DIR/game/core/object_types.cpp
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
constexpr int kMaxDrops = 4;  // kind-0, kind-1, kind-2 coins, LifeUPs (the last two words stay 0)
constexpr int kMaxOwnMembers = 8;

enum class FieldType { Int, Float, Uint16, Flag, TintAlpha, Drops };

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

enum class Makes { Object, PoolCoin, Boss };

// One class of the table with the values its row sets (text as written, checked).
struct ClassRow {
    std::string name;
    std::string pool;  // pool rows: the pool's name
    bool boss = false;
    std::map<std::string, std::string> values;  // field name -> value text ("1"/"0" for flags)
    std::vector<std::string> own;
    int line = 0;
};

struct TypeRow {
    int id;
    Makes makes;
    std::string className;
};

struct Table {
    std::vector<ClassRow> classes;  // in table order
    std::vector<TypeRow> types;     // sorted by id later
};

[[noreturn]] void Fail(const std::string& file, int line, const std::string& message) {
    std::fprintf(stderr, "%s:%d: %s\n", file.c_str(), line, message.c_str());
    std::exit(1);
}

bool IsIdentifier(const std::string& s) {
    if (s.empty() || std::isdigit(static_cast<unsigned char>(s[0]))) return false;
    return std::all_of(s.begin(), s.end(),
                       [](char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; });
}

std::optional<long long> ParseInt(const std::string& s) {
    if (s.empty()) return std::nullopt;
    size_t used = 0;
    long long v = 0;
    try {
        v = std::stoll(s, &used, 10);
    } catch (...) {
        return std::nullopt;
    }
    if (used != s.size()) return std::nullopt;
    return v;
}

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

std::vector<std::string> Split(const std::string& s, char sep) {
    std::vector<std::string> parts;
    std::string part;
    std::istringstream in(s);
    while (std::getline(in, part, sep)) parts.push_back(part);
    if (!s.empty() && s.back() == sep) parts.push_back("");
    return parts;
}

const Field* FindField(const std::string& name) {
    for (const Field& f : kFields)
        if (name == f.name) return &f;
    return nullptr;
}

// A C++ float literal for a value written in the table ("0.3" -> "0.3f", "5" -> "5.0f").
std::string FloatLiteral(const std::string& text) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.9g", *ParseFloat(text));
    std::string s = buf;
    if (s.find_first_of(".e") == std::string::npos) s += ".0";
    return s + "f";
}

std::string IntLiteral(const std::string& text) { return std::to_string(*ParseInt(text)); }

void CheckValue(const std::string& file, int line, const Field& f, const std::string& text) {
    switch (f.type) {
        case FieldType::Int:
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
            break;
        case FieldType::Drops: {
            auto parts = Split(text, ',');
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
        const size_t dash = part.find('-', 1);
        auto first = ParseInt(dash == std::string::npos ? part : part.substr(0, dash));
        auto last = dash == std::string::npos ? first : ParseInt(part.substr(dash + 1));
        if (!first || !last || *first < 1 || *last >= kTypeIdLimit || *first > *last)
            Fail(file, line, "ids: numbers or ranges within 1-" + std::to_string(kTypeIdLimit - 1));
        for (long long id = *first; id <= *last; ++id) ids.push_back(static_cast<int>(id));
    }
    return ids;
}

// Reads the fixed columns (kind, hp, radius, WxH) and the values of a class or pool row.
void ReadValues(const std::string& file, int line, std::istringstream& in, ClassRow& row) {
    std::string kind, hp, radius, half;
    if (!(in >> kind >> hp >> radius >> half)) Fail(file, line, "expected KIND HP RADIUS WxH");
    const size_t x = half.find('x');
    if (x == std::string::npos) Fail(file, line, "half size: WxH");
    const std::pair<const char*, std::string> fixed[] = {{"Kind", kind},
                                                         {"Hp", hp},
                                                         {"Radius", radius},
                                                         {"HalfWidth", half.substr(0, x)},
                                                         {"HalfHeight", half.substr(x + 1)}};
    for (const auto& [name, text] : fixed) {
        CheckValue(file, line, *FindField(name), text);
        row.values[name] = text;
    }
    std::string token;
    while (in >> token) {
        if (token[0] == '+' || token[0] == '-') {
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
        if (name == "own") {
            if (!row.own.empty()) Fail(file, line, "own given twice");
            row.own = Split(text, ',');
            if (row.own.empty() || row.own.size() > kMaxOwnMembers)
                Fail(file, line, "own: one to eight values");
            for (const std::string& v : row.own)
                if (!ParseFloat(v)) Fail(file, line, "own: not a number: " + v);
            continue;
        }
        const Field* f = FindField(name);
        if (!f || f->type == FieldType::Flag) Fail(file, line, "unknown field " + name);
        if (row.values.count(name)) Fail(file, line, name + " given twice");
        CheckValue(file, line, *f, text);
        row.values[name] = text;
    }
}

Table ReadTable(const std::string& file) {
    std::ifstream in(file);
    if (!in) Fail(file, 0, "cannot open");
    Table table;
    std::set<std::string> names;
    std::set<int> ids;
    std::set<std::string> pools;
    std::string text;
    int line = 0;
    while (std::getline(in, text)) {
        ++line;
        std::istringstream row(text);
        std::string what;
        if (!(row >> what) || what[0] == '#') continue;
        std::string first, name;
        if (!(row >> first >> name)) Fail(file, line, "expected " + what + " IDS NAME");
        if (!IsIdentifier(name)) Fail(file, line, "not a name: " + name);
        auto addIds = [&](Makes makes) {
            for (int id : ParseIds(file, line, first)) {
                if (!ids.insert(id).second) Fail(file, line, "id " + std::to_string(id) + " given twice");
                table.types.push_back({id, makes, name});
            }
        };
        if (what == "coin") {
            addIds(Makes::PoolCoin);
            continue;  // the coin's values are those of its pool row
        }
        if (!names.insert(name).second) Fail(file, line, "class " + name + " given twice");
        ClassRow cls;
        cls.name = name;
        cls.line = line;
        if (what == "class") {
            addIds(Makes::Object);
            ReadValues(file, line, row, cls);
        } else if (what == "boss") {
            addIds(Makes::Boss);
            cls.boss = true;
            std::string extra;
            if (row >> extra) Fail(file, line, "a boss row holds no values");
        } else if (what == "pool") {
            if (!IsIdentifier(first) || !pools.insert(first).second) Fail(file, line, "pool name: " + first);
            cls.pool = first;
            ReadValues(file, line, row, cls);
        } else {
            Fail(file, line, "unknown row " + what);
        }
        table.classes.push_back(cls);
    }
    // A pooled coin needs the pool row of its class.
    for (const TypeRow& t : table.types) {
        if (t.makes != Makes::PoolCoin) continue;
        auto it = std::find_if(table.classes.begin(), table.classes.end(),
                               [&](const ClassRow& c) { return c.name == t.className && !c.pool.empty(); });
        if (it == table.classes.end()) Fail(file, 0, "coin " + t.className + " has no pool row");
    }
    std::sort(table.types.begin(), table.types.end(),
              [](const TypeRow& a, const TypeRow& b) { return a.id < b.id; });
    return table;
}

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
    std::set<std::string> seen;
    std::vector<std::string> names;
    for (const TypeRow& row : t.types)
        names.push_back(seen.insert(row.className).second ? row.className
                                                          : row.className + std::to_string(row.id));
    return names;
}

std::string Header(const Table& t) {
    std::ostringstream h;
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
    for (const ClassRow& c : t.classes) h << "    " << c.name << ",\n";
    h << "};\n\n"
         "// What a type id makes: a class object, a coin from the coin pool, the boss in the boss slot.\n"
         "enum class eObjectMakes : uint8_t { Nothing = 0, Object, PoolCoin, Boss };\n\n"
         "struct stObjectTypeRow {\n"
         "    int Type;\n"
         "    eObjectMakes Makes;\n"
         "    eObjectClass Class;\n"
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
         "// and the boss classes, whose constructors set their own.\n"
         "void ApplyObjectRow(eObjectClass cls, cEnemyObjectBase& o);\n\n"
         "// One initialiser per class: what ApplyObjectRow does for that class.\n";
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
    for (const TypeRow& r : t.types)
        s << "    {" << r.id << ", " << MakesName(r.makes) << ", eObjectClass::" << r.className << "},\n";
    s << "};\n\n"
         "stObjectTypeRow FindObjectType(int type) {\n"
         "    const stObjectTypeRow* end = kObjectTypeRows + kObjectTypeRowCount;\n"
         "    const stObjectTypeRow* row = std::lower_bound(\n"
         "        kObjectTypeRows, end, type, [](const stObjectTypeRow& r, int id) { return r.Type < id; "
         "});\n"
         "    if (row == end || row->Type != type) return {type, eObjectMakes::Nothing, "
         "eObjectClass::None};\n"
         "    return *row;\n"
         "}\n\n"
         "namespace {\n\n"
         "const char* const kClassNames[kObjectClassCount] = {\n"
         "    \"None\",\n";
    for (const ClassRow& c : t.classes) s << "    \"" << c.name << "\",\n";
    s << "};\n\n"
         "const stOwnMembers kOwnMembers[kObjectClassCount] = {\n"
         "    {0, {}},\n";
    for (const ClassRow& c : t.classes) {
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
        for (const Field& f : kFields) {
            auto it = c.values.find(f.name);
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
                    s << "    o." << f.name << " = " << v << ";\n";
                    break;
                case FieldType::TintAlpha:
                    s << "    o.Color[0] = " << IntLiteral(v) << ";\n";
                    break;
                case FieldType::Drops: {
                    const auto parts = Split(v, ',');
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

void Write(const fs::path& path, const std::string& text) {
    fs::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary);
    out << text;
    if (!out) {
        std::fprintf(stderr, "%s: cannot write\n", path.string().c_str());
        std::exit(1);
    }
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: object_types TABLE SOURCE_DIR\n");
        return 2;
    }
    const Table table = ReadTable(argv[1]);
    const fs::path dir = fs::path(argv[2]) / "game" / "core";
    Write(dir / "object_types.h", Header(table));
    Write(dir / "object_types.cpp", Source(table));
    return 0;
}
