// The bridge against a host class that lacks methods: requests it cannot take are dropped without trace.
#include <gtest/gtest.h>

#include "TestHost.h"
#include "TestJavaVm.h"
#include "bridge/Callbacks.h"

extern "C" JNIEXPORT jint JNICALL JNI_OnLoad(JavaVM* vm, void* reserved);

TEST(JniBridgeWithoutFullHost, RequestsToMissingHostMethodsAreDroppedSilently) {
    JNIEnv* env = TestJavaVm::start(BRIVO_HOST_CLASSES);
    ASSERT_NE(env, nullptr);
    JNI_OnLoad(TestJavaVm::vm(), nullptr);
    TestHost host(env);
    ASSERT_TRUE(host.isLoaded());

    Callbacks::hideBanner();
    Callbacks::showBanner("phone", "tablet");
    Callbacks::getUser([](Callbacks::User) {});

    EXPECT_EQ(TestJavaVm::takeException(env), "");
    EXPECT_EQ(host.takeCalls(), std::vector<std::string>{"getUser()"});
    EXPECT_EQ(TestJavaVm::messages(), "");
}
