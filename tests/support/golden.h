// Golden pictures: one comparer for every golden test, with one switch (NUKU_UPDATE_GOLDEN=1) that rewrites
// the references in tests/golden/ after a deliberate change instead of comparing. Look at a rewritten
// picture before committing it.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/png_io.h"

namespace golden {

// Folder of the references, and of each run's own pictures (kept for a look when a comparison fails).
inline std::string ReferenceDir() { return std::string(NUKU_SOURCE_DIR) + "/tests/golden/"; }
inline std::string OutputDir() { return std::string(NUKU_BINARY_DIR) + "/test_output/"; }

// True when the references are to be rewritten.
inline bool UpdateRequested() {
    const char* value = std::getenv("NUKU_UPDATE_GOLDEN");
    return value && *value && std::string(value) != "0";
}

// Pixels of two RGBA pictures of one size with any of red, green or blue differing by more than `tolerance`.
inline size_t CountDifferentPixels(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b,
                                   int tolerance) {
    size_t n = 0;
    for (size_t i = 0; i + 3 < a.size() && i + 3 < b.size(); i += 4) {
        for (int c = 0; c < 3; ++c) {
            if (std::abs(static_cast<int>(a[i + c]) - static_cast<int>(b[i + c])) > tolerance) {
                ++n;
                break;
            }
        }
    }
    return n;
}

// Compares an RGBA picture (alpha ignored) with the reference `name` (a PNG in ReferenceDir()): it fails
// when the sizes differ or more than `maxDifferent` pixels differ by more than `tolerance` in a channel.
// The picture is also written to OutputDir()/name. With NUKU_UPDATE_GOLDEN=1 the reference is rewritten
// and the test is skipped. Call it last in a test: its assertions return from here only.
inline void ExpectMatchesReference(const std::string& name, int w, int h, const std::vector<uint8_t>& rgba,
                                   int tolerance, size_t maxDifferent) {
    const std::string reference = ReferenceDir() + name;
    if (UpdateRequested()) {
        ASSERT_TRUE(SavePngRgba(reference, w, h, rgba.data()));
        GTEST_SKIP() << "reference rewritten: " << reference;
    }
    std::filesystem::create_directories(OutputDir());
    const std::string actual = OutputDir() + name;
    SavePngRgba(actual, w, h, rgba.data());
    int rw = 0, rh = 0;
    std::vector<uint8_t> want;
    ASSERT_TRUE(LoadPngRgba(reference, rw, rh, want))
        << "no reference " << reference << "; look at " << actual << " and run with NUKU_UPDATE_GOLDEN=1";
    ASSERT_EQ(rw, w) << name;
    ASSERT_EQ(rh, h) << name;
    const size_t different = CountDifferentPixels(rgba, want, tolerance);
    EXPECT_LE(different, maxDifferent) << name << ": " << different << " pixels differ; see " << actual;
}

}  // namespace golden
