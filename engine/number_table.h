// Tuning tables of one number per line (the heroine's weapon damage and stun, the bosses' tables): line k,
// counted from 0, fills entry k.
#pragma once

#include <cstddef>
#include <string_view>

// The most of a table file that is read; the rest is ignored.
constexpr size_t kNumberTableMaxBytes = 64 * 1024;

// Fills entries[0 .. lineLimit - 1] from text. Lines end in LF (one trailing CR is dropped); the last line
// may lack its LF. Each line is read as a number after leading blanks, text after the number is ignored.
// A line that does not start with a finite number ("nan", "inf", an overflow, a word, an empty line) leaves
// its entry as it was but still takes its index. Lines from lineLimit on are ignored. Returns the number of
// lines seen, at most lineLimit.
int ParseNumberTable(std::string_view text, float* entries, int lineLimit);

// Reads the table file at path through the virtual file system (at most kNumberTableMaxBytes of it) into
// entries as ParseNumberTable does. A missing file leaves the table as it was and returns false.
bool ReadNumberTable(const char* path, float* entries, int lineLimit);
