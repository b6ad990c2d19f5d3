/*
 * Parses score texts held in strings and checks both the resulting score and the messages written
 * on the way. Correct scores must give no message and exact times in seconds; faulty ones must
 * give a message that names the place and the mistake.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <string>

#include "content/Diagnostics.h"
#include "soundsynth/SoundScore.h"

using soundsynth::SoundScore;

namespace {

// Returns the score and hands the collected messages back through `messages`, replacing what it
// held. The name x.sound is the place that the expected messages begin with.
SoundScore parsed(const std::string& text, std::string& messages) {
    std::ostringstream stream;
    content::Diagnostics diagnostics(stream);
    SoundScore score = SoundScore::parse("x.sound", text, diagnostics);
    messages = stream.str();
    return score;
}

}  // namespace

TEST(SoundScore, NotesFollowOneAnotherInBeatsOfTheTempo) {
    std::string messages;
    const SoundScore score = parsed(
        "# a comment line\n"
        "tempo 120   # half a second a beat\n"
        "peak 0.3\n"
        "voice lead triangle volume 0.4 attack 0.02\n"
        "voice hat noise\n"
        "lead: A4:1 r:0.5 C5+E5+G5:1.5\n"
        "lead: F#5:1\n"
        "hat: x:0.25\n",
        messages);
    EXPECT_EQ(messages, "");
    // The lead voice runs 1 + 0.5 + 1.5 + 1 = 4 beats, which at half a second a beat is 2 seconds.
    // The short hat does not lengthen the sound.
    EXPECT_DOUBLE_EQ(score.seconds, 2.0);
    EXPECT_DOUBLE_EQ(score.peak, 0.3);
    ASSERT_EQ(score.voices.size(), 2u);
    EXPECT_EQ(score.voices[0].wave, soundsynth::Wave::TRIANGLE);
    EXPECT_DOUBLE_EQ(score.voices[0].volume, 0.4);
    EXPECT_DOUBLE_EQ(score.voices[0].attack, 0.02);
    // A rest adds no note and a chord adds one with several frequencies: A4, the chord, F#5 and
    // the hit.
    ASSERT_EQ(score.notes.size(), 4u);
    EXPECT_DOUBLE_EQ(score.notes[0].frequencies[0], 440.0);
    EXPECT_DOUBLE_EQ(score.notes[0].seconds, 0.5);
    // The chord starts after 1 + 0.5 beats, so the rest still moves the time on.
    EXPECT_DOUBLE_EQ(score.notes[1].start, 0.75);
    ASSERT_EQ(score.notes[1].frequencies.size(), 3u);
    EXPECT_NEAR(score.notes[1].frequencies[0], 523.25, 0.01);
    // A second line for the same voice goes on where its first ended, at beat 3.
    EXPECT_DOUBLE_EQ(score.notes[2].start, 1.5);
    EXPECT_NEAR(score.notes[2].frequencies[0], 739.99, 0.01);
    // Voices are numbered from 0 in the order of their declaration, and the hat starts at 0
    // because voices keep separate times.
    EXPECT_EQ(score.notes[3].voice, 1);
    EXPECT_DOUBLE_EQ(score.notes[3].start, 0.0);
}

TEST(SoundScore, AGivenLengthKeepsTheRestAtTheEnd) {
    std::string messages;
    const SoundScore score = parsed("length 3\nvoice v sine\nv: C4:1\n", messages);
    EXPECT_EQ(messages, "");
    // The note fills only the first second at the default tempo, so the length line decides.
    EXPECT_DOUBLE_EQ(score.seconds, 3.0);
}

TEST(SoundScore, MistakesNameTheirLine) {
    struct Case {
        const char* text;
        const char* message;
    };
    // Lines are counted from 1. Mistakes that show only once the whole score is known, such as
    // notes running past the length, name the file without a line.
    const Case cases[] = {
        {"voice v sine\nv: C4:1\nloudness 3\n", "x.sound:3: error: unknown line \"loudness\""},
        {"voice v organ\n", "x.sound:1: error: unknown wave \"organ\""},
        {"voice v sine pitch 3\n", "x.sound:1: error: unknown voice setting \"pitch\""},
        {"voice v sine volume 2\n", "x.sound:1: error: volume must be a number from 0 to 1, not \"2\""},
        {"voice v sine\nvoice v bell\n", "x.sound:2: error: voice \"v\" is declared twice"},
        {"voice v sine\nw: C4:1\n", "x.sound:2: error: notes for \"w\", which no voice line declares"},
        {"voice v sine\nv: C4\n", "x.sound:2: error: \"C4\" needs its length in beats"},
        {"voice v sine\nv: H4:1\n", "x.sound:2: error: \"H4\" is no pitch"},
        {"voice v sine\nv: C9:1\n", "x.sound:2: error: \"C9\" is no pitch"},
        {"voice v sine\nv: C4:1e3\n", "x.sound:2: error: the length of \"C4:1e3\" must be a number"},
        {"voice v sine\nv: x:1\n", "x.sound:2: error: \"x\" is a hit for noise voices"},
        {"voice v sine\nv: C4:1\ntempo 90\n", "x.sound:3: error: tempo must come before the notes"},
        {"tempo 90\ntempo 100\n", "x.sound:2: error: tempo is given twice"},
        {"peak 1.5\n", "x.sound:1: error: peak must be a number from 0.05 to 0.9"},
        {"length 1\nvoice v sine\nv: C4:2\n", "x.sound: error: the notes run to beat 2"},
        {"voice v sine\n", "x.sound: error: the sound has no notes"},
        {"voice v sine\nv: C4:61\n", "x.sound: error: the sound lasts 61"},
    };
    for (const Case& c : cases) {
        std::string messages;
        parsed(c.text, messages);
        // The message is searched for as a part of the output, so wording after the quoted piece
        // may change freely.
        EXPECT_NE(messages.find(c.message), std::string::npos) << c.text << "\ngave: " << messages;
    }
}
