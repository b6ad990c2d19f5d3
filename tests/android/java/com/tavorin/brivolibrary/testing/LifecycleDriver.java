package com.tavorin.brivolibrary.testing;

import com.tavorin.brivolibrary.engine.EngineNatives;
import com.tavorin.brivolibrary.util.MyCallbacks;
import java.util.ArrayList;
import java.util.List;
import java.util.concurrent.ExecutionException;
import java.util.concurrent.ExecutorService;
import java.util.concurrent.Executors;
import java.util.concurrent.Future;

/**
 * The application around the engine on a plain JVM, calling EngineNatives as EngineView and its activity do. The
 * thread that starts it is the GL thread (its EGL context is current there); touches and the back key come from a
 * UI thread of its own, as Android delivers them; and the host answers the game's requests on the GL thread before
 * the next frame, as an application posting its replies with queueEvent does. It answers as a new player's phone:
 * no earlier account, no level progress, no products, no videos; its first background colour is the frame's.
 */
public final class LifecycleDriver implements MyCallbacks.Host {
    private final ExecutorService uiThread = Executors.newSingleThreadExecutor();
    // Only the GL thread adds and runs replies.
    private final List<Runnable> replies = new ArrayList<>();

    private LifecycleDriver() {}

    /** Loads the library, hands it the writable folder and the locale, and shows the surface: the game starts. */
    public static LifecycleDriver start(String writablePath, int width, int height) {
        System.loadLibrary("brivo_jni");
        LifecycleDriver driver = new LifecycleDriver();
        MyCallbacks.setHost(driver);
        EngineNatives.init(null, writablePath, "en", "US");
        driver.showSurface(width, height);
        return driver;
    }

    /** What GLSurfaceView calls when its surface is made, the first time and after the context was lost. */
    public void showSurface(int width, int height) {
        EngineNatives.nativeSurfaceCreated(width, height);
        EngineNatives.nativeSurfaceChanged(width, height);
    }

    /** Draws frames as GLSurfaceView's renderer does; false as soon as one reports the game ended. */
    public boolean drawFrames(int count) {
        for (int i = 0; i < count; ++i) {
            List<Runnable> due = new ArrayList<>(replies);
            replies.clear();
            for (Runnable reply : due) reply.run();
            if (!EngineNatives.nativeDrawFrame()) return false;
        }
        return true;
    }

    /** A finger down in one frame and up in the next, at a surface pixel from the top-left corner. */
    public boolean tap(float x, float y) throws InterruptedException, ExecutionException {
        onUiThread(() -> EngineNatives.nativeTouchBegan(0, x, y));
        if (!drawFrames(1)) return false;
        onUiThread(() -> EngineNatives.nativeTouchEnded(0, x, y));
        return drawFrames(1);
    }

    public boolean back() throws InterruptedException, ExecutionException {
        onUiThread(EngineNatives::nativeBackKey);
        return drawFrames(1);
    }

    /** The activity goes to the background and comes back; EngineView queues both onto the GL thread. */
    public boolean pauseAndResume() {
        EngineNatives.nativePause();
        EngineNatives.nativeResume();
        return drawFrames(1);
    }

    public void stop() {
        MyCallbacks.setHost(null);
        uiThread.shutdownNow();
    }

    private void onUiThread(Runnable call) throws InterruptedException, ExecutionException {
        Future<?> done = uiThread.submit(call);
        done.get();
    }

    @Override
    public void getUser() {
        replies.add(() -> MyCallbacks.callbackGetUser(0, "", "", 0, ""));
    }

    @Override
    public void changeBgColor1(float red, float green, float blue) {
        EngineNatives.nativeSetBackgroundColor(red, green, blue);
    }

    // The second colour, advertising, purchases and notifications have nothing to show on a plain JVM.
    @Override
    public void changeBgColor2(float red, float green, float blue) {}

    @Override
    public void showBanner(String phoneUnitId, String tabletUnitId) {}

    @Override
    public void hideBanner() {}

    @Override
    public void tryToShowInterstitial(String phoneUnitId, String tabletUnitId) {}

    @Override
    public void getLevelsInfo(int count) {
        replies.add(() -> MyCallbacks.callbackGetLevelsInfo("[]"));
    }

    @Override
    public void playLevelAudio(String pack, int questionNumber, boolean withImage) {
        replies.add(MyCallbacks::callbackPlayLevelAudio);
    }

    @Override
    public void stopLevelAudio() {}

    @Override
    public void getAllProducts() {}

    @Override
    public void buyProduct(int productIndex) {}

    @Override
    public void checkForRewardedVideo() {}

    @Override
    public void playRewardedVideo() {
        replies.add(MyCallbacks::callbackRewardedVideoSkipped);
    }

    @Override
    public void scheduleNotificationCredits(double value) {}
}
