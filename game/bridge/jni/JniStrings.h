#pragma once

#include <jni.h>

#include <string>

// Strings across JNI: our UTF-8 on this side, Java strings on the other, whatever either side holds.

// A new local Java string with the text; invalid UTF-8 arrives as U+FFFD. nullptr (with the JVM's
// OutOfMemoryError pending) only when the JVM cannot allocate it.
jstring newJavaString(JNIEnv* env, const std::string& utf8);

// The text of a Java string as UTF-8, characters beyond U+FFFF included; "" for a null reference.
std::string toUtf8(JNIEnv* env, jstring text);
