// Stage sources: reading the text form (line by line, every fault with its line) and packing the stage file.
#include "tools/stage_builder/stage_source.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <map>
#include <msgpack.hpp>
#include <sstream>

namespace stagebuild {

namespace {

// The grid the game marks is 400 x 400 cells; a larger map could not collide where it is drawn.
constexpr int kMaxCells = 400;

// Carriage return is in the set so that a source with CRLF line ends reads like one with LF;
// getline has already removed the newline.
std::string Trim(const std::string& s) {
    const size_t a = s.find_first_not_of(" \t\r");
    if (a == std::string::npos) return "";
    const size_t b = s.find_last_not_of(" \t\r");
    return s.substr(a, b - a + 1);
}

std::vector<std::string> Words(const std::string& s) {
    std::istringstream in(s);
    std::vector<std::string> out;
    std::string w;
    while (in >> w) out.push_back(w);
    return out;
}

// Accepts the string only if the whole of it is one decimal number: "12x" stops at the x and is
// refused. Parsing as long long lets a value beyond int be noticed before the cast. On failure out
// keeps its old value.
bool ParseInt(const std::string& s, int& out) {
    if (s.empty()) return false;
    errno = 0;
    char* end = nullptr;
    const long long v = std::strtoll(s.c_str(), &end, 10);
    if (errno != 0 || *end != '\0' || v < std::numeric_limits<int>::min() ||
        v > std::numeric_limits<int>::max())
        return false;
    out = static_cast<int>(v);
    return true;
}

// A finite value that a float32 holds (the file stores float32).
bool ParseFloat(const std::string& s, float& out) {
    if (s.empty()) return false;
    // strtod reports overflow through errno but does not clear it, so a stale value from an
    // earlier call would reject a good number.
    errno = 0;
    char* end = nullptr;
    // strtod also takes "inf" and "nan", which the finite test turns away, and 1e39, which fits a
    // double but is above the float limit of about 3.4e38.
    const double v = std::strtod(s.c_str(), &end);
    if (errno != 0 || *end != '\0' || !std::isfinite(v) || std::fabs(v) > std::numeric_limits<float>::max())
        return false;
    out = static_cast<float>(v);
    return true;
}

// One legend entry: a chip number, or an object placed in the cell (the cell itself stays empty).
struct stKey {
    // Selects which of the two members below counts; the other keeps its default.
    bool IsObject = false;
    int Chip = 0;
    // A template: its Column, Row and Line stay 0 here and are filled in on a copy for each cell
    // that uses the key.
    stSourceObject Object;
};

// Line-driven parser with two modes, statements and chip rows, switched by m_InChips. It keeps
// references to the caller's stage and error string, so both must outlive it. The first fault
// stops the parse, as every step returns false up to Run.
class Reader {
public:
    Reader(const std::string& fileName, stSourceStage& out, std::string& error)
        : m_File(fileName), m_Out(out), m_Error(error) {}

    bool Run(const std::string& text) {
        std::istringstream in(text);
        std::string raw;
        while (std::getline(in, raw)) {
            // Counted before blank lines and comments are skipped, so messages match the line
            // numbers an editor shows.
            ++m_Line;
            // Chip rows are handed over untrimmed and before the comment test: inside a block each
            // character is a cell, and '#' may be a declared key.
            if (m_InChips) {
                if (!ChipRow(raw)) return false;
                continue;
            }
            const std::string line = Trim(raw);
            if (line.empty() || line[0] == '#') continue;
            if (!Statement(line)) return false;
        }
        if (m_InChips) return Fail("chip block without \"end\"");
        // A map is checked when the next "map" arrives; the last one has no successor, so it is
        // checked here.
        if (!FinishMap()) return false;
        if (m_Out.Maps.empty()) return Fail("no map");
        return true;
    }

private:
    bool Fail(const std::string& what) { return FailAt(m_Line, what); }
    // Takes the line explicitly for faults that are noticed later than the line that caused them,
    // such as an object outside its map. The false result lets callers report and leave in one
    // statement.
    bool FailAt(int line, const std::string& what) {
        m_Error = m_File + ":" + std::to_string(line) + ": " + what;
        return false;
    }

    bool Statement(const std::string& line) {
        const std::vector<std::string> w = Words(line);
        // There is at least one word, because Run drops blank lines before calling.
        const std::string& verb = w[0];
        if (verb == "map") {
            if (w.size() != 1) return Fail("\"map\" takes nothing after it");
            // The previous map must be checked before the vector grows, since growth may move the
            // maps and leave m_Map dangling.
            if (!FinishMap()) return false;
            m_Out.Maps.emplace_back();
            m_Map = &m_Out.Maps.back();
            m_MapLine = m_Line;
            // Keys, headers and the chip flag belong to one map and start afresh; m_FileKeys is
            // left alone, so keys given before the first map stay usable in later ones.
            m_MapKeys.clear();
            m_Headers.clear();
            m_HasChips = false;
            return true;
        }
        // Handled ahead of the open-map test because a key is also legal before the first map.
        if (verb == "key") return Key(line);
        if (m_Map == nullptr) return Fail("\"" + verb + "\" before the first \"map\"");
        if (verb == "name") {
            if (!Once(verb)) return false;
            // Cut from the line rather than the word list so that inner spaces survive: "name
            // Green Hill" gives "Green Hill". The line is trimmed, so the verb fills exactly the
            // first four characters; a bare "name" gives an empty name.
            m_Map->Name = Trim(line.substr(4));
            return true;
        }
        if (verb == "area" || verb == "bgm" || verb == "background" || verb == "chipset") {
            if (!Once(verb)) return false;
            int v = 0;
            // The conditional chain yields a reference to the chosen field, so one assignment
            // serves all four headers.
            if (w.size() != 2 || !ParseInt(w[1], v)) return Fail("\"" + verb + "\" needs one integer");
            (verb == "area"         ? m_Map->Area
             : verb == "bgm"        ? m_Map->Bgm
             : verb == "background" ? m_Map->Background
                                    : m_Map->Chipset) = v;
            return true;
        }
        if (verb == "chips") {
            if (w.size() != 1) return Fail("\"chips\" takes nothing after it");
            if (m_HasChips) return Fail("a second chip block in one map");
            m_HasChips = true;
            m_InChips = true;
            return true;
        }
        // An object may stand before the chip block, when the map's size is not known yet, so its
        // cell is range-checked in FinishMap with the line stored here.
        if (verb == "object") {
            if (w.size() < 4) return Fail("\"object\" needs TYPE COLUMN ROW");
            stSourceObject o;
            if (!ParseInt(w[1], o.Type)) return Fail("bad object type \"" + w[1] + "\"");
            if (!ParseInt(w[2], o.Column) || !ParseInt(w[3], o.Row)) return Fail("bad object cell");
            if (!Values(w, 4, o)) return false;
            o.Line = m_Line;
            m_Map->Objects.push_back(o);
            return true;
        }
        return Fail("unknown statement \"" + verb + "\"");
    }

    bool Once(const std::string& header) {
        // insert leaves an existing entry alone and returns false in second, which marks the
        // repeat.
        if (!m_Headers.insert({header, m_Line}).second)
            return Fail("\"" + header + "\" given twice in one map");
        return true;
    }

    // key C NUMBER | key C object TYPE name=value...
    bool Key(const std::string& line) {
        const std::vector<std::string> w = Words(line);
        // The size is in bytes, so a character that takes several bytes in UTF-8 is refused; chip
        // rows are likewise read byte by byte.
        if (w.size() < 3 || w[1].size() != 1)
            return Fail("\"key\" needs one character and a chip or an object");
        const char c = w[1][0];
        if (c == '.') return Fail("\".\" is the empty cell and cannot be a key");
        stKey key;
        if (w[2] == "object") {
            if (w.size() < 4 || !ParseInt(w[3], key.Object.Type)) return Fail("\"key\" object needs a type");
            if (!Values(w, 4, key.Object)) return false;
            key.IsObject = true;
        } else if (w.size() != 3 || !ParseInt(w[2], key.Chip)) {
            return Fail("bad chip number \"" + w[2] + "\"");
        }
        // The table depends on where the key stands. Repeats are refused within one table, while a
        // map may redefine a file-wide key. Rows are resolved as they are read, so a key has to
        // come before the rows that use it.
        auto& keys = m_Map != nullptr ? m_MapKeys : m_FileKeys;
        if (!keys.emplace(c, key).second) return Fail(std::string("key \"") + c + "\" given twice");
        return true;
    }

    // name=value pairs from word `first` on, in the factory's field names.
    bool Values(const std::vector<std::string>& w, size_t first, stSourceObject& o) {
        for (size_t i = first; i < w.size(); ++i) {
            const size_t eq = w[i].find('=');
            if (eq == std::string::npos) return Fail("expected name=value, got \"" + w[i] + "\"");
            const std::string name = w[i].substr(0, eq), value = w[i].substr(eq + 1);
            // At most one of f and n becomes non-null, and it points straight at the field to
            // fill. When a name is repeated in one statement, the last value stays.
            float* f = name == "vx"       ? &o.Vx
                       : name == "param"  ? &o.Param
                       : name == "angle"  ? &o.Angle
                       : name == "param2" ? &o.Param2
                                          : nullptr;
            int* n = name == "paramA"           ? &o.ParamA
                     : name == "paramB"         ? &o.ParamB
                     : name == "paramC"         ? &o.ParamC
                     : name == "paramD"         ? &o.ParamD
                     : name == "paramE"         ? &o.ParamE
                     : name == "paramF"         ? &o.ParamF
                     : name == "paramG"         ? &o.ParamG
                     : name == "respawn"        ? &o.Respawn
                     : name == "activateScroll" ? &o.ActivateScroll
                     : name == "alwaysActive"   ? &o.AlwaysActive
                     : name == "startActive"    ? &o.StartActive
                                                : nullptr;
            if (f != nullptr) {
                // The range test that follows works on the rounded float: 2147483647 becomes
                // 2147483648.0f and is refused, while 2147483520, the next lower float, passes.
                if (!ParseFloat(value, *f)) return Fail("\"" + name + "\" needs a finite number");
                // The game truncates param to an int; a value beyond int is refused by its reader.
                if (f == &o.Param && !(*f >= -2147483648.0f && *f < 2147483648.0f))
                    return Fail("\"param\" outside the int range");
            } else if (n != nullptr) {
                if (!ParseInt(value, *n)) return Fail("\"" + name + "\" needs an integer");
            } else {
                return Fail("unknown value name \"" + name + "\"");
            }
        }
        return true;
    }

    bool ChipRow(const std::string& raw) {
        std::string row = raw;
        // Just the carriage return is dropped. Trailing spaces remain and count as cells, which
        // then fail as undeclared keys, since a space cannot be declared.
        if (!row.empty() && row.back() == '\r') row.pop_back();
        // Tested before the row is read as cells, so a row spelling "end" closes the block even if
        // e, n and d are keys.
        if (Trim(row) == "end") {
            m_InChips = false;
            if (m_Map->Height == 0) return Fail("empty chip block");
            return true;
        }
        if (row.empty()) return Fail("empty chip row (rows are cells; use \".\" for empty ones)");
        const int width = static_cast<int>(row.size());
        // The first row fixes the width, and later rows must match it, which keeps the map
        // rectangular.
        if (m_Map->Height == 0) {
            if (width > kMaxCells) return Fail("map wider than 400 columns");
            m_Map->Width = width;
        } else if (width != m_Map->Width) {
            return Fail("row of " + std::to_string(width) + " cells in a map " +
                        std::to_string(m_Map->Width) + " wide");
        }
        // Tested before the increment: row 400 is accepted with Height at 399, and the next row is
        // refused.
        if (m_Map->Height == kMaxCells) return Fail("map taller than 400 rows");
        const int r = m_Map->Height++;
        for (int c = 0; c < width; ++c) {
            const char ch = row[static_cast<size_t>(c)];
            if (ch == '.') {
                // Each cell adds exactly one chip, also when it is empty or holds an object, so
                // the cell at column c, row r sits at index r * Width + c.
                m_Map->Chips.push_back(0);
                continue;
            }
            const stKey* key = Find(ch);
            if (key == nullptr)
                return Fail(std::string("undeclared key \"") + ch + "\" in column " + std::to_string(c));
            if (key->IsObject) {
                // Copied because the same key may fill many cells, each with its own position.
                stSourceObject o = key->Object;
                o.Column = c, o.Row = r, o.Line = m_Line;
                m_Map->Objects.push_back(o);
                m_Map->Chips.push_back(0);
            } else {
                m_Map->Chips.push_back(key->Chip);
            }
        }
        return true;
    }

    // The map's own keys are searched first, so they hide file-wide keys of the same character. A
    // null result means the character is undeclared.
    const stKey* Find(char c) const {
        if (auto it = m_MapKeys.find(c); it != m_MapKeys.end()) return &it->second;
        if (auto it = m_FileKeys.find(c); it != m_FileKeys.end()) return &it->second;
        return nullptr;
    }

    // Closes the open map, if there is one, once its size and objects are all known.
    bool FinishMap() {
        if (m_Map == nullptr) return true;
        if (!m_HasChips) return FailAt(m_MapLine, "map without a chip block");
        for (const stSourceObject& o : m_Map->Objects) {
            // Cells count from 0: in a map 20 wide, column 19 is accepted and column 20 is not.
            // Objects placed through chip rows meet this by construction, so it matters for
            // "object" statements.
            if (o.Column < 0 || o.Row < 0 || o.Column >= m_Map->Width || o.Row >= m_Map->Height)
                return FailAt(o.Line, "object cell (" + std::to_string(o.Column) + ", " +
                                          std::to_string(o.Row) + ") outside the map");
        }
        m_Map = nullptr;
        return true;
    }

    std::string m_File;
    stSourceStage& m_Out;
    std::string& m_Error;
    int m_Line = 0;
    // Points into m_Out.Maps and is null while no map is open; it stays valid because the vector
    // grows only after FinishMap has cleared it.
    stSourceMap* m_Map = nullptr;
    int m_MapLine = 0;
    bool m_InChips = false;
    bool m_HasChips = false;
    std::map<std::string, int> m_Headers;
    std::map<char, stKey> m_FileKeys, m_MapKeys;
};

using Packer = msgpack::packer<msgpack::sbuffer>;

// A float32 (0xca, big-endian) whatever its value: the packer's own pack_float writes whole numbers as
// integers, and the file's float elements are float32.
void PackFloat32(msgpack::sbuffer& out, float f) {
    uint32_t u = 0;
    // Copying the bits and shifting them out gives big-endian bytes on any host: 1.0f is
    // 0x3f800000 and is written as ca 3f 80 00 00.
    std::memcpy(&u, &f, sizeof u);
    const char bytes[5] = {static_cast<char>(0xca), static_cast<char>(u >> 24), static_cast<char>(u >> 16),
                           static_cast<char>(u >> 8), static_cast<char>(u)};
    // Goes to the buffer directly, past the packer. The packer keeps no bytes back, so the element
    // lands in its proper place.
    out.write(bytes, sizeof bytes);
}

void PackString(Packer& p, const std::string& s) {
    // The header carries the length in bytes, not characters, and must agree with the body that
    // follows.
    p.pack_str(static_cast<uint32_t>(s.size()));
    p.pack_str_body(s.data(), static_cast<uint32_t>(s.size()));
}

// p must write into out, because the integers go through one and the floats through the other.
// Elements are identified by position alone, so the order and the count of 18 must change together
// with the reader of the file.
void PackObject(Packer& p, msgpack::sbuffer& out, const stSourceObject& o) {
    p.pack_array(18);
    p.pack_int(o.ParamA);          // 0
    p.pack_int(o.ParamB);          // 1
    p.pack_int(o.ParamC);          // 2
    p.pack_int(o.Type);            // 3
    p.pack_int(o.ParamG);          // 4
    p.pack_int(o.Respawn);         // 5
    p.pack_int(o.ActivateScroll);  // 6
    p.pack_int(o.AlwaysActive);    // 7
    p.pack_int(o.StartActive);     // 8
    PackFloat32(out, o.Vx);        // 9
    PackFloat32(out, o.Param);     // 10
    PackFloat32(out, o.Angle);     // 11
    PackFloat32(out, o.Param2);    // 12
    p.pack_int(o.ParamD);          // 13
    p.pack_int(o.ParamE);          // 14
    p.pack_int(o.ParamF);          // 15
    p.pack_int(o.Column);          // 16
    p.pack_int(o.Row);             // 17
}

void PackMap(Packer& p, msgpack::sbuffer& out, const stSourceMap& m) {
    p.pack_array(13);
    PackString(p, m.Name);                                // 0
    p.pack_int(m.Bgm);                                    // 1
    p.pack_int(m.Background);                             // 2
    p.pack_int(m.Height);                                 // 3
    p.pack_int(m.Area);                                   // 4
    // The size comes from Height and Width, which are stored separately, so the chip count has to
    // equal their product. Chips 0 and 5 are written as 92 90 91 05: an array of two, an empty
    // array, then an array holding 5.
    p.pack_array(static_cast<uint32_t>(m.Chips.size()));  // 5
    for (int chip : m.Chips) {
        if (chip == 0) {
            p.pack_array(0);
        } else {
            p.pack_array(1);
            p.pack_int(chip);
        }
    }
    p.pack_int(0);                                          // 6
    PackString(p, "");                                      // 7
    p.pack_array(static_cast<uint32_t>(m.Objects.size()));  // 8
    for (const stSourceObject& o : m.Objects) PackObject(p, out, o);
    p.pack_int(0);          // 9
    p.pack_int(m.Chipset);  // 10
    p.pack_int(0);          // 11
    p.pack_int(m.Width);    // 12
}

}  // namespace

bool ParseStageSource(const std::string& text, const std::string& fileName, stSourceStage& out,
                      std::string& error) {
    // Clears whatever the caller's record held. After a fault it contains the part read so far, so
    // it is usable only when the result is true; error is left untouched on success.
    out = {};
    Reader reader(fileName, out, error);
    return reader.Run(text);
}

std::vector<uint8_t> PackStage(const stSourceStage& stage) {
    msgpack::sbuffer buffer;
    Packer p(buffer);
    // An array header states just the number of elements, so exactly five must follow: the maps
    // and the four fixed values after them.
    p.pack_array(5);
    p.pack_array(static_cast<uint32_t>(stage.Maps.size()));
    for (const stSourceMap& m : stage.Maps) PackMap(p, buffer, m);
    p.pack_int(0);
    PackString(p, "");
    PackString(p, "");
    p.pack_int(0);
    const auto* bytes = reinterpret_cast<const uint8_t*>(buffer.data());
    // The bytes are copied out because the buffer frees its memory when this function returns.
    return std::vector<uint8_t>(bytes, bytes + buffer.size());
}

}  // namespace stagebuild
