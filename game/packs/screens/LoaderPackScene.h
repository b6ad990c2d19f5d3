#pragma once

#include <string>

#include "engine/nodes/Scene.h"
#include "kit/NodeExt.h"
#include "ui/ResourceList.h"

namespace engine {
class Label;
class MenuItem;
}  // namespace engine

// The screen between choosing a pack and its levels: brings the current pack up to date through the resource
// manager while showing the progress, loads the pack's sheets behind the bar and opens the levels. When the pack
// can be neither updated nor opened from the device, it shows the connection message and a way back home.
// The back key and the back button leave at any time, cancelling the update.
// One instance lasts for the process; each visit starts with `init` and ends when the scene leaves the screen:
// nothing of a visit (its actions, listeners, update or button) outlives it.
class LoaderPackScene : public engine::Scene, public kit::NodeExt {
public:
    static constexpr float WAIT_BEFORE_CHECK = 1.1f;
    static constexpr float WAIT_BEFORE_LOADING = 0.5f;
    static constexpr float WAIT_BEFORE_NEXT_SCENE = 1.0f;
    // How long an update may send nothing (no download progress) before it is given up as failed. A pack with a
    // version on the device opens after 4 s of silence, in the check (version file and manifest) or in a
    // download that stopped; a first install waits 30 s for its check before it says that it cannot connect.
    static constexpr float SILENCE_INSTALLED = 4.0f;
    static constexpr float CHECK_DEADLINE_FIRST_INSTALL = 30.0f;
    static constexpr const char* BUTTON_FILE = "my assets/common/btnSquareIconHighlited.xml";
    // Children hidden while the connection message is up: an empty bar and a cheerful picture would read as
    // a download about to start.
    static constexpr const char* BAR_NAME = "progressBarBg";
    // A child of the bar, uncovered from the left as the download goes.
    static constexpr const char* BAR_FILL_NAME = "barFill";

    static LoaderPackScene* getInstance();

    // Starts a visit: "#verifying#", and the sheets of the pack shown before are dropped.
    bool init() override;
    void onEnter() override;
    // The visit ends as soon as the scene starts to leave the screen (also at the start of a fade).
    void onExitTransitionDidStart() override;
    void update(float dt) override;
    void checkPackUpdate();
    void onPackUpdateFinished();
    bool loadXmlEntity(const std::string& name, const pugi::xml_node& element) override;
    void createLoading();
    void onLoadingFinished();
    void callNextScene();
    void onError();
    void removeAllListeners();

    engine::Label* getStatusLabel() const { return statusLabel; }
    const ResourceGroups& getResourceGroups() const { return resourceGroups; }
    bool isLoadingShown() const { return loadingShown; }
    // The backdrop drawn for the process: 1 blue, 2 yellow, 3 orange.
    int getIllustration() const { return illustration; }

private:
    template <class Screen>
    friend Screen* keptScreen(Screen*& instance);
    LoaderPackScene() = default;
    ~LoaderPackScene() override;
    bool construct();
    void addBackground();
    void addStatusLabel();
    void addBarFill();
    void addListeners();
    // Drops what a visit left: its delays, listeners, update, resource list, bar and button.
    void endVisit();
    void stopWatchingUpdate();
    void showPendingProgress();
    // Gives the update up, as failed, once it has been silent for longer than allowed.
    void watchForSilence(float dt);
    float allowedSilence() const;
    // The update failed: the pack opens from the device when it has a version there.
    void onUpdateFailed();
    void onProgress(float percent);
    void setStatus(const std::string& text);
    void setBarFill(float percent);
    void showBackButton();
    void placeBackButton(bool withMessage);
    void matchButtonToBackdrop(engine::MenuItem* back);
    void showProgressParts(bool shown);
    void goHome();

    bool loadingShown = false;
    // Set once the visit heads home: later presses do nothing.
    bool leaving = false;
    // The visit's listeners are registered: its update has not ended yet.
    bool watchingUpdate = false;
    // Read when the update starts.
    bool versionOnDevice = false;
    bool progressSeen = false;
    // Game time since the update started or last reported progress, and the longest wait between two reports.
    float silentFor = 0;
    float longestGap = 0;
    // Set by a finished update: the pack gets its progress entry once its configuration is read.
    bool progressEntryPending = false;
    ResourceGroups resourceGroups;
    // A child of the scene; not retained here.
    engine::Label* statusLabel = nullptr;
    // The latest download figure, shown by the next frame: however many arrive, the label changes once a frame.
    std::string pendingProgress;
    float pendingPercent = 0;
    int illustration = 1;

    static LoaderPackScene* instance;
};
