// Stands in for xdg-open: appends each argument it gets, one per line, to the file named by $URL_PROBE_LOG.
#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv) {
    const char* logPath = std::getenv("URL_PROBE_LOG");
    if (!logPath) return 2;
    FILE* out = std::fopen(logPath, "a");
    if (!out) return 2;
    std::fprintf(out, "argc=%d\n", argc);
    for (int i = 1; i < argc; ++i) std::fprintf(out, "%s\n", argv[i]);
    std::fclose(out);
    return 0;
}
