/*
 * One JVM is created on the first call of start and kept until the process ends, together with its
 * class path. Later calls hand back the environment of the calling thread, provided that they name
 * the same class path. What the JVM prints, including the reports of its JNI checks, is gathered
 * in a string that tests read through messages. The remaining functions are helpers for method
 * lookup, exceptions and strings, which the fixtures and TestHost share.
 */
#include "TestJavaVm.h"

#include <gtest/gtest.h>

#include <cstdarg>
#include <cstdio>
#include <mutex>

namespace {

JavaVM* processVm = nullptr;
std::string processClassPath;
// The JVM may print from its own threads while a test reads the text, so each access to
// jvmMessages takes this lock.
std::mutex messagesMutex;
std::string jvmMessages;

jint JNICALL collectMessage(FILE*, const char* format, va_list arguments) {
    char buffer[4096];
    // A longer message is cut to 4095 characters and a NUL, while the returned length is that of
    // the full text, as vfprintf would report it.
    const int length = std::vsnprintf(buffer, sizeof buffer, format, arguments);
    std::lock_guard<std::mutex> lock(messagesMutex);
    jvmMessages += buffer;
    return length;
}

}  // namespace

// Under AddressSanitizer: the JVM handles its own SIGSEGV (null checks, safepoints) and keeps its memory until the
// process ends, which the sanitizer would otherwise take for crashes and leaks.
extern "C" const char* __asan_default_options() {
    return "handle_segv=0:handle_sigbus=0:handle_sigfpe=0:allow_user_segv_handler=1:detect_leaks=0";
}

JNIEnv* TestJavaVm::start(const std::string& classPath) {
    JNIEnv* env = nullptr;
    if (processVm != nullptr) {
        // The JVM cannot be started again, nor change its class path: a case that needs another one belongs in a
        // program of its own.
        EXPECT_EQ(classPath, processClassPath) << "the JVM of this process started with another class path";
        if (classPath != processClassPath) return nullptr;
        // GetEnv gives an environment only to a thread attached to the JVM; on another thread the
        // result stays null.
        processVm->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_8);
        return env;
    }
    processClassPath = classPath;
    // The option below points into this string, so it must live until JNI_CreateJavaVM has
    // returned.
    std::string classPathOption = "-Djava.class.path=" + classPath;
    JavaVMOption options[] = {
        {const_cast<char*>(classPathOption.c_str()), nullptr},
        {const_cast<char*>("-Xcheck:jni"), nullptr},
        {const_cast<char*>("-Xrs"), nullptr},
        {const_cast<char*>("vfprintf"), reinterpret_cast<void*>(&collectMessage)},
    };
    JavaVMInitArgs arguments{};
    arguments.version = JNI_VERSION_1_8;
    arguments.nOptions = sizeof options / sizeof options[0];
    arguments.options = options;
    // An option the JVM does not know makes the start fail instead of being skipped unnoticed.
    arguments.ignoreUnrecognized = JNI_FALSE;
    const jint result = JNI_CreateJavaVM(&processVm, reinterpret_cast<void**>(&env), &arguments);
    EXPECT_EQ(result, JNI_OK) << "the JVM did not start";
    return result == JNI_OK ? env : nullptr;
}

JavaVM* TestJavaVm::vm() {
    return processVm;
}

std::string TestJavaVm::messages() {
    std::lock_guard<std::mutex> lock(messagesMutex);
    return jvmMessages;
}

jmethodID TestJavaVm::staticMethod(JNIEnv* env, jclass type, const char* name, const char* signature) {
    jmethodID method = env->GetStaticMethodID(type, name, signature);
    // The streamed text is evaluated only when the check fails, and takeException then also clears
    // the pending NoSuchMethodError.
    EXPECT_NE(method, nullptr) << name << signature << ": " << takeException(env);
    return method;
}

std::string TestJavaVm::takeException(JNIEnv* env) {
    jthrowable thrown = env->ExceptionOccurred();
    if (thrown == nullptr) {
        return "";
    }
    // Must come before the calls below, since JNI forbids most calls while an exception is
    // pending. The reference in thrown stays valid after the clear.
    env->ExceptionClear();
    jclass throwableClass = env->FindClass("java/lang/Throwable");
    jmethodID toString = env->GetMethodID(throwableClass, "toString", "()Ljava/lang/String;");
    auto text = static_cast<jstring>(env->CallObjectMethod(thrown, toString));
    std::string description = "exception";
    // If toString itself throws, that second exception is cleared as well and the fixed word is
    // returned, so the result is never empty when something was thrown.
    if (env->ExceptionCheck()) {
        env->ExceptionClear();
    } else if (text != nullptr) {
        const char* chars = env->GetStringUTFChars(text, nullptr);
        description = chars;
        env->ReleaseStringUTFChars(text, chars);
        env->DeleteLocalRef(text);
    }
    env->DeleteLocalRef(throwableClass);
    env->DeleteLocalRef(thrown);
    return description;
}

jstring TestJavaVm::javaString(JNIEnv* env, const std::u16string& text) {
    // The length is counted in UTF-16 units, so NULs and lone surrogates pass unchanged, and a
    // character such as U+1F48E counts as 2.
    return env->NewString(reinterpret_cast<const jchar*>(text.data()), static_cast<jsize>(text.size()));
}

std::vector<std::string> TestJavaVm::asciiStrings(JNIEnv* env, jobjectArray array) {
    std::vector<std::string> strings;
    const jsize count = array == nullptr ? 0 : env->GetArrayLength(array);
    for (jsize i = 0; i < count; ++i) {
        auto element = static_cast<jstring>(env->GetObjectArrayElement(array, i));
        // These bytes are modified UTF-8, which equals the text only for ASCII without NUL. The
        // array must therefore hold escaped strings with no null elements.
        const char* chars = env->GetStringUTFChars(element, nullptr);
        strings.emplace_back(chars);
        env->ReleaseStringUTFChars(element, chars);
        env->DeleteLocalRef(element);
    }
    return strings;
}
