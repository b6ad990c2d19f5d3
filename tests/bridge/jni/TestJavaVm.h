#pragma once

#include <jni.h>

#include <string>
#include <vector>

// The process's one JVM for a test, started through the invocation API with checked JNI, so misuse of JNI by the
// code under test shows up as a message the test can assert on.
class TestJavaVm {
public:
    // Starts the JVM with the class path once per process and returns the calling thread's environment; null, and
    // the case fails, when the process's JVM started with another class path.
    static JNIEnv* start(const std::string& classPath);
    static JavaVM* vm();
    // What the JVM printed itself: checked-JNI warnings, fatal errors.
    static std::string messages();

    // A static method of a class on the class path; fails the current test when it is missing.
    static jmethodID staticMethod(JNIEnv* env, jclass type, const char* name, const char* signature);
    // Clears and describes a pending Java exception; "" when none is pending.
    static std::string takeException(JNIEnv* env);
    // A Java string built from UTF-16 units, independent of the code under test.
    static jstring javaString(JNIEnv* env, const std::u16string& text);
    // The elements of a String[] of ASCII text.
    static std::vector<std::string> asciiStrings(JNIEnv* env, jobjectArray array);
};
