# The JDK for the JNI code and its tests: JAVA_HOME when set, otherwise the JDK of the javac on the PATH.
# Included by every folder that builds against it; the finds are cached, so repeating them is cheap.
if(NOT DEFINED ENV{JAVA_HOME})
    find_program(BRIVO_JAVAC javac REQUIRED)
    file(REAL_PATH ${BRIVO_JAVAC} javac_path)
    cmake_path(GET javac_path PARENT_PATH java_bin)
    cmake_path(GET java_bin PARENT_PATH java_home)
    set(ENV{JAVA_HOME} ${java_home})
endif()
find_package(Java 17 REQUIRED COMPONENTS Development)
if(ANDROID)
    # The NDK's sysroot has jni.h on the default include path, and a phone has no JVM library to link.
    set(JNI_INCLUDE_DIRS "")
else()
    find_package(JNI REQUIRED COMPONENTS JVM)
endif()

if(NOT COMMAND brivo_add_java_classes)
    # brivo_add_java_classes(target OUTPUT_DIR dir SOURCES...): compiles the Java sources with javac into dir.
    function(brivo_add_java_classes target)
        cmake_parse_arguments(ARG "" "OUTPUT_DIR" "SOURCES" ${ARGN})
        set(stamp ${CMAKE_CURRENT_BINARY_DIR}/${target}.stamp)
        set(sources)
        foreach(source IN LISTS ARG_SOURCES)
            list(APPEND sources ${CMAKE_CURRENT_SOURCE_DIR}/${source})
        endforeach()
        add_custom_command(
            OUTPUT ${stamp}
            COMMAND ${CMAKE_COMMAND} -E rm -rf ${ARG_OUTPUT_DIR}
            COMMAND ${Java_JAVAC_EXECUTABLE} -Xlint:all -Werror -encoding UTF-8 -d ${ARG_OUTPUT_DIR} ${sources}
            COMMAND ${CMAKE_COMMAND} -E touch ${stamp}
            DEPENDS ${sources}
            COMMENT "Compiling Java classes of ${target}"
            VERBATIM)
        add_custom_target(${target} ALL DEPENDS ${stamp})
    endfunction()
endif()

if(NOT COMMAND brivo_add_jni_objects)
    # brivo_add_jni_objects(target SOURCES... LIBS...): JNI code as an object library, its symbols hidden unless
    # marked JNIEXPORT, as the natives and JNI_OnLoad are. The same sources are also compiled against Android's own
    # jni.h (Debian's android-libnativehelper-dev), which types some calls differently from the JDK's, so code that
    # builds with only one of the two fails here; that copy is never linked.
    function(brivo_add_jni_objects target)
        cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
        add_library(${target} OBJECT ${ARG_SOURCES})
        target_include_directories(${target} SYSTEM PUBLIC ${JNI_INCLUDE_DIRS})
        target_link_libraries(${target} PUBLIC ${ARG_LIBS} PRIVATE brivo_warnings)
        set_target_properties(${target} PROPERTIES CXX_VISIBILITY_PRESET hidden VISIBILITY_INLINES_HIDDEN ON)
        if(NOT ANDROID)
            find_path(ANDROID_JNI_INCLUDE_DIR jni.h PATHS /usr/include/android/nativehelper NO_DEFAULT_PATH REQUIRED)
            add_library(${target}_android_check OBJECT ${ARG_SOURCES})
            target_include_directories(${target}_android_check SYSTEM BEFORE PRIVATE ${ANDROID_JNI_INCLUDE_DIR})
            target_link_libraries(${target}_android_check PRIVATE ${ARG_LIBS} brivo_warnings)
        endif()
    endfunction()
endif()
