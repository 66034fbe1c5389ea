// A stand-in for the Application Manager, registered under its App Paths key
// by run_under_wine.sh. It records how it was started in received.txt beside
// its own executable: the raw command line, the number of arguments, then each
// argument as the C runtime split them, one per line.

#include <windows.h>

#include <cstdio>
#include <string>

int main(int argc, char** argv) {
    char module_path[MAX_PATH] = {};
    const DWORD length = GetModuleFileNameA(nullptr, module_path, MAX_PATH);
    if (length == 0 || length >= MAX_PATH) return 2;
    std::string report_path(module_path, length);
    report_path.resize(report_path.find_last_of('\\') + 1);
    report_path += "received.txt";

    std::FILE* report = std::fopen(report_path.c_str(), "w");
    if (report == nullptr) return 3;
    std::fprintf(report, "command line: %s\n", GetCommandLineA());
    std::fprintf(report, "arguments: %d\n", argc - 1);
    for (int i = 1; i < argc; ++i) std::fprintf(report, "%s\n", argv[i]);
    return std::fclose(report) == 0 ? 0 : 4;
}
