/*
 * Each call on this handle becomes a call of a static method on the Java host class. The
 * constructor finds the class and resets it, and the other methods convert their arguments to Java
 * objects, look up the method by name and signature, call it and report any exception as a test
 * failure. The class reference and the JNIEnv are kept for the handle's whole life, so it must be
 * used and destroyed on the thread that created it.
 */
#include "TestHost.h"

#include <gtest/gtest.h>

#include <cstdarg>

#include "TestJavaVm.h"

TestHost::TestHost(JNIEnv* env) : _env(env) {
    jclass found = env->FindClass("com/tavorin/brivolibrary/util/MyCallbacks");
    EXPECT_NE(found, nullptr) << "test host class: " << TestJavaVm::takeException(env);
    if (found != nullptr) {
        // A global reference keeps the class usable for the life of the handle. It must be set
        // before the reset below, because callVoid refuses to run without it.
        _class = static_cast<jclass>(env->NewGlobalRef(found));
        env->DeleteLocalRef(found);
        callVoid("reset", "()V");
    }
}

TestHost::~TestHost() {
    if (_class != nullptr) {
        _env->DeleteGlobalRef(_class);
    }
}

// The variable arguments carry no types, so they must agree with the signature in number, order
// and kind. The compiler does not notice a mismatch.
void TestHost::callVoid(const char* name, const char* signature, ...) {
    ASSERT_TRUE(isLoaded());
    jmethodID method = TestJavaVm::staticMethod(_env, _class, name, signature);
    ASSERT_NE(method, nullptr);
    va_list arguments;
    va_start(arguments, signature);
    _env->CallStaticVoidMethodV(_class, method, arguments);
    va_end(arguments);
    EXPECT_EQ(TestJavaVm::takeException(_env), "") << name;
}

void TestHost::answerUser(int credits, const std::u16string& uid, const std::u16string& name, int score,
                          const std::u16string& fbUid) {
    jstring uidText = TestJavaVm::javaString(_env, uid);
    jstring nameText = TestJavaVm::javaString(_env, name);
    jstring fbUidText = TestJavaVm::javaString(_env, fbUid);
    callVoid("answerUser", "(ILjava/lang/String;Ljava/lang/String;ILjava/lang/String;)V", credits, uidText, nameText,
             score, fbUidText);
    // Deleted at once, because the test's native thread does not return to Java between calls and
    // its local references would pile up.
    _env->DeleteLocalRef(uidText);
    _env->DeleteLocalRef(nameText);
    _env->DeleteLocalRef(fbUidText);
}

void TestHost::answerLevels(const std::u16string& levels) {
    jstring text = TestJavaVm::javaString(_env, levels);
    callVoid("answerLevels", "(Ljava/lang/String;)V", text);
    _env->DeleteLocalRef(text);
}

void TestHost::offerProduct(int index, const std::u16string& text, const std::u16string& price) {
    jstring productText = TestJavaVm::javaString(_env, text);
    jstring priceText = TestJavaVm::javaString(_env, price);
    callVoid("offerProduct", "(ILjava/lang/String;Ljava/lang/String;)V", index, productText, priceText);
    _env->DeleteLocalRef(productText);
    _env->DeleteLocalRef(priceText);
}

void TestHost::offerVideo(bool ready, bool watchedToEnd) {
    callVoid("offerVideo", "(ZZ)V", static_cast<jboolean>(ready), static_cast<jboolean>(watchedToEnd));
}

void TestHost::endAudioAfterPlaying() {
    callVoid("endAudioAfterPlaying", "()V");
}

void TestHost::failIn(const std::string& method) {
    // NewStringUTF expects modified UTF-8, which is the same as ASCII for plain method names. The
    // texts that test encoding go through javaString instead.
    jstring name = _env->NewStringUTF(method.c_str());
    callVoid("failIn", "(Ljava/lang/String;)V", name);
    _env->DeleteLocalRef(name);
}

void TestHost::sendDeviceId(const std::u16string& id) {
    jstring text = TestJavaVm::javaString(_env, id);
    // Calls the native method directly, so the value reaches the library before this returns and
    // no deliverReplies is needed.
    callVoid("callbackSetDeviceID", "(Ljava/lang/String;)V", text);
    _env->DeleteLocalRef(text);
}

void TestHost::askForTheHomeScreen() {
    callVoid("callbackShowHomeScreen", "()V");
}

int TestHost::deliverReplies() {
    // Without the class the result is 0, so a case that expects replies fails on its count instead
    // of calling into a null class.
    if (!isLoaded()) {
        return 0;
    }
    jmethodID method = TestJavaVm::staticMethod(_env, _class, "deliverReplies", "()I");
    const jint delivered = method == nullptr ? 0 : _env->CallStaticIntMethod(_class, method);
    EXPECT_EQ(TestJavaVm::takeException(_env), "") << "deliverReplies";
    return delivered;
}

std::vector<std::string> TestHost::takeCalls() {
    if (!isLoaded()) {
        return {};
    }
    jmethodID method = TestJavaVm::staticMethod(_env, _class, "takeCalls", "()[Ljava/lang/String;");
    if (method == nullptr) {
        return {};
    }
    auto calls = static_cast<jobjectArray>(_env->CallStaticObjectMethod(_class, method));
    EXPECT_EQ(TestJavaVm::takeException(_env), "") << "takeCalls";
    // The strings are copied into C++ before the array is released. A null array gives an empty
    // list.
    std::vector<std::string> strings = TestJavaVm::asciiStrings(_env, calls);
    _env->DeleteLocalRef(calls);
    return strings;
}
