// The test program carries the JNI library itself. This symbol tells the JVM so when the test host loads
// "brivo_jni", and runs the library's own load hook as the JVM would after loading the file.
#include <jni.h>

extern "C" JNIEXPORT jint JNICALL JNI_OnLoad(JavaVM* vm, void* reserved);

extern "C" JNIEXPORT jint JNICALL JNI_OnLoad_brivo_jni(JavaVM* vm, void* reserved) {
    JNI_OnLoad(vm, reserved);
    // A library linked into the program must declare at least this version.
    return JNI_VERSION_1_8;
}
