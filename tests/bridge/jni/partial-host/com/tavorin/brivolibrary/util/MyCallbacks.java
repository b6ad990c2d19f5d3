package com.tavorin.brivolibrary.util;

import java.util.ArrayList;
import java.util.List;

/** A host that only knows getUser, and that with another signature for showBanner: the rest must be dropped. */
public final class MyCallbacks {
    private static final List<String> calls = new ArrayList<>();

    private MyCallbacks() {}

    /** Forgets the calls so far, as the full test host does. */
    public static void reset() {
        calls.clear();
    }

    public static void getUser() {
        calls.add("getUser()");
    }

    public static void showBanner(String phoneUnitId) {
        calls.add("showBanner(" + phoneUnitId + ")");
    }

    public static String[] takeCalls() {
        String[] taken = calls.toArray(new String[0]);
        calls.clear();
        return taken;
    }
}
