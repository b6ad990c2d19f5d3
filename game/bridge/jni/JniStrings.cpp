/*
 * Converts through UTF-16 and modified UTF-8, because JNI's UTF functions do not use standard
 * UTF-8.
 */
#include "bridge/jni/JniStrings.h"

#include "bridge/JavaText.h"

jstring newJavaString(JNIEnv* env, const std::string& utf8) {
    return env->NewStringUTF(toModifiedUtf8(utf8).c_str());
}

std::string toUtf8(JNIEnv* env, jstring text) {
    if (text == nullptr) {
        return "";
    }
    // Counted in UTF-16 units; needed because the array from GetStringChars need not end in zero.
    const jsize length = env->GetStringLength(text);
    const jchar* units = env->GetStringChars(text, nullptr);
    if (units == nullptr) {
        env->ExceptionClear();
        return "";
    }
    static_assert(sizeof(jchar) == sizeof(char16_t), "jchar holds one UTF-16 unit");
    std::string utf8 = utf16ToUtf8(reinterpret_cast<const char16_t*>(units), static_cast<size_t>(length));
    env->ReleaseStringChars(text, units);
    return utf8;
}
