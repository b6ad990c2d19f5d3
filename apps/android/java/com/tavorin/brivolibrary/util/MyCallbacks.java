package com.tavorin.brivolibrary.util;

/**
 * The application's side of the bridge to the game library.
 *
 * <p>The library calls the static methods below; each one hands the request to the {@link Host} the application
 * installed. The host answers through the native methods, always on the thread that renders the game (for a
 * GLSurfaceView: post the call with queueEvent).
 */
public final class MyCallbacks {

    /** What the application does for the game. Every method is called on the rendering thread. */
    public interface Host {
        /** Answer with {@link #callbackGetUser}; zeros and empty texts when there is no earlier account. */
        void getUser();

        void changeBgColor1(float red, float green, float blue);

        void changeBgColor2(float red, float green, float blue);

        void showBanner(String phoneUnitId, String tabletUnitId);

        void hideBanner();

        void tryToShowInterstitial(String phoneUnitId, String tabletUnitId);

        /** Answer with {@link #callbackGetLevelsInfo}: "[" then each level's answered count followed by "," then "]". */
        void getLevelsInfo(int count);

        /** Call {@link #callbackPlayLevelAudio} when playback ends. */
        void playLevelAudio(String pack, int questionNumber, boolean withImage);

        void stopLevelAudio();

        /** Call {@link #callbackGetAllProducts} once per product on sale. */
        void getAllProducts();

        void buyProduct(int productIndex);

        /** Call {@link #callbackHasRewardedVideo} when a video is ready; nothing otherwise. */
        void checkForRewardedVideo();

        /** Call exactly one of {@link #callbackRewardedVideoCompleted} or {@link #callbackRewardedVideoSkipped}. */
        void playRewardedVideo();

        void scheduleNotificationCredits(double value);
    }

    private static volatile Host host;

    private MyCallbacks() {}

    /** Installs the application's host; requests made before it is set are dropped. */
    public static void setHost(Host newHost) {
        host = newHost;
    }

    public static void getUser() {
        Host current = host;
        if (current != null) current.getUser();
    }

    public static void changeBgColor1(float red, float green, float blue) {
        Host current = host;
        if (current != null) current.changeBgColor1(red, green, blue);
    }

    public static void changeBgColor2(float red, float green, float blue) {
        Host current = host;
        if (current != null) current.changeBgColor2(red, green, blue);
    }

    public static void showBanner(String phoneUnitId, String tabletUnitId) {
        Host current = host;
        if (current != null) current.showBanner(phoneUnitId, tabletUnitId);
    }

    public static void hideBanner() {
        Host current = host;
        if (current != null) current.hideBanner();
    }

    public static void tryToShowInterstitial(String phoneUnitId, String tabletUnitId) {
        Host current = host;
        if (current != null) current.tryToShowInterstitial(phoneUnitId, tabletUnitId);
    }

    public static void getLevelsInfo(int count) {
        Host current = host;
        if (current != null) current.getLevelsInfo(count);
    }

    public static void playLevelAudio(String pack, int questionNumber, boolean withImage) {
        Host current = host;
        if (current != null) current.playLevelAudio(pack, questionNumber, withImage);
    }

    public static void stopLevelAudio() {
        Host current = host;
        if (current != null) current.stopLevelAudio();
    }

    public static void getAllProducts() {
        Host current = host;
        if (current != null) current.getAllProducts();
    }

    public static void buyProduct(int productIndex) {
        Host current = host;
        if (current != null) current.buyProduct(productIndex);
    }

    public static void checkForRewardedVideo() {
        Host current = host;
        if (current != null) current.checkForRewardedVideo();
    }

    public static void playRewardedVideo() {
        Host current = host;
        if (current != null) current.playRewardedVideo();
    }

    public static void scheduleNotificationCredits(double value) {
        Host current = host;
        if (current != null) current.scheduleNotificationCredits(value);
    }

    /** Sends this device's identifier to the game. */
    public static native void callbackSetDeviceID(String id);

    /** Brings the game back to its home screen. */
    public static native void callbackShowHomeScreen();

    public static native void callbackGetUser(int credits, String uid, String name, int score, String fbUid);

    public static native void callbackGetLevelsInfo(String levels);

    public static native void callbackPlayLevelAudio();

    public static native void callbackGetAllProducts(int index, String text, String price);

    public static native void callbackHasRewardedVideo();

    /** The reward is credited by the game; do not add credits here as well. */
    public static native void callbackRewardedVideoCompleted();

    public static native void callbackRewardedVideoSkipped();
}
