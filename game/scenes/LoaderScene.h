#pragma once

#include <string>

#include "engine/nodes/Scene.h"
#include "kit/NodeExt.h"
#include "ui/ResourceList.h"

// The first loading screen: the first scene of the game and the way back home from deeper screens. It drops the
// previous screens' sheets, loads the shared ones behind the bar, imports an earlier installation's profile on a
// first start, then opens the home screen or the store. One instance lasts for the process.
class LoaderScene : public engine::Scene, public kit::NodeExt {
public:
    enum FORWARD {
        FORWARD_HOME = 0,
        FORWARD_STORE = 2,
    };

    static constexpr int LOADER_LAYER_TAG = 291;
    static constexpr const char* RESOURCES_FILE = "my assets/resources.xml";

    static LoaderScene* getInstance();
    // Starts a visit towards `forward` and replaces the running scene with it, through a fade when fade > 0;
    // nothing while a visit is on screen, fading in or out.
    static void show(int forward, float fade = 0);

    // Starts a visit: drops the reserved sheets and every texture, then reads the resource list.
    bool init(int forward);
    void onEnter() override;
    void createLoading();
    bool loadXmlEntity(const std::string& name, const pugi::xml_node& element) override;
    void onLoadingFinished();
    // Opens the next screen; only the first call of a visit does anything.
    void callNextScene();

    int getForward() const { return forward; }
    bool isFinished() const { return finished; }
    const ResourceGroups& getResourceGroups() const { return resourceGroups; }

private:
    template <class Screen>
    friend Screen* keptScreen(Screen*& instance);
    LoaderScene() = default;
    ~LoaderScene() override;
    bool construct();
    bool isOnScreen() const;
    void addBackground();
    void scheduleNextScene();

    bool finished = false;
    int forward = FORWARD_HOME;
    ResourceGroups resourceGroups;
    int illustration = 1;
    // Each visit has its own number, so a late answer of the host to an earlier visit opens nothing.
    int visit = 0;
    bool nextSceneStarted = false;

    static LoaderScene* instance;
};
