/*
 * Each request method passes callHost a Java method name, its JNI signature and the arguments, and
 * callHost makes the static call on the host class. It takes the environment of the current
 * thread, looks up the class and method, converts the arguments and clears any exception the Java
 * side threw. A failure at an earlier step ends the request, and callers get no result either way.
 * The signature and the argument list must agree in number, order and type, because the values
 * reach the JVM as an untyped array.
 */
#include "bridge/jni/JniHostChannel.h"

#include <vector>

#include "bridge/jni/JniStrings.h"
#include "engine/base/Log.h"

namespace {

// Dots in the package part and a slash before the class name, the way the host class is known.
const char* const hostClassName = "com.tavorin.brivolibrary.util/MyCallbacks";

// FindClass wants slashes throughout, so "a.b/C" becomes "a/b/C"; slashes already there are kept.
std::string jniClassPath(const std::string& className) {
    std::string path = className;
    for (char& c : path) {
        if (c == '.') {
            c = '/';
        }
    }
    return path;
}

// The environment out-parameter of AttachCurrentThread, which Android's jni.h types JNIEnv** and OpenJDK's void**.
struct EnvOut {
    JNIEnv** env;
    // The compiler picks whichever conversion fits the parameter of AttachCurrentThread, so one
    // call site builds against both headers.
    operator JNIEnv**() const { return env; }
    operator void**() const { return reinterpret_cast<void**>(env); }
};

// Detaches, when its thread ends, a thread that was attached to make host calls.
struct AttachedThread {
    JavaVM* vm = nullptr;
    ~AttachedThread() {
        if (vm != nullptr) {
            vm->DetachCurrentThread();
        }
    }
};

// Releases the local references of one host call, so calls in a long native loop do not pile them up.
class LocalReferences {
public:
    explicit LocalReferences(JNIEnv* env) : _env(env) {}
    // A copy would delete the same references a second time.
    LocalReferences(const LocalReferences&) = delete;
    LocalReferences& operator=(const LocalReferences&) = delete;
    ~LocalReferences() {
        for (jobject reference : _references) {
            _env->DeleteLocalRef(reference);
        }
    }
    void keep(jobject reference) { _references.push_back(reference); }

private:
    JNIEnv* _env;
    std::vector<jobject> _references;
};

}  // namespace

JniHostChannel::JniHostChannel(JavaVM* vm) : _vm(vm) {}

JNIEnv* JniHostChannel::currentEnv() {
    JNIEnv* env = nullptr;
    // GetEnv attaches nothing: a thread unknown to the JVM gives JNI_EDETACHED and is attached
    // below, while any other failure yields nullptr.
    const jint state = _vm->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_6);
    if (state == JNI_OK) {
        return env;
    }
    if (state != JNI_EDETACHED || _vm->AttachCurrentThread(EnvOut{&env}, nullptr) != JNI_OK) {
        return nullptr;
    }
    // Constructed only in threads attached here, so a thread the JVM already knew is not detached
    // by this code. Later calls from an attached thread return early through GetEnv.
    thread_local AttachedThread attached;
    attached.vm = _vm;
    return env;
}

void JniHostChannel::callHost(const char* method, const char* signature, std::initializer_list<Argument> arguments) {
    JNIEnv* env = currentEnv();
    if (env == nullptr) {
        return;
    }
    // Declared before the first lookup so that each return below releases what was kept so far.
    LocalReferences references(env);
    static const std::string classPath = jniClassPath(hostClassName);
    const jclass hostClass = env->FindClass(classPath.c_str());
    if (hostClass == nullptr) {
        // A failed lookup leaves an exception pending, and most JNI calls are not allowed until it
        // is cleared.
        env->ExceptionClear();
        return;
    }
    references.keep(hostClass);
    // A method ID is not an object reference, so it is not kept for release.
    const jmethodID methodId = env->GetStaticMethodID(hostClass, method, signature);
    if (methodId == nullptr) {
        env->ExceptionClear();
        return;
    }

    std::vector<jvalue> values;
    values.reserve(arguments.size());
    for (const Argument& argument : arguments) {
        jvalue value{};
        switch (argument.kind) {
            case Argument::Kind::INT:
                value.i = argument.number;
                break;
            case Argument::Kind::BOOLEAN:
                value.z = argument.flag ? JNI_TRUE : JNI_FALSE;
                break;
            case Argument::Kind::FLOAT:
                // The jvalue array takes a float as it is; a variadic call would promote it to
                // double.
                value.f = argument.single;
                break;
            case Argument::Kind::DOUBLE:
                value.d = argument.real;
                break;
            case Argument::Kind::TEXT:
                // Each text makes a new local reference, kept until callHost returns so that it
                // outlives the call.
                value.l = newJavaString(env, *argument.text);
                if (value.l == nullptr) {
                    env->ExceptionClear();
                    return;
                }
                references.keep(value.l);
                break;
        }
        values.push_back(value);
    }

    // Without arguments the array is empty, and a "()V" method reads nothing from it.
    env->CallStaticVoidMethodA(hostClass, methodId, values.data());
    if (env->ExceptionCheck()) {
        // An exception must not stay pending into the engine's next JNI call.
        env->ExceptionClear();
        engine::log("host method %s threw an exception", method);
    }
}

void JniHostChannel::platform_getUser() {
    callHost("getUser", "()V");
}

void JniHostChannel::platform_changeBgColor1(float red, float green, float blue) {
    callHost("changeBgColor1", "(FFF)V", {red, green, blue});
}

void JniHostChannel::platform_changeBgColor2(float red, float green, float blue) {
    callHost("changeBgColor2", "(FFF)V", {red, green, blue});
}

void JniHostChannel::platform_showBanner(const std::string& phoneUnitId, const std::string& tabletUnitId) {
    callHost("showBanner", "(Ljava/lang/String;Ljava/lang/String;)V", {phoneUnitId, tabletUnitId});
}

void JniHostChannel::platform_hideBanner() {
    callHost("hideBanner", "()V");
}

void JniHostChannel::platform_tryToShowInterstitial(const std::string& phoneUnitId, const std::string& tabletUnitId) {
    callHost("tryToShowInterstitial", "(Ljava/lang/String;Ljava/lang/String;)V", {phoneUnitId, tabletUnitId});
}

void JniHostChannel::platform_getLevelsInfo(int count) {
    callHost("getLevelsInfo", "(I)V", {count});
}

void JniHostChannel::platform_playLevelAudio(const std::string& pack, int questionNumber, bool flag) {
    // The signature reads as String, int, boolean, matching the order of the list; the bool
    // selects the BOOLEAN constructor rather than INT.
    callHost("playLevelAudio", "(Ljava/lang/String;IZ)V", {pack, questionNumber, flag});
}

void JniHostChannel::platform_stopLevelAudio() {
    callHost("stopLevelAudio", "()V");
}

void JniHostChannel::platform_getAllProducts() {
    callHost("getAllProducts", "()V");
}

void JniHostChannel::platform_buyProduct(int productIndex) {
    callHost("buyProduct", "(I)V", {productIndex});
}

void JniHostChannel::platform_checkForRewardedVideo() {
    callHost("checkForRewardedVideo", "()V");
}

void JniHostChannel::platform_playRewardedVideo() {
    callHost("playRewardedVideo", "()V");
}

void JniHostChannel::platform_scheduleNotificationCredits(double value) {
    // D needs the DOUBLE kind, which the double parameter selects by its type.
    callHost("scheduleNotificationCredits", "(D)V", {value});
}
