// The NDK half of NdkServices.h, linked into the library only when built with the NDK.
#include "android/NdkServices.h"

#include <android/asset_manager.h>
#include <android/asset_manager_jni.h>
#include <android/log.h>

#include <string>

#include "engine/files/AssetSource.h"

namespace android {

namespace {

// Reads through the package's asset manager, which may be used from any thread.
class PackageAssetSource : public engine::AssetSource {
public:
    // Keeps the Java AssetManager alive, as its native side requires, for as long as the process runs.
    PackageAssetSource(JNIEnv* env, jobject assetManager)
        : _javaManager(env->NewGlobalRef(assetManager)), _manager(AAssetManager_fromJava(env, assetManager)) {}

    bool isFile(const std::string& name) const override {
        AAsset* asset = AAssetManager_open(_manager, name.c_str(), AASSET_MODE_UNKNOWN);
        if (asset == nullptr) return false;
        AAsset_close(asset);
        return true;
    }

    std::optional<std::string> read(const std::string& name) const override {
        AAsset* asset = AAssetManager_open(_manager, name.c_str(), AASSET_MODE_BUFFER);
        if (asset == nullptr) return std::nullopt;
        std::string bytes(static_cast<size_t>(AAsset_getLength64(asset)), '\0');
        size_t done = 0;
        while (done < bytes.size()) {
            int count = AAsset_read(asset, &bytes[done], bytes.size() - done);
            if (count <= 0) break;
            done += static_cast<size_t>(count);
        }
        AAsset_close(asset);
        if (done != bytes.size()) {
            engine::log("cannot read packaged asset [%s]: %zu of %zu bytes", name.c_str(), done, bytes.size());
            return std::nullopt;
        }
        return bytes;
    }

private:
    [[maybe_unused]] jobject _javaManager;
    AAssetManager* _manager;
};

}  // namespace

std::shared_ptr<const engine::AssetSource> packageAssets(JNIEnv* env, jobject assetManager) {
    if (assetManager == nullptr) return nullptr;
    return std::make_shared<PackageAssetSource>(env, assetManager);
}

engine::LogSink systemLog() {
    return [](const std::string& line) { __android_log_print(ANDROID_LOG_INFO, "brivo", "%s", line.c_str()); };
}

}  // namespace android
