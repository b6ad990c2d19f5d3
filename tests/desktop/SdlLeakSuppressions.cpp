// SDL keeps a few allocations of its own until the process ends; the leak checker is told about them.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libSDL2\n";
}
