#pragma once

#include <string>

#include "engine/events/EventCustom.h"

namespace engine {

class AssetsManager;

// What an asset manager reports, delivered on the main thread to the listeners bound to it.
class EventAssetsManager : public EventCustom {
public:
    enum class EventCode {
        ERROR_NO_LOCAL_MANIFEST,
        ERROR_DOWNLOAD_MANIFEST,
        ERROR_PARSE_MANIFEST,
        NEW_VERSION_FOUND,
        ALREADY_UP_TO_DATE,
        UPDATE_PROGRESSION,
        ASSET_UPDATED,
        ERROR_UPDATING,
        UPDATE_FINISHED,
        UPDATE_FAILED,
        ERROR_DECOMPRESS,
    };

    EventAssetsManager(const std::string& eventName, AssetsManager* manager, EventCode code, std::string assetId,
                       float percent, float percentByFile, std::string message)
        : EventCustom(eventName),
          _manager(manager),
          _code(code),
          _assetId(std::move(assetId)),
          _percent(percent),
          _percentByFile(percentByFile),
          _message(std::move(message)) {}

    // Not retained; alive for the whole dispatch.
    AssetsManager* getAssetsManager() const { return _manager; }
    EventCode getEventCode() const { return _code; }
    // The asset concerned, one of the manager's marker ids for its version and manifest files, or "".
    const std::string& getAssetId() const { return _assetId; }
    // Of all bytes this update downloads, 0 to 100.
    float getPercent() const { return _percent; }
    // Of the bytes of the asset concerned, 0 to 100.
    float getPercentByFile() const { return _percentByFile; }
    // Why something failed; "" otherwise.
    const std::string& getMessage() const { return _message; }

private:
    AssetsManager* _manager;
    EventCode _code;
    std::string _assetId;
    float _percent;
    float _percentByFile;
    std::string _message;
};

}  // namespace engine
