/*
 * Paints small 16 x 16 pictures whose alpha or brightness makes a step, turns them into normal
 * maps and reads single pixels to see which way the surface leans. Red stores the lean to the
 * right, green the lean upwards and blue the part towards the viewer, with about 128 meaning no
 * lean. A slope therefore shows as a distance from 128, and the sign tells its direction. The last
 * test runs the same conversion through the command line tool and reads its PNG back.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <functional>

#include "TempDir.h"
#include "normalmap/NormalMapMaker.h"

using tools::NormalMapMaker;
using tools::RgbaImage;

namespace {

// A 16 x 16 picture painted pixel by pixel.
RgbaImage picture(const std::function<void(int x, int y, uint8_t* rgba)>& paint) {
    // The painter gets a pointer to the four bytes of the pixel itself, so what it writes goes
    // straight into the picture.
    RgbaImage image(16, 16);
    for (int y = 0; y < 16; ++y) {
        for (int x = 0; x < 16; ++x) paint(x, y, image.pixelAt(x, y));
    }
    return image;
}

void set(uint8_t* p, uint8_t r, uint8_t g, uint8_t b, uint8_t a) {
    p[0] = r;
    p[1] = g;
    p[2] = b;
    p[3] = a;
}

// Runs the tool with its output thrown away and returns the exit code alone.
int run(const std::string& arguments) {
    return WEXITSTATUS(std::system((std::string(MAKE_NORMAL_MAP) + " " + arguments + " > /dev/null 2>&1").c_str()));
}

}  // namespace

TEST(NormalMapMaker, EdgesOfTheHeightFieldTiltTheNormalsAwayFromTheRise) {
    struct Case {
        const char* name;
        NormalMapMaker::HeightSource source;
        std::function<void(int, int, uint8_t*)> paint;
        // The normal at the edge, as stored: above 128 faces right (red) or up (green).
        int redSign;
        int greenSign;
    };
    // A normal leans away from the higher side. With the right half opaque the height rises to the
    // right, so the normal leans left and red falls below 128. In the last case alpha is 255
    // everywhere: the step in brightness must leave the map flat.
    const Case cases[] = {
        {"opaque right half", NormalMapMaker::HeightSource::ALPHA,
         [](int x, int, uint8_t* p) { set(p, 0, 0, 0, x >= 8 ? 255 : 0); }, -1, 0},
        {"opaque bottom half", NormalMapMaker::HeightSource::ALPHA,
         [](int, int y, uint8_t* p) { set(p, 0, 0, 0, y >= 8 ? 255 : 0); }, 0, 1},
        {"bright left half", NormalMapMaker::HeightSource::BRIGHTNESS,
         [](int x, int, uint8_t* p) { x < 8 ? set(p, 255, 255, 255, 255) : set(p, 0, 0, 0, 255); }, 1, 0},
        {"colour alone does not count for alpha", NormalMapMaker::HeightSource::ALPHA,
         [](int x, int, uint8_t* p) { x < 8 ? set(p, 255, 255, 255, 255) : set(p, 0, 0, 0, 255); }, 0, 0},
    };
    for (const Case& c : cases) {
        NormalMapMaker::Options options;
        options.source = c.source;
        options.strength = 2;
        RgbaImage normals = NormalMapMaker::make(picture(c.paint), options);
        ASSERT_EQ(normals.width(), 16) << c.name;
        ASSERT_EQ(normals.height(), 16) << c.name;
        // The first pixel past the step, which lies between 7 and 8. The same pixel serves for
        // steps along either axis.
        const uint8_t* edge = normals.pixelAt(8, 8);
        // Values from 126 to 130 count as level, so rounding around 128 does not look like a lean:
        // 129 gives 0 and 131 gives 1.
        auto sign = [](int stored) { return stored > 130 ? 1 : stored < 126 ? -1 : 0; };
        EXPECT_EQ(sign(edge[0]), c.redSign) << c.name;
        EXPECT_EQ(sign(edge[1]), c.greenSign) << c.name;
        EXPECT_GT(edge[2], 128) << c.name;
        EXPECT_EQ(edge[3], 255) << c.name;
        // Far from the edge the surface is flat and faces the viewer.
        const uint8_t* flat = normals.pixelAt(4, 4);
        EXPECT_NEAR(flat[0], 128, 1) << c.name;
        EXPECT_NEAR(flat[1], 128, 1) << c.name;
        // A normal pointing straight at the viewer has its full length in blue.
        EXPECT_EQ(flat[2], 255) << c.name;
    }
}

TEST(NormalMapMaker, APictureFillingItsFrameGetsARaisedOutline) {
    // Height is the same at every pixel, so a slope can only come from treating the outside of the
    // picture as lower.
    RgbaImage normals = NormalMapMaker::make(picture([](int, int, uint8_t* p) { set(p, 255, 255, 255, 255); }),
                                             NormalMapMaker::Options());
    EXPECT_GT(normals.pixelAt(15, 8)[0], 130);  // the right edge faces right
    EXPECT_LT(normals.pixelAt(0, 8)[0], 126);   // the left edge faces left
    EXPECT_GT(normals.pixelAt(8, 0)[1], 130);   // the top edge faces up
    EXPECT_NEAR(normals.pixelAt(8, 8)[0], 128, 1);
}

TEST(NormalMapMaker, SlopesArePerDesignPointSoEveryResolutionLooksAlike) {
    auto step = [](int x, int, uint8_t* p) { set(p, 0, 0, 0, x >= 8 ? 255 : 0); };
    NormalMapMaker::Options sharp;
    sharp.strength = 1;
    NormalMapMaker::Options scaled = sharp;
    scaled.scale = 2;
    // The same step read as twice as many pixels a point is twice as steep a point.
    EXPECT_LT(NormalMapMaker::make(picture(step), scaled).pixelAt(8, 8)[0],
              NormalMapMaker::make(picture(step), sharp).pixelAt(8, 8)[0]);

    NormalMapMaker::Options soft = sharp;
    soft.blur = 3;
    RgbaImage blurred = NormalMapMaker::make(picture(step), soft);
    // Softening spreads the slope: pixels away from the edge tilt too, the edge itself less.
    EXPECT_LT(blurred.pixelAt(5, 8)[0], 126);
    // Less tilt brings red back up towards 128, so the blurred edge has the greater value.
    EXPECT_GT(blurred.pixelAt(8, 8)[0], NormalMapMaker::make(picture(step), sharp).pixelAt(8, 8)[0]);
}

TEST(NormalMapMaker, TheToolWritesTheMapAndRefusesBadArguments) {
    testsupport::TempDir dir;
    std::string error;
    RgbaImage input = picture([](int x, int, uint8_t* p) { set(p, 0, 0, 0, x >= 8 ? 255 : 0); });
    std::string in = (dir.path() / "in.png").string();
    std::string out = (dir.path() / "in_n.png").string();
    ASSERT_TRUE(input.savePng(in, error)) << error;

    // Gives the four options together with quoted paths.
    EXPECT_EQ(run("--from alpha --strength 2 --blur 1 --scale 2 '" + in + "' '" + out + "'"), 0);
    std::optional<RgbaImage> written = RgbaImage::load(out, error);
    ASSERT_TRUE(written) << error;
    EXPECT_EQ(written->width(), 16);
    // The step in alpha must survive saving, converting and loading: red still leans left at the
    // edge.
    EXPECT_LT(written->pixelAt(8, 8)[0], 126);

    // A wrong source, a negative strength, a zero scale, an unknown option, a lone path and an
    // input that does not exist. Any exit code except 0 will do.
    for (const char* arguments :
         {"--from colour in.png out.png", "--strength -1 in.png out.png", "--scale 0 in.png out.png",
          "--shiny in.png out.png", "in.png", "missing.png out.png"}) {
        EXPECT_NE(run(arguments), 0) << arguments;
    }
}
