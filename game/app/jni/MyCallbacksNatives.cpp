// The native methods of the host class MyCallbacks, and the library's load hook.
#include <jni.h>

#include "app/AppCallbacks.h"
#include "app/GameApp.h"
#include "bridge/Callbacks.h"
#include "bridge/jni/JniHostChannel.h"
#include "bridge/jni/JniStrings.h"
#include "engine/app/Application.h"

extern "C" {

// The JVM runs this while loading the library, before it can call the native methods below, so the
// channel and the start hook are in place for the first of them.
JNIEXPORT jint JNICALL JNI_OnLoad(JavaVM* vm, void* /*reserved*/) {
    // Keeps the JVM for every later request; lives for the process, like the JVM.
    static JniHostChannel channel(vm);
    Callbacks::setHostChannel(&channel);
    // The phone has no main(): the engine's first surface makes the game through this hook and launches it.
    engine::Application::setStartHook([] { return startGameApp(); });
    // Tells the JVM which JNI version the library needs; loading fails if the JVM does not support
    // the returned value.
    return JNI_VERSION_1_6;
}

// The JVM finds this function by its exported name, which spells out the Java package, class and
// method. Renaming either side alone still compiles and fails only when Java makes the call.
JNIEXPORT void JNICALL Java_com_tavorin_brivolibrary_util_MyCallbacks_callbackSetDeviceID(JNIEnv* env, jclass,
                                                                                          jstring id) {
    AppCallbacks::callback_setDeviceID(toUtf8(env, id));
}

// Runs on the thread Java calls from, and nothing here moves the work to another, so the host has
// to call on the thread that runs the scenes.
JNIEXPORT void JNICALL Java_com_tavorin_brivolibrary_util_MyCallbacks_callbackShowHomeScreen(JNIEnv*, jclass) {
    AppCallbacks::callback_showHomeScreen();
}

// Order and types must match the Java declaration: the exported name carries no parameter types,
// so a mismatch goes unnoticed by compiler and linker.
JNIEXPORT void JNICALL Java_com_tavorin_brivolibrary_util_MyCallbacks_callbackGetUser(JNIEnv* env, jclass, jint credits,
                                                                                      jstring uid, jstring name,
                                                                                      jint score, jstring fbUid) {
    Callbacks::callback_getUser(credits, toUtf8(env, uid), toUtf8(env, name), score, toUtf8(env, fbUid));
}

JNIEXPORT void JNICALL Java_com_tavorin_brivolibrary_util_MyCallbacks_callbackGetLevelsInfo(JNIEnv* env, jclass,
                                                                                            jstring levels) {
    // The text is only converted here; Callbacks parses it, and only if someone has asked for
    // levels.
    Callbacks::callback_getLevelsInfo(toUtf8(env, levels));
}

JNIEXPORT void JNICALL Java_com_tavorin_brivolibrary_util_MyCallbacks_callbackPlayLevelAudio(JNIEnv*, jclass) {
    Callbacks::callback_playLevelAudio();
}

JNIEXPORT void JNICALL Java_com_tavorin_brivolibrary_util_MyCallbacks_callbackGetAllProducts(JNIEnv* env, jclass,
                                                                                             jint index, jstring text,
                                                                                             jstring price) {
    Callbacks::callback_getAllProducts(index, toUtf8(env, text), toUtf8(env, price));
}

JNIEXPORT void JNICALL Java_com_tavorin_brivolibrary_util_MyCallbacks_callbackHasRewardedVideo(JNIEnv*, jclass) {
    Callbacks::callback_hasRewardedVideo();
}

// Goes to AppCallbacks because completion credits the progress store; a skipped video changes no
// progress and goes straight to Callbacks.
JNIEXPORT void JNICALL Java_com_tavorin_brivolibrary_util_MyCallbacks_callbackRewardedVideoCompleted(JNIEnv*, jclass) {
    AppCallbacks::callback_rewardedVideoCompleted();
}

JNIEXPORT void JNICALL Java_com_tavorin_brivolibrary_util_MyCallbacks_callbackRewardedVideoSkipped(JNIEnv*, jclass) {
    Callbacks::callback_rewardedVideoSkipped();
}

}  // extern "C"
