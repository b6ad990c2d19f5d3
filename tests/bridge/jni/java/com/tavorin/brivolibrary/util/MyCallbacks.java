package com.tavorin.brivolibrary.util;

import java.util.ArrayList;
import java.util.List;

/**
 * Test host with the name the game library looks for: records every call it receives and answers through the
 * native methods when the test delivers the queued replies.
 */
public final class MyCallbacks {
    static {
        System.loadLibrary("brivo_jni");
    }

    private static final List<String> calls = new ArrayList<>();
    private static final List<Runnable> queuedReplies = new ArrayList<>();
    private static final List<Runnable> productReplies = new ArrayList<>();
    private static Runnable userReply;
    private static Runnable levelsReply;
    private static boolean videoReady;
    private static boolean videoWatchedToEnd;
    private static boolean audioEnds;
    private static String failingMethod = "";

    private MyCallbacks() {}

    /** Forgets every call, answer and failure so far: a case of the same JVM meets the host as the first did. */
    public static void reset() {
        calls.clear();
        queuedReplies.clear();
        productReplies.clear();
        userReply = null;
        levelsReply = null;
        videoReady = false;
        videoWatchedToEnd = false;
        audioEnds = false;
        failingMethod = "";
    }

    // What the host answers.

    public static void answerUser(int credits, String uid, String name, int score, String fbUid) {
        userReply = () -> callbackGetUser(credits, uid, name, score, fbUid);
    }

    public static void answerLevels(String levels) {
        levelsReply = () -> callbackGetLevelsInfo(levels);
    }

    public static void offerProduct(int index, String text, String price) {
        productReplies.add(() -> callbackGetAllProducts(index, text, price));
    }

    public static void offerVideo(boolean ready, boolean watchedToEnd) {
        videoReady = ready;
        videoWatchedToEnd = watchedToEnd;
    }

    public static void endAudioAfterPlaying() {
        audioEnds = true;
    }

    /** The named host method throws after recording its call. */
    public static void failIn(String method) {
        failingMethod = method;
    }

    /** Sends the replies queued so far, oldest first, as a real host does later on the rendering thread. */
    public static int deliverReplies() {
        List<Runnable> replies = new ArrayList<>(queuedReplies);
        queuedReplies.clear();
        for (Runnable reply : replies) {
            reply.run();
        }
        return replies.size();
    }

    /** The calls received since the last take, each as method(arguments). */
    public static String[] takeCalls() {
        String[] taken = calls.toArray(new String[0]);
        calls.clear();
        return taken;
    }

    // The host methods the library calls.

    public static void getUser() {
        record("getUser");
        queue(userReply);
    }

    public static void changeBgColor1(float red, float green, float blue) {
        record("changeBgColor1", red, green, blue);
    }

    public static void changeBgColor2(float red, float green, float blue) {
        record("changeBgColor2", red, green, blue);
    }

    public static void showBanner(String phoneUnitId, String tabletUnitId) {
        record("showBanner", phoneUnitId, tabletUnitId);
    }

    public static void hideBanner() {
        record("hideBanner");
    }

    public static void tryToShowInterstitial(String phoneUnitId, String tabletUnitId) {
        record("tryToShowInterstitial", phoneUnitId, tabletUnitId);
    }

    public static void getLevelsInfo(int count) {
        record("getLevelsInfo", count);
        queue(levelsReply);
    }

    public static void playLevelAudio(String pack, int questionNumber, boolean withImage) {
        record("playLevelAudio", pack, questionNumber, withImage);
        if (audioEnds) {
            queue(MyCallbacks::callbackPlayLevelAudio);
        }
    }

    public static void stopLevelAudio() {
        record("stopLevelAudio");
    }

    public static void getAllProducts() {
        record("getAllProducts");
        queuedReplies.addAll(productReplies);
    }

    public static void buyProduct(int productIndex) {
        record("buyProduct", productIndex);
    }

    public static void checkForRewardedVideo() {
        record("checkForRewardedVideo");
        if (videoReady) {
            queue(MyCallbacks::callbackHasRewardedVideo);
        }
    }

    public static void playRewardedVideo() {
        record("playRewardedVideo");
        queue(videoWatchedToEnd ? MyCallbacks::callbackRewardedVideoCompleted
                                : MyCallbacks::callbackRewardedVideoSkipped);
    }

    public static void scheduleNotificationCredits(double value) {
        record("scheduleNotificationCredits", value);
    }

    // The native methods the library provides.

    public static native void callbackSetDeviceID(String id);

    public static native void callbackShowHomeScreen();

    public static native void callbackGetUser(int credits, String uid, String name, int score, String fbUid);

    public static native void callbackGetLevelsInfo(String levels);

    public static native void callbackPlayLevelAudio();

    public static native void callbackGetAllProducts(int index, String text, String price);

    public static native void callbackHasRewardedVideo();

    public static native void callbackRewardedVideoCompleted();

    public static native void callbackRewardedVideoSkipped();

    private static void queue(Runnable reply) {
        if (reply != null) {
            queuedReplies.add(reply);
        }
    }

    private static void record(String method, Object... arguments) {
        StringBuilder call = new StringBuilder(method).append('(');
        for (int i = 0; i < arguments.length; i++) {
            if (i > 0) call.append(',');
            call.append(describe(arguments[i]));
        }
        calls.add(call.append(')').toString());
        if (method.equals(failingMethod)) {
            throw new IllegalStateException("host failure in " + method);
        }
    }

    // Floats by their bits, so the test compares exact values; texts by their UTF-16 units, so nothing is
    // converted on the way back.
    private static String describe(Object argument) {
        if (argument instanceof Float) {
            return "f:" + Integer.toHexString(Float.floatToRawIntBits((Float) argument));
        }
        if (argument instanceof String) {
            StringBuilder text = new StringBuilder("\"");
            for (char unit : ((String) argument).toCharArray()) {
                if (unit >= 0x20 && unit < 0x7f && unit != '\\' && unit != '"') {
                    text.append(unit);
                } else {
                    text.append(String.format("\\u%04x", (int) unit));
                }
            }
            return text.append('"').toString();
        }
        return String.valueOf(argument);
    }
}
