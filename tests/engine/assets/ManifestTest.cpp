/*
 * Parses manifest text, writes a manifest back to text and compares version strings. Parsing
 * yields either a manifest or an empty result with a reason in the error string, so tests assert
 * success before they look inside. The refusal cases share one test that looks for an expected
 * fragment of that reason, and the version cases share one that compares in both directions.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "engine/assets/Manifest.h"

using engine::Manifest;

namespace {

// Sixty-four hex digits, the length the reader accepts. They are in lower case because parsing
// lowers them, so this value reads back unchanged.
const std::string HASH = "0123456789abcdef0123456789abcdef0123456789abcdef0123456789abcdef";

// Inserts the text as raw JSON without adding quotes: "7" gives {"version": "1.0.0", "assets":
// {"a.txt": 7}}. The version around it is valid, so a refusal comes from the asset.
std::string withAsset(const std::string& asset) {
    return R"({"version": "1.0.0", "assets": {"a.txt": )" + asset + "}}";
}

}  // namespace

TEST(Manifest, ReadsVersionUrlsAndAssets) {
    std::string error;
    auto manifest = Manifest::parse(R"({
        "version": "1.2.0",
        "packageUrl": "http://example.test/packs/theme02/",
        "remoteManifestUrl": "http://example.test/packs/theme02.manifest",
        "remoteVersionUrl": "http://example.test/packs/theme02.version",
        "assets": {
            "values/enUS.txt": {"sha256": ")" +
                                        HASH + R"(", "size": 12},
            "images.zip": {"sha256": ")" +
                                        std::string(64, 'F') + R"(", "size": 0, "compressed": true}
        }
    })",
                                    error);
    ASSERT_TRUE(manifest) << error;
    EXPECT_TRUE(manifest->isLoaded());
    EXPECT_EQ(manifest->getVersion(), "1.2.0");
    EXPECT_EQ(manifest->getPackageUrl(), "http://example.test/packs/theme02/");
    EXPECT_EQ(manifest->getRemoteManifestUrl(), "http://example.test/packs/theme02.manifest");
    EXPECT_EQ(manifest->getRemoteVersionUrl(), "http://example.test/packs/theme02.version");
    ASSERT_EQ(manifest->getAssets().size(), 2u);
    const auto& values = manifest->getAssets().at("values/enUS.txt");
    EXPECT_EQ(values.sha256, HASH);
    EXPECT_EQ(values.size, 12u);
    // The first asset leaves the flag out, which reads as false rather than as an error.
    EXPECT_FALSE(values.compressed);
    const auto& images = manifest->getAssets().at("images.zip");
    EXPECT_EQ(images.sha256, std::string(64, 'f')) << "hashes compare in lower case";
    EXPECT_TRUE(images.compressed);
}

TEST(Manifest, AVersionFileNeedsOnlyTheVersion) {
    std::string error;
    auto manifest = Manifest::parse(R"({"version": "2"})", error);
    ASSERT_TRUE(manifest) << error;
    EXPECT_EQ(manifest->getVersion(), "2");
    // Missing assets and addresses read as empty, though the same members with a wrong type are
    // refused.
    EXPECT_TRUE(manifest->getAssets().empty());
    EXPECT_TRUE(manifest->getRemoteManifestUrl().empty());
}

TEST(Manifest, DefaultManifestIsNotLoaded) {
    EXPECT_FALSE(Manifest().isLoaded());
}

struct RefusedCase {
    const char* name;
    // Owns its text because many cases are joined at run time; a pointer into such a temporary
    // would dangle.
    std::string json;
    // A fragment the error must contain, not the full message, so the wording around it may
    // change.
    const char* reason;
    // Names the case in test listings.
    friend void PrintTo(const RefusedCase& c, std::ostream* out) { *out << c.name; }
};

class ManifestRefuses : public ::testing::TestWithParam<RefusedCase> {};

TEST_P(ManifestRefuses, DocumentWithAnErrorAndSaysWhy) {
    std::string error;
    EXPECT_FALSE(Manifest::parse(GetParam().json, error));
    EXPECT_NE(error.find(GetParam().reason), std::string::npos) << error;
}

// Each document breaks one rule, so the fragment shows which check answered. Values aren't
// converted: a version of 1 is refused where "1" would pass. The number 1e999 exceeds the range of
// a double and is refused even under a key no other case uses. The 100000 nested brackets must end
// in an error instead of exhausting the stack through recursion.
INSTANTIATE_TEST_SUITE_P(
    Cases, ManifestRefuses,
    ::testing::Values(
        RefusedCase{"NotJson", "{version", "not JSON"}, RefusedCase{"Empty", "", "not JSON"},
        RefusedCase{"Array", R"(["version"])", "not a JSON object"},
        RefusedCase{"NoVersion", R"({"assets": {}})", "\"version\""},
        RefusedCase{"EmptyVersion", R"({"version": ""})", "\"version\""},
        RefusedCase{"NumericVersion", R"({"version": 1})", "\"version\""},
        RefusedCase{"UrlNotText", R"({"version": "1", "packageUrl": 3})", "\"packageUrl\""},
        RefusedCase{"AssetsNotObject", R"({"version": "1", "assets": []})", "\"assets\""},
        RefusedCase{"AssetNotObject", withAsset("7"), "[a.txt] is not an object"},
        RefusedCase{"NoHash", withAsset(R"({"size": 1})"), "\"sha256\""},
        RefusedCase{"ShortHash", withAsset(R"({"sha256": "abc", "size": 1})"), "\"sha256\""},
        RefusedCase{"HashNotHex", withAsset(R"({"sha256": ")" + std::string(64, 'g') + R"(", "size": 1})"),
                    "\"sha256\""},
        RefusedCase{"NoSize", withAsset(R"({"sha256": ")" + HASH + R"("})"), "\"size\""},
        RefusedCase{"NegativeSize", withAsset(R"({"sha256": ")" + HASH + R"(", "size": -1})"), "\"size\""},
        RefusedCase{"FractionalSize", withAsset(R"({"sha256": ")" + HASH + R"(", "size": 1.5})"), "\"size\""},
        RefusedCase{"CompressedNotBool", withAsset(R"({"sha256": ")" + HASH + R"(", "size": 1, "compressed": "yes"})"),
                    "\"compressed\""},
        RefusedCase{"EmptyAssetPath", R"({"version": "1", "assets": {"": {"sha256": ")" + HASH + R"(", "size": 1}}})",
                    "empty path"},
        RefusedCase{"NumberOutOfRange", R"({"version": "1", "x": 1e999})", "out of range"},
        RefusedCase{"NestedTooDeeply", std::string(100000, '[') + std::string(100000, ']'), "nested too deeply"}),
    [](const auto& info) { return std::string(info.param.name); });

// Sets every address and both values of the compressed flag, so a member dropped in writing or
// reading shows up as a difference. The asset path with a space and a slash must survive as a key.
TEST(Manifest, WrittenDocumentReadsBackTheSame) {
    Manifest manifest;
    manifest.setVersion("3.1");
    manifest.setPackageUrl("https://example.test/p/");
    manifest.setRemoteManifestUrl("https://example.test/p.manifest");
    manifest.setRemoteVersionUrl("https://example.test/p.version");
    manifest.setAsset("a b/c.txt", {HASH, 5, false});
    manifest.setAsset("pics.zip", {std::string(64, 'e'), 9, true});

    std::string error;
    auto read = Manifest::parse(manifest.toJson(), error);
    ASSERT_TRUE(read) << error;
    EXPECT_EQ(read->getVersion(), "3.1");
    EXPECT_EQ(read->getPackageUrl(), manifest.getPackageUrl());
    EXPECT_EQ(read->getRemoteManifestUrl(), manifest.getRemoteManifestUrl());
    EXPECT_EQ(read->getRemoteVersionUrl(), manifest.getRemoteVersionUrl());
    EXPECT_EQ(read->getAssets(), manifest.getAssets());
}

struct VersionCase {
    const char* left;
    const char* right;
    // The sign of left against right: -1 when left is older, 0 when equal, 1 when newer.
    int order;
    // Names the case in test listings.
    friend void PrintTo(const VersionCase& c, std::ostream* out) { *out << c.left << " vs " << c.right; }
};

class ManifestVersions : public ::testing::TestWithParam<VersionCase> {};

TEST_P(ManifestVersions, CompareByDottedParts) {
    const auto& param = GetParam();
    // The result is matched exactly, so compareVersions must return -1, 0 or 1 and not just any
    // negative or positive number.
    EXPECT_EQ(Manifest::compareVersions(param.left, param.right), param.order) << param.left << " vs " << param.right;
    // Swapping the sides must flip the sign, which also covers each unequal case as its opposite;
    // 0 stays 0.
    EXPECT_EQ(Manifest::compareVersions(param.right, param.left), -param.order) << "the other way round";
}

// Parts compare as numbers, so 1.9 comes before 1.10 although the text "9" sorts after "10". A
// missing part counts as zero, making 1.0 equal to 1.0.0, and leading zeros don't matter. In the
// beta and rc case the parts "0-beta" and "0-rc" differ in their text. The last pair has 20 and 21
// digits, both beyond a 64-bit integer, so converting parts to one would overflow.
INSTANTIATE_TEST_SUITE_P(Cases, ManifestVersions,
                         ::testing::Values(VersionCase{"1.0.0", "1.0.0", 0}, VersionCase{"0.0.0", "1.0.0", -1},
                                           VersionCase{"1.9", "1.10", -1}, VersionCase{"1.0", "1.0.0", 0},
                                           VersionCase{"1.0.1", "1.0", 1}, VersionCase{"01.2", "1.2", 0},
                                           VersionCase{"1.0-beta", "1.0-rc", -1}, VersionCase{"2", "10", -1},
                                           VersionCase{"99999999999999999999", "100000000000000000000", -1}));
