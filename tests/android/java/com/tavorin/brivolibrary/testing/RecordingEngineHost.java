package com.tavorin.brivolibrary.testing;

import com.tavorin.brivolibrary.engine.EngineNatives;
import java.util.ArrayList;
import java.util.List;

/** The application's side of the engine for the JVM tests: writes down the links it is asked to open. */
public final class RecordingEngineHost implements EngineNatives.Host {
    private static final List<String> opened = new ArrayList<>();
    private static boolean accepting = true;

    private RecordingEngineHost() {}

    /** Loads the library as the application does before the view starts; the test program carries it. */
    public static void loadLibrary() {
        System.loadLibrary("brivo_jni");
    }

    /** Installs a fresh host that opens links when `accept` is true. */
    public static void install(boolean accept) {
        synchronized (opened) {
            opened.clear();
            accepting = accept;
        }
        EngineNatives.setHost(new RecordingEngineHost());
    }

    public static String[] opened() {
        synchronized (opened) {
            return opened.toArray(new String[0]);
        }
    }

    @Override
    public boolean openUrl(String url) {
        synchronized (opened) {
            opened.add(url);
            return accepting;
        }
    }
}
