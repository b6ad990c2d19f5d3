#pragma once

#include <string>

#include "engine/nodes/Scene.h"
#include "kit/NodeExt.h"
#include "ui/KeptScreen.h"
#include "ui/ResourceList.h"

namespace lexiLink {

// The plain screen shown while the challenge's sheets load; it then opens the challenge's play scene.
// One instance serves every visit.
class LoaderDailyChallengeScene : public engine::Scene, public kit::NodeExt {
public:
    // The challenge's name over the bar, so the player knows what is loading.
    static constexpr const char* TITLE_NAME = "title";
    static constexpr const char* TITLE_TEXT = "LEXILINK";

    // Created on first use and kept for the process.
    static LoaderDailyChallengeScene* getInstance();

    // Readies a visit: the previous screens' sheets and textures go, the challenge's resource list is read.
    bool init() override;
    void onEnter() override;
    bool loadXmlEntity(const std::string& tag, const pugi::xml_node& element) override;

    const ResourceGroups& getResources() const { return _resources; }
    bool isFinished() const { return finished; }

private:
    template <class Screen>
    friend Screen* ::keptScreen(Screen*& instance);
    LoaderDailyChallengeScene() = default;
    ~LoaderDailyChallengeScene() override;
    bool construct();
    void addBackground();
    void createLoading();
    void onLoadingFinished();
    void callNextScene();

    ResourceGroups _resources;
    bool finished = false;

    static LoaderDailyChallengeScene* instance;
};

}  // namespace lexiLink
