// A stand-in for the optional share library: Initialize writes what it was given into the save folder
// ("share_init.txt"), so a test can see that the game loaded it and which settings it passed.
#include <cstdio>
#include <string>

extern "C" void Initialize(const char* consumerKey, const char* consumerSecret, const wchar_t* saveFolder) {
    std::string folder;
    for (const wchar_t* p = saveFolder; p && *p; ++p) folder.push_back(static_cast<char>(*p));  // ASCII paths
    if (FILE* f = std::fopen((folder + "share_init.txt").c_str(), "w")) {
        std::fprintf(f, "key=%s secret=%s\n", consumerKey ? consumerKey : "(null)",
                     consumerSecret ? consumerSecret : "(null)");
        std::fclose(f);
    }
}

extern "C" void PostTwitterMessage(const wchar_t*) {}
