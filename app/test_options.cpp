// Parsing of the test and tooling options.
#include "app/test_options.h"

#include <cerrno>
#include <cstdlib>

stTestOptions g_TestOptions;
std::vector<std::string> g_TestOptionArgs;

namespace {

bool ParseLong(const std::string& text, long minimum, long& out) {
    if (text.empty()) return false;
    errno = 0;
    char* end = nullptr;
    const long value = std::strtol(text.c_str(), &end, 10);
    if (errno != 0 || *end != '\0' || value < minimum) return false;
    out = value;
    return true;
}

std::string Absolute(const std::string& path, const std::string& startFolder) {
    if (path.empty() || path[0] == '/' || startFolder.empty()) return path;
    return startFolder.back() == '/' ? startFolder + path : startFolder + "/" + path;
}

}  // namespace

bool ParseTestOptions(const std::vector<std::string>& args, const std::string& startFolder,
                      stTestOptions& options, std::vector<std::string>& gameArgs, std::string& error,
                      std::vector<std::string>* optionArgs) {
    gameArgs.clear();
    if (optionArgs) optionArgs->clear();
    if (!args.empty()) gameArgs.push_back(args[0]);
    for (size_t i = 1; i < args.size(); ++i) {
        const std::string& a = args[i];
        const bool hasValue = i + 1 < args.size();
        if (a == "--turbo") {
            options.turbo = true;
            if (optionArgs) optionArgs->push_back(a);
        } else if (a == "--frames" || a == "--seed" || a == "--input" || a == "--screenshot" ||
                   a == "--save-dir") {
            if (!hasValue) {
                error = a + " needs a value";
                return false;
            }
            const std::string& v = args[++i];
            if (optionArgs) {
                optionArgs->push_back(a);
                optionArgs->push_back(v);
            }
            if (a == "--frames") {
                if (!ParseLong(v, 0, options.frames)) {
                    error = "--frames needs a count of frames, not '" + v + "'";
                    return false;
                }
            } else if (a == "--seed") {
                long seed = 0;
                if (!ParseLong(v, 0, seed) || seed > 0xFFFFFFFFL) {
                    error = "--seed needs a number from 0 to 4294967295, not '" + v + "'";
                    return false;
                }
                options.hasSeed = true;
                options.seed = static_cast<uint32_t>(seed);
            } else if (a == "--input") {
                options.inputFile = Absolute(v, startFolder);
            } else if (a == "--screenshot") {
                const size_t colon = v.find(':');
                stScreenshotRequest request;
                if (colon == std::string::npos || colon + 1 >= v.size() ||
                    !ParseLong(v.substr(0, colon), 1, request.frame)) {
                    error = "--screenshot needs FRAME:FILE.png with a frame from 1, not '" + v + "'";
                    return false;
                }
                request.path = Absolute(v.substr(colon + 1), startFolder);
                options.screenshots.push_back(request);
            } else {
                if (v.empty()) {
                    error = "--save-dir needs a folder";
                    return false;
                }
                options.saveDir = Absolute(v, startFolder);
                if (options.saveDir.back() != '/') options.saveDir += '/';
            }
        } else {
            gameArgs.push_back(a);
        }
    }
    return true;
}
