package com.tavorin.brivolibrary.engine;

import java.nio.charset.StandardCharsets;

/**
 * The engine's native entry points. {@link EngineView} calls them; they use no Android class, so a plain JVM can
 * drive the engine the same way. The engine is touched only on the GL thread, the one that calls
 * {@link #nativeSurfaceCreated}: a call from another thread (the UI thread's touches and keys) is queued and runs
 * on the GL thread at its next call. Texts cross as UTF-8 bytes.
 */
public final class EngineNatives {
    /** What the engine asks of the application. */
    public interface Host {
        /** Opens a web link (http or https only reach here); false when it could not. */
        boolean openUrl(String url);
    }

    private static volatile Host host;

    private EngineNatives() {}

    /** The application's services; until one is set, links are not opened. */
    public static void setHost(Host newHost) {
        host = newHost;
    }

    /** Called by the library on the GL thread. */
    static boolean openURL(byte[] url) {
        Host current = host;
        return current != null && current.openUrl(new String(url, StandardCharsets.UTF_8));
    }

    /** Before the view starts: the package's android.content.res.AssetManager (null: none), the writable folder,
     * and the device's language and country ("pt", "BR"). */
    public static void init(Object assetManager, String writablePath, String languageCode, String countryCode) {
        nativeInit(assetManager, utf8(writablePath), utf8(languageCode), utf8(countryCode));
    }

    private static byte[] utf8(String text) {
        return text.getBytes(StandardCharsets.UTF_8);
    }

    private static native void nativeInit(Object assetManager, byte[] writablePath, byte[] languageCode,
                                          byte[] countryCode);

    /** GL thread: the first surface starts the game; a later one is a recreated context. Size in pixels. */
    public static native void nativeSurfaceCreated(int width, int height);

    /** GL thread: the surface has a new size in pixels. */
    public static native void nativeSurfaceChanged(int width, int height);

    /** GL thread: draws one frame; false once the game has ended and the activity should finish. */
    public static native boolean nativeDrawFrame();

    /** A finger at a surface pixel from the top-left corner; any thread. */
    public static native void nativeTouchBegan(int id, float x, float y);

    public static native void nativeTouchMoved(int id, float x, float y);

    public static native void nativeTouchEnded(int id, float x, float y);

    public static native void nativeTouchCancelled(int id, float x, float y);

    /** The device back key was pressed and released; any thread. */
    public static native void nativeBackKey();

    /** Any thread: the colour (0 to 1 a channel) the game's frames are cleared with where it draws nothing. The
     * surface hides the application's window, so a host shows its first background colour
     * (MyCallbacks.Host.changeBgColor1) through this. */
    public static native void nativeSetBackgroundColor(float red, float green, float blue);

    /** The activity goes to the background; call it on the GL thread before the GL thread pauses. */
    public static native void nativePause();

    /** The activity is back in the foreground; GL thread. */
    public static native void nativeResume();
}
