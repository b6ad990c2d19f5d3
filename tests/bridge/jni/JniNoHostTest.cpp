// The bridge in a JVM without the host class: every request is dropped without trace.
#include <gtest/gtest.h>

#include "TestJavaVm.h"
#include "bridge/Callbacks.h"

extern "C" JNIEXPORT jint JNICALL JNI_OnLoad(JavaVM* vm, void* reserved);

TEST(JniBridgeWithoutFullHost, RequestsWithoutAHostClassAreDroppedSilently) {
    JNIEnv* env = TestJavaVm::start(BRIVO_HOST_CLASSES);
    ASSERT_NE(env, nullptr);
    JNI_OnLoad(TestJavaVm::vm(), nullptr);

    Callbacks::getUser([](Callbacks::User) {});
    Callbacks::changeBgColor1({1, 2, 3});

    EXPECT_EQ(TestJavaVm::takeException(env), "");
    EXPECT_EQ(TestJavaVm::messages(), "");
}
