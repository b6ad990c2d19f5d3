/*
 * Runs the store screen against a recording host: product reports are pushed in through Callbacks,
 * then labels, visibility and recorded host calls are read back. The product index decides the
 * slot, so reports are sent out of order, repeated and outside the three slots. The tests step the
 * headless director by hand before they look for a scene change.
 */
#include "GameScreens.h"
#include "engine/label/Label.h"
#include "engine/storage/UserDefault.h"
#include "progress/Session.h"
#include "scenes/HomeScene.h"
#include "scenes/StoreScene.h"

namespace {

class StoreSceneTest : public scenestest::GameScreens {
protected:
    // A missing node and a node of another type both give "(no label)", because dynamic_cast
    // yields null for either, so the test fails with a readable mismatch instead of a crash.
    static std::string price(StoreScene* store, int index, const char* state) {
        auto* label = dynamic_cast<engine::Label*>(
            store->getChildByPath("menuLoja/item" + std::to_string(index) + "/" + state + "/price"));
        return label ? label->getString() : "(no label)";
    }

    // Needs item0 to item2 to exist even while hidden; the position in the result is the product
    // index.
    static std::vector<bool> shownItems(StoreScene* store) {
        std::vector<bool> shown;
        for (int i = 0; i < 3; ++i)
            shown.push_back(store->getChildByPath("menuLoja/item" + std::to_string(i))->isVisible());
        return shown;
    }
};

}  // namespace

TEST_F(StoreSceneTest, ShowsTheCreditsAndAsksTheHostForItsProducts) {
    Session::getInstance()->setCredits(64);
    StoreScene* store = startScreen(&StoreScene::createScene);
    EXPECT_EQ(store->getName(), "StoreScene");
    auto* credits = dynamic_cast<engine::Label*>(store->getChildByPath("userCredits"));
    ASSERT_NE(credits, nullptr);
    EXPECT_EQ(credits->getString(), "64");
    EXPECT_EQ(hostCalls("getAllProducts()"), 1);
    EXPECT_EQ(shownItems(store), (std::vector<bool>{false, false, false}));
    // The file's "onEnter" event runs.
    headless.advance(0.3f);
    EXPECT_EQ(store->getChildByPath("banner")->getOpacity(), 255);
    // The streamed front() is evaluated only when the expectation fails, and then there is a line
    // to print.
    EXPECT_TRUE(log.lines.empty()) << log.lines.front();
}

TEST_F(StoreSceneTest, ProductsArriveInAnyOrderAndTwiceWithoutMixingUp) {
    StoreScene* store = startScreen(&StoreScene::createScene);
    Callbacks::callback_getAllProducts(1, "50 credits", "$1.99");
    EXPECT_EQ(shownItems(store), (std::vector<bool>{false, true, false}));
    EXPECT_EQ(price(store, 1, "normal"), "$1.99");
    EXPECT_EQ(price(store, 1, "selected"), "$1.99");

    Callbacks::callback_getAllProducts(2, "200 credits", "$5.99");
    Callbacks::callback_getAllProducts(0, "20 credits", "$0.99");
    // Index 1 comes a second time, so its price goes from $1.99 to $2.49 in the same slot.
    Callbacks::callback_getAllProducts(1, "50 credits", "$2.49");
    // 7 and -1 lie outside slots 0 to 2; they must neither change a slot nor log a line.
    Callbacks::callback_getAllProducts(7, "nothing", "$9.99");
    Callbacks::callback_getAllProducts(-1, "nothing", "$9.99");
    EXPECT_EQ(shownItems(store), (std::vector<bool>{true, true, true}));
    EXPECT_EQ(price(store, 0, "normal"), "$0.99");
    EXPECT_EQ(price(store, 1, "selected"), "$2.49");
    EXPECT_EQ(price(store, 2, "normal"), "$5.99");
    EXPECT_TRUE(log.lines.empty()) << log.lines.front();

    // Each button buys its own product, whatever the order of the reports.
    for (int index : {2, 0, 1}) press(store, "menuLoja/item" + std::to_string(index));
    std::vector<std::string> buys;
    for (const std::string& call : host.calls) {
        // rfind with position 0 is a starts-with test, which leaves out other host calls such as
        // getAllProducts().
        if (call.rfind("buyProduct", 0) == 0) buys.push_back(call);
    }
    EXPECT_EQ(buys, (std::vector<std::string>{"buyProduct(2)", "buyProduct(0)", "buyProduct(1)"}));
}

TEST_F(StoreSceneTest, BackTwiceStartsOneWayHomeAndTheListenerGoesWithTheScene) {
    StoreScene* store = startScreen(&StoreScene::createScene);
    // The id is taken while the scene lives, since the pointer must not be used once the scene is
    // gone.
    int id = store->getObjectId();
    EXPECT_TRUE(Callbacks::getInstance()->productsObserver.hasListener(id));
    press(store, "menuLoja/back");
    press(store, "menuLoja/back");
    headless.advance(1.2f);
    EXPECT_NE(running<HomeScene>(), nullptr);
    EXPECT_EQ(hostCalls("hideBanner()"), 1);
    headless.frames(2);

    EXPECT_FALSE(Callbacks::getInstance()->productsObserver.hasListener(id));
    // A report that arrives after the scene has gone must find no listener of it left to call.
    Callbacks::callback_getAllProducts(0, "20 credits", "$0.99");
}

TEST_F(StoreSceneTest, TheBackKeyLeadsHome) {
    startScreen(&StoreScene::createScene);
    sendKey(engine::EventKeyboard::KeyCode::KEY_BACK);
    sendKey(engine::EventKeyboard::KeyCode::KEY_BACK);
    headless.advance(1.2f);
    EXPECT_NE(running<HomeScene>(), nullptr);
    EXPECT_EQ(hostCalls("hideBanner()"), 1);
    // The key leads to another screen here and must not end the application.
    EXPECT_FALSE(engine::Director::getInstance()->isEnding());
}
