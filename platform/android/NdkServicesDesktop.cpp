// NdkServices.h for a desktop JVM: no package (the shipped assets are a folder) and the log stays on stderr.
#include "android/NdkServices.h"
#include "engine/files/AssetSource.h"

namespace android {

std::shared_ptr<const engine::AssetSource> packageAssets(JNIEnv*, jobject) {
    return nullptr;
}

engine::LogSink systemLog() {
    return {};
}

}  // namespace android
