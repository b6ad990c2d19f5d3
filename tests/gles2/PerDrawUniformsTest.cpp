/*
 * Runs PerDrawUniforms::carry on small GLSL sources and checks the object it returns: the list of
 * inputs, the floats per vertex and the two shader sources. A carried uniform has to change in
 * both shaders together, becoming a varying in the fragment shader and an attribute plus a varying
 * in the vertex shader. The tests cover that rewrite, the cases in which both sources must come
 * back untouched, and the limit on how many names are taken. Sources are compared as text, so
 * nothing here compiles a shader.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gles2/PerDrawUniforms.h"

using gles2::PerDrawUniforms;

namespace {

const char* const VERTEX = R"(attribute vec4 a_position;
void main() {
    gl_Position = a_position;
}
)";

}  // namespace

TEST(PerDrawUniforms, AFloatOrVectorUniformOfTheFragmentShaderBecomesAVaryingFedByAnAttribute) {
    // u_time is declared like the others but not asked for, so it shows that a uniform left out of
    // the list stays one. u_glow states its own precision, while u_place relies on the default.
    const std::string fragment =
        "precision mediump float;\nuniform vec2 u_place;\nuniform highp float u_glow;\n"
        "uniform float u_time;\nvoid main() { gl_FragColor = vec4(u_place, u_glow, u_time); }\n";
    PerDrawUniforms carried = PerDrawUniforms::carry(VERTEX, fragment, {"u_place", "u_glow"});

    ASSERT_EQ(carried.getInputs().size(), 2u);
    const PerDrawUniforms::Input& place = carried.getInputs()[0];
    const PerDrawUniforms::Input& glow = carried.getInputs()[1];
    EXPECT_EQ(place.name, "u_place");
    EXPECT_EQ(place.components, 2);
    EXPECT_EQ(place.slot, PerDrawUniforms::FIRST_SLOT);
    EXPECT_EQ(place.offset, 0u);
    EXPECT_EQ(glow.components, 1);
    EXPECT_EQ(glow.slot, PerDrawUniforms::FIRST_SLOT + 1);
    // Offsets count floats, not bytes: u_place fills 0 and 1, so u_glow starts at 2 and a vertex
    // takes 3 in total.
    EXPECT_EQ(glow.offset, 2u);
    EXPECT_EQ(carried.getFloatsPerVertex(), 3u);

    const std::string& newFragment = carried.getFragmentSource();
    EXPECT_NE(newFragment.find("varying vec2 u_place;"), std::string::npos);
    EXPECT_NE(newFragment.find("varying highp float u_glow;"), std::string::npos);
    EXPECT_NE(newFragment.find("uniform float u_time;"), std::string::npos);
    EXPECT_EQ(newFragment.find("uniform vec2 u_place"), std::string::npos);

    // Declared before main, handed on first thing inside it, with the fragment shader's precision.
    const std::string& newVertex = carried.getVertexSource();
    const std::size_t main = newVertex.find("void main()");
    ASSERT_NE(main, std::string::npos);
    // The attribute's name is read from the input, which leaves carry free to choose it.
    const std::size_t attribute = newVertex.find("attribute vec2 " + place.attribute + ";");
    const std::size_t varying = newVertex.find("varying highp float u_glow;");
    const std::size_t handOn = newVertex.find("u_place = " + place.attribute + ";");
    const std::size_t ownLine = newVertex.find("gl_Position = a_position;");
    // A text that is not found gives npos, the largest size_t, so a missing declaration or
    // assignment fails one of the less-than checks.
    EXPECT_LT(attribute, main);
    EXPECT_LT(varying, main);
    EXPECT_GT(handOn, main);
    EXPECT_LT(handOn, ownLine);
    EXPECT_NE(newVertex.find("u_glow = " + glow.attribute + ";"), std::string::npos);
}

TEST(PerDrawUniforms, WhatCannotBeCarriedWhollyStaysAUniformAndTheSourcesAsWritten) {
    struct Case {
        const char* what;
        std::string vertex;
        std::string fragment;
        std::string name;
    };
    const std::string uses = "void main() { gl_FragColor = vec4(u_place, 0.0, 1.0); }\n";
    const Case cases[] = {
        {"not declared", VERTEX, "void main() { gl_FragColor = vec4(1.0); }\n", "u_place"},
        {"not a float or vector", VERTEX, "uniform mat2 u_place;\n" + uses, "u_place"},
        {"declared beside another", VERTEX, "uniform vec2 u_other, u_place;\n" + uses, "u_place"},
        {"declared twice", VERTEX, "uniform vec2 u_place;\nuniform vec2 u_place;\n" + uses, "u_place"},
        {"the vertex shader uses the name", "uniform vec2 u_place;\n" + std::string(VERTEX),
         "uniform vec2 u_place;\n" + uses, "u_place"},
        {"no main in the vertex shader", "attribute vec4 a_position;\n", "uniform vec2 u_place;\n" + uses, "u_place"},
        {"not a name", VERTEX, "uniform vec2 u_place;\n" + uses, "u_place;x"},
    };
    for (const Case& c : cases) {
        PerDrawUniforms carried = PerDrawUniforms::carry(c.vertex, c.fragment, {c.name});
        EXPECT_TRUE(carried.getInputs().empty()) << c.what;
        EXPECT_EQ(carried.getFloatsPerVertex(), 0u) << c.what;
        // The whole text is compared, so a rewrite of just one of the two shaders fails as well.
        EXPECT_EQ(carried.getVertexSource(), c.vertex) << c.what;
        EXPECT_EQ(carried.getFragmentSource(), c.fragment) << c.what;
    }
}

TEST(PerDrawUniforms, AtMostFourAreCarried) {
    std::string fragment;
    std::vector<std::string> names;
    for (int i = 0; i < 6; ++i) {
        names.push_back("u_value" + std::to_string(i));
        fragment += "uniform float " + names.back() + ";\n";
    }
    fragment += "void main() { gl_FragColor = vec4(u_value0); }\n";
    PerDrawUniforms carried = PerDrawUniforms::carry(VERTEX, fragment, names);
    ASSERT_EQ(carried.getInputs().size(), PerDrawUniforms::MOST_INPUTS);
    // Names are taken in the order given until the limit, so u_value0 to u_value3 are carried
    // although main reads just the first, and u_value4 keeps its uniform declaration.
    EXPECT_EQ(carried.getInputs().back().name, "u_value3");
    EXPECT_NE(carried.getFragmentSource().find("uniform float u_value4;"), std::string::npos);
}
