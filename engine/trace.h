// Trace lines for whole-program tests: the NUKU_TRACE_* switches and the one line format every trace uses,
// "topic key=value key=value ...", written to the kit's log and read back by the headless tests.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>

// True when the environment variable is set to something other than "" or "0". Read it once at start-up
// (or scene start), not every frame.
bool TraceEnabled(const char* variable);

// One trace line. Values never contain blanks or '=': a blank is written as '_', an '=' as ':', so a
// line always splits back into the same pairs. Traces never change what the game does.
class cTraceLine {
public:
    explicit cTraceLine(std::string_view topic);
    cTraceLine& Add(std::string_view key, int64_t value);
    cTraceLine& Add(std::string_view key, std::string_view value);
    // The line as written ("topic k=v ...").
    const std::string& Text() const { return m_Text; }
    // Writes the line to the log.
    void Write() const;

private:
    std::string m_Text;
};

// A value in hundredths, rounded, for a trace's whole-number fields (positions, hit points). Values a
// 64-bit integer cannot hold (a table's 3.4e38, infinities) are written at the nearest end of +-9e18, a
// NaN as 0: the trace never converts a number out of range.
int64_t TraceHundredths(double value);

// Splits a trace line of `topic` into its pairs. False (and `fields` left empty) when the line is not a
// line of that topic; words without '=' are skipped.
bool ParseTraceLine(std::string_view line, std::string_view topic,
                    std::map<std::string, std::string>& fields);
