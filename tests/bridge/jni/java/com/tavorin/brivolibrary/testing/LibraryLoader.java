package com.tavorin.brivolibrary.testing;

import java.io.File;
import java.net.URL;
import java.net.URLClassLoader;

/** Loads a native library for the classes of the application class path, as an Android app's code would. */
public final class LibraryLoader {
    private LibraryLoader() {}

    public static void load(String path) {
        System.load(path);
    }

    /** The class from the folder through a class loader of its own, which has loaded no native library yet. */
    public static Class<?> loadClassApart(String folder, String name) throws Exception {
        URLClassLoader loader = new URLClassLoader(new URL[] {new File(folder).toURI().toURL()}, null);
        return loader.loadClass(name);
    }
}
