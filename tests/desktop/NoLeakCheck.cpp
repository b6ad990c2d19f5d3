// SDL unloads the GL driver when its video part shuts down; what the driver kept then shows as leaks of
// an unknown module that no suppression can name, so these window tests run without the leak check.
extern "C" const char* __asan_default_options() {
    return "detect_leaks=0";
}
