/*
 * Loads PNG files from a temporary directory through TextureCache, both directly and
 * asynchronously, and checks identity, ownership and lifetime of the textures. An asynchronous
 * request passes through three steps: waitUntilDecoded blocks until the decoding is done, the
 * first frame notices it, and the second frame runs the completions. The cache, the file
 * utilities, the main-thread queue and the autorelease pool are shared singletons, so the fixture
 * clears up after each test. A raw texture pointer stays valid past a frame only while the cache
 * or the test holds a reference.
 */
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "HeadlessEngine.h"
#include "ImageFiles.h"
#include "LogCapture.h"
#include "MemoryAssetSource.h"
#include "TempDir.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/MainThreadQueue.h"
#include "engine/files/FileUtils.h"
#include "engine/renderer/Texture2D.h"
#include "engine/textures/TextureCache.h"

namespace {

using engine::Texture2D;
using engine::TextureCache;

class TextureCacheTest : public ::testing::Test {
protected:
    TextureCacheTest() { engine::FileUtils::getInstance()->setAssetRootPath(dir.path().string()); }
    // The cache goes first, so its outstanding requests end while the file utilities still exist.
    // The directory is a member and is removed after this body has run.
    ~TextureCacheTest() override {
        TextureCache::destroyInstance();
        engine::AutoreleasePool::getInstance().clear();
        engine::FileUtils::destroyInstance();
    }

    // The colour is written with red in the highest byte and alpha in the lowest, so the default
    // 0xff0000ff is opaque red.
    std::string png(const std::string& name, int width, int height, uint32_t rgba = 0xff0000ff) {
        auto path = (dir.path() / name).string();
        EXPECT_TRUE(testsupport::writePng(path, width, height, testsupport::solidPixels(width, height, rgba)));
        return path;
    }

    // What the director does once a frame: run queued main-thread work, then drain the pool.
    static void frame() {
        engine::MainThreadQueue::getInstance().runPending();
        engine::AutoreleasePool::getInstance().clear();
    }

    testsupport::TempDir dir;
    // Bound once when the fixture is built; a test that destroys the instance must not use this
    // reference afterwards.
    TextureCache& cache = TextureCache::getInstance();
};

struct Completed {
    std::string name;
    Texture2D* texture;
};

}  // namespace

TEST_F(TextureCacheTest, AddImageDecodesOnceAndKeepsTheTexture) {
    auto path = png("red.png", 3, 2, 0x11223344);
    Texture2D* first = cache.addImage(path);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->getPixelsWide(), 3);
    EXPECT_EQ(first->getPixelsHigh(), 2);
    // The first pixel is stored as the bytes 11 22 33 44. Premultiplied red would be 17 * 68 /
    // 255, about 5, so an unchanged 0x11 next to alpha 0x44 shows straight alpha.
    EXPECT_EQ(first->getPixels()[0], 0x11);
    EXPECT_EQ(first->getPixels()[3], 0x44);
    EXPECT_FALSE(first->hasPremultipliedAlpha());

    // The drain takes away the pool's reference, so getting the same texture afterwards depends on
    // the one the cache holds.
    frame();
    EXPECT_EQ(cache.addImage(path), first);
    EXPECT_EQ(cache.getTextureForKey(path), first);
    EXPECT_EQ(cache.getTextureCount(), 1u);
}

TEST_F(TextureCacheTest, UnreadableFilesGiveNoTextureAndOneLogLine) {
    struct Case {
        std::string file;
        std::string content;
        std::string logged;
    };
    const Case cases[] = {
        {"missing.png", "", "cannot find image"},
        {"broken.png", "not a picture", "cannot decode image"},
    };
    for (const auto& c : cases) {
        std::string path = (dir.path() / c.file).string();
        // The missing case has no content, so its file is never created.
        if (!c.content.empty()) dir.write(c.file, c.content);
        testsupport::LogCapture log;
        EXPECT_EQ(cache.addImage(path), nullptr) << c.file;
        ASSERT_EQ(log.lines.size(), 1u) << c.file;
        EXPECT_TRUE(log.contains(c.logged)) << log.lines[0];
        EXPECT_TRUE(log.contains(c.file)) << log.lines[0];
    }
    EXPECT_EQ(cache.getTextureCount(), 0u);
}

TEST_F(TextureCacheTest, AsyncCompletionsArriveInALaterFrameInRequestOrder) {
    auto a = png("a.png", 4, 4);
    // The largest picture is requested first and the smallest last, so delivery in the order in
    // which decodes happen to finish would probably break the expected sequence.
    auto b = png("b.png", 64, 64);
    auto c = png("c.png", 1, 1);
    dir.write("bad.png", "garbage");
    auto bad = (dir.path() / "bad.png").string();
    auto missing = (dir.path() / "missing.png").string();

    std::vector<Completed> completed;
    // The inner lambda copies the name, because the string passed in is gone by the time the
    // completion runs.
    auto record = [&completed](const std::string& name) {
        return [&completed, name](Texture2D* texture) { completed.push_back({name, texture}); };
    };
    testsupport::LogCapture log;
    cache.addImageAsync(b, record("b"));
    cache.addImageAsync(bad, record("bad"));
    cache.addImageAsync(a, record("a"));
    cache.addImageAsync(missing, record("missing"));
    cache.addImageAsync(c, record("c"));
    cache.waitUntilDecoded();
    // Waiting for the decodes does not run callbacks; those need the main-thread queue, which only
    // frame() runs here.
    EXPECT_TRUE(completed.empty());

    frame();
    EXPECT_TRUE(completed.empty()) << "completions must not run in the frame that saw the decode finish";
    frame();

    ASSERT_EQ(completed.size(), 5u);
    const char* order[] = {"b", "bad", "a", "missing", "c"};
    for (std::size_t i = 0; i < 5; ++i) EXPECT_EQ(completed[i].name, order[i]);
    ASSERT_NE(completed[0].texture, nullptr);
    EXPECT_EQ(completed[0].texture->getPixelsWide(), 64);
    EXPECT_EQ(completed[1].texture, nullptr);
    EXPECT_NE(completed[2].texture, nullptr);
    EXPECT_EQ(completed[3].texture, nullptr);
    EXPECT_NE(completed[4].texture, nullptr);
    EXPECT_EQ(cache.getTextureForKey(a), completed[2].texture);
    // Only b, a and c are cached; the two failed requests call back with null and leave no entry
    // behind.
    EXPECT_EQ(cache.getTextureCount(), 3u);
    EXPECT_TRUE(log.contains("bad.png"));
    EXPECT_TRUE(log.contains("missing.png"));
}

TEST_F(TextureCacheTest, PackagedPicturesDecodeLikeFilesOnDisk) {
    auto onDisk = png("packaged.png", 5, 3, 0x10203040);
    // The package holds the exact bytes of the PNG on disk, but under images/, a path that does
    // not exist in the temporary directory, so the load has to go through the package.
    auto package = std::make_shared<testsupport::MemoryAssetSource>(std::map<std::string, std::string>{
        {"images/packaged.png", engine::FileUtils::getInstance()->getStringFromFile(onDisk)}});
    engine::FileUtils::setAssetSource(package);

    Texture2D* loaded = cache.addImage("images/packaged.png");
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(loaded->getPixelsWide(), 5);
    EXPECT_EQ(loaded->getPixels()[0], 0x10);
    // The entry is stored under the prefixed path and not under the name that was requested.
    // Removing it makes the next request read and decode the picture again.
    cache.removeTextureForKey(std::string(engine::FileUtils::PACKAGED_PREFIX) + "images/packaged.png");
    Texture2D* decoded = nullptr;
    cache.addImageAsync("images/packaged.png", [&decoded](Texture2D* texture) { decoded = texture; });
    cache.waitUntilDecoded();
    frame();
    frame();
    ASSERT_NE(decoded, nullptr);
    EXPECT_EQ(decoded->getPixelsHigh(), 3);
    // One read belongs to the direct load and one to the asynchronous load; a cache hit on the
    // second would leave the count at 1.
    EXPECT_EQ(package->reads(), 2);
}

TEST_F(TextureCacheTest, TheSamePathRequestedTwiceGivesOneTexture) {
    auto path = png("twice.png", 2, 2);
    std::vector<Texture2D*> textures;
    cache.addImageAsync(path, [&textures](Texture2D* texture) { textures.push_back(texture); });
    cache.addImageAsync(path, [&textures](Texture2D* texture) { textures.push_back(texture); });
    cache.waitUntilDecoded();
    frame();
    frame();

    ASSERT_EQ(textures.size(), 2u);
    ASSERT_NE(textures[0], nullptr);
    // Two requests for one path get two callbacks but share the texture, so the cache count below
    // is 1.
    EXPECT_EQ(textures[0], textures[1]);
    EXPECT_EQ(cache.getTextureCount(), 1u);

    // An already cached file still completes asynchronously, with the cached texture.
    cache.addImageAsync(path, [&textures](Texture2D* texture) { textures.push_back(texture); });
    EXPECT_EQ(textures.size(), 2u);
    cache.waitUntilDecoded();
    frame();
    frame();
    ASSERT_EQ(textures.size(), 3u);
    EXPECT_EQ(textures[2], textures[0]);
}

TEST_F(TextureCacheTest, ACompletionGetsThePictureEvenWhenTheCachedTextureWasRemovedMeanwhile) {
    auto path = png("reloaded.png", 2, 2);
    struct Case {
        const char* name;
        std::function<void()> remove;
    };
    const Case cases[] = {
        {"removeTextureForKey", [&] { cache.removeTextureForKey(path); }},
        {"removeUnusedTextures", [&] { cache.removeUnusedTextures(); }},
        {"removeAllTextures", [&] { cache.removeAllTextures(); }},
    };
    for (const auto& c : cases) {
        ASSERT_NE(cache.addImage(path), nullptr) << c.name;
        // After the drain the cache is the only owner, which is what lets removeUnusedTextures
        // drop the texture in the second case.
        frame();
        Texture2D* delivered = nullptr;
        int calls = 0;
        cache.addImageAsync(path, [&](Texture2D* texture) {
            delivered = texture;
            ++calls;
        });
        // The removal falls between the request and its completion, so the callback cannot count
        // on the entry that was cached when the request was made.
        c.remove();
        cache.waitUntilDecoded();
        frame();
        frame();
        ASSERT_EQ(calls, 1) << c.name;
        ASSERT_NE(delivered, nullptr) << c.name;
        EXPECT_EQ(delivered->getPixelsWide(), 2) << c.name;
        // One more drain removes any hold the pool still had on the delivered texture, so the
        // lookup below tests the cache's own reference.
        frame();
        EXPECT_EQ(cache.getTextureForKey(path), delivered) << c.name << ": the delivered texture stays cached";
        // The next case must start without a cached entry, or its addImage would not load the file
        // again.
        cache.removeAllTextures();
    }
}

TEST_F(TextureCacheTest, RequestsSharingADecodeAllGetThePictureWhenAnEarlierCallbackRemovesIt) {
    auto path = png("shared.png", 3, 3);
    // Loaded synchronously while the shared decode is in flight, the picture is cached before the completions run.
    for (bool loadedMeanwhile : {false, true}) {
        std::vector<Texture2D*> textures;
        // The first callback removes the entry before the second one runs, so the second has to be
        // given the picture by some other way than a cache lookup.
        cache.addImageAsync(path, [&](Texture2D* texture) {
            textures.push_back(texture);
            cache.removeTextureForKey(path);
        });
        cache.addImageAsync(path, [&](Texture2D* texture) { textures.push_back(texture); });
        if (loadedMeanwhile) {
            ASSERT_NE(cache.addImage(path), nullptr);
        }
        cache.waitUntilDecoded();
        frame();
        frame();
        ASSERT_EQ(textures.size(), 2u) << loadedMeanwhile;
        // The first pointer is only compared with null, because its texture may have been freed by
        // the removal and the drain. The second is still cached and can be read.
        ASSERT_NE(textures[0], nullptr) << loadedMeanwhile;
        ASSERT_NE(textures[1], nullptr) << loadedMeanwhile;
        EXPECT_EQ(textures[1]->getPixelsWide(), 3) << loadedMeanwhile;
        EXPECT_EQ(cache.getTextureForKey(path), textures[1]) << loadedMeanwhile;
        cache.removeAllTextures();
        frame();
    }
}

TEST_F(TextureCacheTest, RemovalDropsOnlyWhatItNames) {
    auto kept = png("kept.png", 1, 1);
    auto unused = png("unused.png", 1, 1);
    auto named = png("named.png", 1, 1);
    Texture2D* keptTexture = cache.addImage(kept);
    // With this extra reference the kept texture has two owners after the frame, the cache and the
    // test, while the unused one has only the cache.
    keptTexture->retain();
    cache.addImage(unused);
    cache.addImage(named);
    frame();

    cache.removeTextureForKey(named);
    EXPECT_EQ(cache.getTextureForKey(named), nullptr);
    EXPECT_EQ(cache.getTextureCount(), 2u);

    cache.removeUnusedTextures();
    EXPECT_EQ(cache.getTextureForKey(unused), nullptr);
    EXPECT_EQ(cache.getTextureForKey(kept), keptTexture);

    cache.removeTexture(keptTexture);
    EXPECT_EQ(cache.getTextureCount(), 0u);
    // The cache has given up its reference and the test's own remains, so the pointer is still
    // valid until the release below.
    EXPECT_EQ(keptTexture->getReferenceCount(), 1u);
    keptTexture->release();

    cache.addImage(unused);
    cache.removeAllTextures();
    EXPECT_EQ(cache.getTextureCount(), 0u);
}

TEST_F(TextureCacheTest, ResidentBytesCountThePixelsOfTheTexturesItHolds) {
    EXPECT_EQ(cache.getResidentBytes(), 0u);
    const auto wide = png("wide.png", 8, 2);
    cache.addImage(wide);
    cache.addImage(png("small.png", 3, 1));
    // Four bytes a pixel: 16 pixels and 3 pixels make 19, or 76 bytes.
    EXPECT_EQ(cache.getResidentBytes(), (8u * 2 + 3) * 4);
    // This is a cache hit, so the same pixels must not be counted twice.
    cache.addImage(wide);
    EXPECT_EQ(cache.getResidentBytes(), (8u * 2 + 3) * 4);
    cache.removeTextureForKey(wide);
    EXPECT_EQ(cache.getResidentBytes(), 3u * 4);
}

TEST_F(TextureCacheTest, ShutdownWithRequestsInFlightJoinsAndDropsTheirCompletions) {
    int calls = 0;
    for (int i = 0; i < 20; ++i) {
        cache.addImageAsync(png("p" + std::to_string(i) + ".png", 32, 32), [&calls](Texture2D*) { ++calls; });
    }
    TextureCache::destroyInstance();
    // These frames would run any completion still waiting in the main-thread queue; a count of
    // zero shows that destroying the cache dropped them.
    frame();
    frame();
    EXPECT_EQ(calls, 0);
}

TEST_F(TextureCacheTest, TheDirectorsFramesDeliverCompletions) {
    testsupport::HeadlessEngine engine;
    engine.start();
    auto path = png("frame.png", 2, 2);
    Texture2D* delivered = nullptr;
    int calls = 0;
    cache.addImageAsync(path, [&](Texture2D* texture) {
        delivered = texture;
        ++calls;
    });
    cache.waitUntilDecoded();
    // The engine's own frames take the place of the frame() helper, so this fails if the director
    // does not run the main-thread queue itself. The delay of one frame is the same.
    engine.frames(1);
    EXPECT_EQ(calls, 0);
    engine.frames(1);
    ASSERT_EQ(calls, 1);
    ASSERT_NE(delivered, nullptr);
    engine.frames(3);
    // The cache keeps the texture past the frame's autorelease drain.
    EXPECT_EQ(cache.getTextureForKey(path), delivered);
    EXPECT_EQ(delivered->getPixelsWide(), 2);
}
