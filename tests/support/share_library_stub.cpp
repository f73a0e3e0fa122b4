// A stand-in for the optional share library: Initialize writes what it was given into the save folder
// ("share_init.txt") and keeps that folder; PostTwitterMessage appends each message as UTF-8 and a line "--"
// to "share_post.txt" there, so a test can see what the game sent.
#include <cstdio>
#include <string>

namespace {

std::string g_Folder;

// One code point as UTF-8 (wide characters are UTF-32 here).
void AppendUtf8(std::string& out, unsigned long c) {
    if (c < 0x80) {
        out.push_back(static_cast<char>(c));
    } else if (c < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (c >> 6)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else if (c < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (c >> 12)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (c >> 18)));
        out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    }
}

}  // namespace

extern "C" void Initialize(const char* consumerKey, const char* consumerSecret, const wchar_t* saveFolder) {
    g_Folder.clear();
    for (const wchar_t* p = saveFolder; p && *p; ++p)
        g_Folder.push_back(static_cast<char>(*p));  // ASCII paths
    if (FILE* f = std::fopen((g_Folder + "share_init.txt").c_str(), "w")) {
        std::fprintf(f, "key=%s secret=%s\n", consumerKey ? consumerKey : "(null)",
                     consumerSecret ? consumerSecret : "(null)");
        std::fclose(f);
    }
}

extern "C" void PostTwitterMessage(const wchar_t* message) {
    std::string text;
    for (const wchar_t* p = message; p && *p; ++p) AppendUtf8(text, static_cast<unsigned long>(*p));
    text += "\n--\n";
    if (FILE* f = std::fopen((g_Folder + "share_post.txt").c_str(), "ab")) {
        std::fwrite(text.data(), 1, text.size(), f);
        std::fclose(f);
    }
}
