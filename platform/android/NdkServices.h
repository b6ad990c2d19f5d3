#pragma once

#include <jni.h>

#include <memory>

#include "engine/base/Log.h"

namespace engine {
class AssetSource;
}

namespace android {

// What only the NDK's own libraries provide (libandroid's asset manager, liblog), behind two calls, so everything
// else of the phone side also builds and runs on a desktop JVM, where these do nothing.

// The application package's assets through the AAssetManager of a Java AssetManager; null for a null one, and
// on a desktop JVM.
std::shared_ptr<const engine::AssetSource> packageAssets(JNIEnv* env, jobject assetManager);
// Where the engine's log lines go on the phone: the system log (logcat, tag "brivo"); empty on a desktop JVM,
// which keeps stderr.
engine::LogSink systemLog();

}  // namespace android
