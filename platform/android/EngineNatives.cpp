// The native methods of com.tavorin.brivolibrary.engine.EngineNatives, which the engine's Java view calls. Texts
// cross as UTF-8 byte arrays, which both sides read and write exactly, whatever characters they hold.
#include <jni.h>

#include <string>

#include "android/EngineSurface.h"
#include "android/NdkServices.h"
#include "engine/base/Log.h"

namespace {

// Set by nativeInit and null before it, so openUrlThroughHost tests it first. The VM pointer is
// what may be kept between calls: it serves any thread, while a JNIEnv belongs to the one thread
// it was given to.
JavaVM* javaVm = nullptr;

// Copies the array by its length, so a zero byte inside the text does not cut it short, and holds
// nothing of the Java array afterwards. A null array gives an empty text, for which init leaves
// out the writable path or the country part.
std::string utf8From(JNIEnv* env, jbyteArray bytes) {
    if (bytes == nullptr) return "";
    std::string text(static_cast<size_t>(env->GetArrayLength(bytes)), '\0');
    env->GetByteArrayRegion(bytes, 0, static_cast<jsize>(text.size()), reinterpret_cast<jbyte*>(&text[0]));
    return text;
}

// Hands a link to EngineNatives.openURL on the calling thread, which is the GL thread, so it is attached.
bool openUrlThroughHost(const std::string& url) {
    JNIEnv* env = nullptr;
    // GetEnv hands out this thread's own JNIEnv and fails on a thread the VM does not know; the
    // link then counts as not opened, since nothing here attaches the thread.
    if (javaVm == nullptr || javaVm->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_6) != JNI_OK) return false;
    // In native code that Java entered, FindClass searches with the class loader of that Java
    // caller, which is how a class of the app is found.
    jclass natives = env->FindClass("com/tavorin/brivolibrary/engine/EngineNatives");
    // The signature means one byte[] in and a boolean out. Each step runs only if the one before
    // it gave a result, because a failed lookup leaves a Java exception pending and further
    // lookups must not be made on top of it.
    jmethodID openUrl = natives ? env->GetStaticMethodID(natives, "openURL", "([B)Z") : nullptr;
    jbyteArray bytes = openUrl ? env->NewByteArray(static_cast<jsize>(url.size())) : nullptr;
    bool opened = false;
    if (bytes != nullptr) {
        env->SetByteArrayRegion(bytes, 0, static_cast<jsize>(url.size()), reinterpret_cast<const jbyte*>(url.data()));
        opened = env->CallStaticBooleanMethod(natives, openUrl, bytes) == JNI_TRUE;
    }
    // One check serves a missing class or method, a failed allocation and an exception thrown by
    // openURL itself, as each leaves an exception pending.
    if (env->ExceptionCheck()) {
        // Nothing may stay pending into the engine's next JNI call.
        env->ExceptionClear();
        engine::log("EngineNatives.openURL failed for [%s]", url.c_str());
        opened = false;
    }
    // Local references otherwise last until the native method returns to Java, so several links
    // opened within one call would pile them up.
    if (bytes != nullptr) env->DeleteLocalRef(bytes);
    if (natives != nullptr) env->DeleteLocalRef(natives);
    return opened;
}

android::EngineSurface& surface() {
    return android::EngineSurface::getInstance();
}

}  // namespace

extern "C" {

// The VM is stored before the settings are handed on, as openUrlThroughHost depends on it. The
// braces fill Settings by position, so their order must match the struct's fields: assets,
// writable path, language, country, link opener, log sink.
JNIEXPORT void JNICALL Java_com_tavorin_brivolibrary_engine_EngineNatives_nativeInit(JNIEnv* env, jclass,
                                                                                     jobject assetManager,
                                                                                     jbyteArray writablePath,
                                                                                     jbyteArray languageCode,
                                                                                     jbyteArray countryCode) {
    env->GetJavaVM(&javaVm);
    surface().init({android::packageAssets(env, assetManager), utf8From(env, writablePath), utf8From(env, languageCode),
                    utf8From(env, countryCode), openUrlThroughHost, android::systemLog()});
}

// The calling thread becomes the engine's GL thread, so the host must call this from its renderer
// thread.
JNIEXPORT void JNICALL Java_com_tavorin_brivolibrary_engine_EngineNatives_nativeSurfaceCreated(JNIEnv*, jclass,
                                                                                               jint width,
                                                                                               jint height) {
    surface().surfaceCreated(width, height);
}

JNIEXPORT void JNICALL Java_com_tavorin_brivolibrary_engine_EngineNatives_nativeSurfaceChanged(JNIEnv*, jclass,
                                                                                               jint width,
                                                                                               jint height) {
    surface().surfaceChanged(width, height);
}

JNIEXPORT jboolean JNICALL Java_com_tavorin_brivolibrary_engine_EngineNatives_nativeDrawFrame(JNIEnv*, jclass) {
    return surface().drawFrame() ? JNI_TRUE : JNI_FALSE;
}

JNIEXPORT void JNICALL Java_com_tavorin_brivolibrary_engine_EngineNatives_nativeTouchBegan(JNIEnv*, jclass, jint id,
                                                                                           jfloat x, jfloat y) {
    surface().touchBegan(id, x, y);
}

JNIEXPORT void JNICALL Java_com_tavorin_brivolibrary_engine_EngineNatives_nativeTouchMoved(JNIEnv*, jclass, jint id,
                                                                                           jfloat x, jfloat y) {
    surface().touchMoved(id, x, y);
}

JNIEXPORT void JNICALL Java_com_tavorin_brivolibrary_engine_EngineNatives_nativeTouchEnded(JNIEnv*, jclass, jint id,
                                                                                           jfloat x, jfloat y) {
    surface().touchEnded(id, x, y);
}

JNIEXPORT void JNICALL Java_com_tavorin_brivolibrary_engine_EngineNatives_nativeTouchCancelled(JNIEnv*, jclass, jint id,
                                                                                               jfloat x, jfloat y) {
    surface().touchCancelled(id, x, y);
}

JNIEXPORT void JNICALL Java_com_tavorin_brivolibrary_engine_EngineNatives_nativeBackKey(JNIEnv*, jclass) {
    surface().backKey();
}

JNIEXPORT void JNICALL Java_com_tavorin_brivolibrary_engine_EngineNatives_nativeSetBackgroundColor(JNIEnv*, jclass,
                                                                                                   jfloat red,
                                                                                                   jfloat green,
                                                                                                   jfloat blue) {
    surface().setBackgroundColor(red, green, blue);
}

JNIEXPORT void JNICALL Java_com_tavorin_brivolibrary_engine_EngineNatives_nativePause(JNIEnv*, jclass) {
    surface().pause();
}

JNIEXPORT void JNICALL Java_com_tavorin_brivolibrary_engine_EngineNatives_nativeResume(JNIEnv*, jclass) {
    surface().resume();
}

}  // extern "C"
