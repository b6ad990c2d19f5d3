package com.tavorin.brivolibrary.testing;

/** Loads a native library for the classes of the application class path, as an Android app's code would. */
public final class LibraryLoader {
    private LibraryLoader() {}

    public static void load(String path) {
        System.load(path);
    }
}
