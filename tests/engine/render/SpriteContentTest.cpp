// Sprites named in content through the asset store: templates with images, sprite renderers and particles, entries
// with borders and glyphs, and sprites that arrive after the graphic that asked for them is gone.
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <set>
#include <thread>

#include "RenderFixture.h"
#include "engine/assets/Assets.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SkeletonAnimation.h"
#include "engine/render/SpriteLoader.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Object.h"

using namespace bw;
using namespace bw::test;
using namespace std::chrono_literals;

namespace {

struct SpriteContentTest : RenderFixture {
  std::filesystem::path root = std::filesystem::temp_directory_path() / ("bw-content-" + std::to_string(::getpid()));
  Assets& assets = engine->AddService<Assets>(*engine);

  SpriteContentTest() {
    Write("pictures/Panel.svg", R"(<svg xmlns="http://www.w3.org/2000/svg" width="96" height="64">)"
                                R"(<rect width="96" height="64" rx="16" fill="#fff4dc"/></svg>)");
    Write("pictures/Dot.svg", R"(<svg xmlns="http://www.w3.org/2000/svg" width="16" height="16">)"
                              R"(<circle cx="8" cy="8" r="8" fill="#ffe27a"/></svg>)");
    Write("pictures/sprites.yaml",
          "assets:\n  Panel: {type: Sprite, border: [24, 20, 24, 20]}\n"
          "  Burger_Icon: {type: Sprite, glyph: \"\xF0\x9F\x8D\x94\"}\n");
    Write("ui/Badge.yaml", R"(object:
  name: Badge
  rect: {size: [300, 200]}
  components:
    - type: Image
      sprite: Panel
      imageType: Sliced
      color: "#6fcf3f"
  children:
    - name: Icon
      components:
        - type: SpriteRenderer
          sprite: Burger_Icon
          sortingOrder: 2
    - name: Sparks
      components:
        - type: ParticleSystem
          sprite: Dot
          emissionRate: 0
          bursts: [{time: 0, count: 3}]
    - name: Chef
      components:
        - type: SkeletonAnimation
          animation: wave
          bones:
            - {name: body}
            - {name: arm, parent: body, position: [0.5, 0], sprite: Dot}
          animations:
            wave:
              duration: 1
              timelines:
                - bone: arm
                  property: Rotation
                  keys: [{time: 0, value: [0, 0]}, {time: 1, value: [90, 0]}]
        - type: LineRenderer
          points: [[0, 0], [1, 0]]
          width: 0.05
)");
    engine->Service<SpriteLoader>().Install(assets);
    assets.AddRoot(root);
  }
  ~SpriteContentTest() override {
    engine.reset();
    std::filesystem::remove_all(root);
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) Frame(false);
  }
  void Write(const std::string& relative, const std::string& text) {
    const auto path = root / relative;
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path) << text;
  }
};

}  // namespace

TEST_F(SpriteContentTest, TemplatesNameSpritesWithTheirBordersAndGlyphs) {
  Object* badge = assets.InstantiateNow("Badge", nullptr, &scene);
  ASSERT_NE(badge, nullptr);
  auto* image = badge->GetComponent<Image>();
  ASSERT_TRUE(image && image->GetSprite());
  EXPECT_EQ(image->Type(), ImageType::Sliced);
  EXPECT_EQ(image->GetSprite()->pixelSize, glm::vec2(96, 64));
  EXPECT_EQ(image->GetSprite()->border, glm::vec4(24, 20, 24, 20));
  auto* icon = badge->Find("Icon")->GetComponent<SpriteRenderer>();
  ASSERT_TRUE(icon->GetSprite());
  EXPECT_EQ(icon->GetSprite()->pixelSize, glm::vec2(136, 128));
  EXPECT_EQ(icon->SortingOrder(), 2);
  EXPECT_EQ(assets.LoadNow<Sprite>("Panel"), image->GetSprite());  // one sprite per address
  Frame();
  EXPECT_EQ(badge->Find("Sparks")->GetComponent<ParticleSystem>()->ParticleCount(), 3u);
  auto* chef = badge->Find("Chef")->GetComponent<SkeletonAnimation>();
  EXPECT_EQ(chef->Animation(0), "wave");
  Frames(30);
  EXPECT_NEAR(chef->BoneTransform("arm").Rotation(), 90 * 31 / 60.f, 0.01f);  // 31 frames into the wave
  EXPECT_EQ(badge->Find("Chef")->GetComponent<LineRenderer>()->Points().size(), 2u);
  // The nine-slice panel, the pictogram, the particles and the arm share one atlas page; the line is flat colour.
  std::set<TextureId> used;
  for (auto& batch : renderer.Current().list.Batches()) used.insert(batch.texture);
  EXPECT_EQ(used.size(), 2u);
  EXPECT_EQ(Log::ErrorCount(), 0);
  // The content check reads the entries as data and every picture file as a sprite.
  assets.CheckAll();
  EXPECT_EQ(Log::ErrorCount(), 0);
}

TEST_F(SpriteContentTest, SpriteArrivingAfterItsImageIsGoneIsDropped) {
  Image& kept = Box("Kept", {0, 0}, {1, 1}, {});
  Image& gone = Box("Gone", {0, 0}, {1, 1}, {});
  Image& replaced = Box("Replaced", {0, 0}, {1, 1}, {});
  kept.LoadSprite("Panel", true);
  gone.LoadSprite("Panel");
  replaced.LoadSprite("Panel");
  Sprite* dot = assets.LoadNow<Sprite>("Dot");
  replaced.SetSprite(dot);  // chosen directly while the load is on its way
  // Never inside the request: the hidden image draws nothing this frame, the others draw flat or as chosen.
  EXPECT_EQ(kept.GetSprite(), nullptr);
  engine->Destroy(gone.GetObject());
  Frame();
  Frame();
  EXPECT_EQ(kept.GetSprite(), assets.LoadNow<Sprite>("Panel"));
  EXPECT_EQ(replaced.GetSprite(), dot);
  EXPECT_EQ(renderer.DrawnCount(), 2u);

  kept.LoadSprite("Missing");
  Frame();
  Frame();
  EXPECT_GE(Log::ErrorCount(), 1);  // the load failure is reported; the old sprite stays
  EXPECT_NE(kept.GetSprite(), nullptr);
  Log::ResetErrorCount();
}

TEST_F(SpriteContentTest, APictureLeftForLaterLoadsWhenFirstShownAndIsCheckedWithItsFile) {
  Write("ui/Later.yaml", R"(object:
  name: Later
  rect: {size: [100, 100]}
  children:
    - name: Hidden
      active: false
      components: [{type: Image, sprite: Dot, loadWhenShown: true}]
    - name: Shown
      components: [{type: Image, sprite: Panel, loadWhenShown: true}]
)");
  Write("ui/Misnamed.yaml",
        "object: {name: Misnamed, components: [{type: Image, sprite: Nope, loadWhenShown: true}]}\n");
  assets.Index();
  Object* later = assets.InstantiateNow("Later", nullptr, &scene);
  ASSERT_NE(later, nullptr);
  auto* hidden = later->Find("Hidden")->GetComponent<Image>();
  EXPECT_EQ(hidden->GetSprite(), nullptr);
  EXPECT_NE(later->Find("Shown")->GetComponent<Image>()->GetSprite(), nullptr);
  later->Find("Hidden")->SetActive(true);
  ASSERT_NE(hidden->GetSprite(), nullptr);
  EXPECT_EQ(hidden->GetSprite()->pixelSize, glm::vec2(16, 16));
  EXPECT_EQ(Log::ErrorCount(), 0);
  // A wrong name is still the file's mistake, met when it is read, not when the picture first shows.
  assets.InstantiateNow("Misnamed", nullptr, &scene, false);
  ASSERT_FALSE(assets.ContentErrors().empty());
  EXPECT_NE(assets.ContentErrors().back().find("ui/Misnamed.yaml"), std::string::npos) << assets.ContentErrors().back();
  EXPECT_NE(assets.ContentErrors().back().find("Nope"), std::string::npos) << assets.ContentErrors().back();
  Log::ResetErrorCount();
}

// A request that will show a large kept picture has its rows read on the loader's thread into room taken at once;
// the frame that completes it only settles them, and the room goes back whenever the request ends without them.
TEST_F(SpriteContentTest, ALargeKeptPictureIsReadAheadForItsRequestAndItsRoomGoesBackWithTheRequest) {
  Write("pictures/Big.svg", R"(<svg xmlns="http://www.w3.org/2000/svg" width="300" height="300">)"
                            R"(<rect width="300" height="300" fill="#00ff00"/></svg>)");
  Write("ui/Sheet.yaml", "object: {name: Sheet, rect: {size: [300, 300]}, components: [{type: Image, sprite: Big}]}\n");
  assets.Index();
  auto& loader = engine->Service<SpriteLoader>();
  const auto cache = root / "cache";
  loader.SetCacheFolder(cache);
  loader.Prefetch(assets, {"Big"});
  loader.WaitForPrefetch();
  // The kept rows painted blue: a load that drew the picture again would show green.
  for (const auto& entry : std::filesystem::directory_iterator(cache)) {
    std::fstream f(entry.path(), std::ios::in | std::ios::out | std::ios::binary);
    f.seekp(12);
    const uint32_t blue = 0xffff0000u;
    for (int i = 0; i < 300 * 300; ++i) f.write(reinterpret_cast<const char*>(&blue), 4);
  }
  auto texel = [&](const Sprite& s) {
    const TextureData* t = textures.Get(s.texture);
    const glm::vec2 middle = (s.uv.min + s.uv.max) * 0.5f;
    const auto x = static_cast<size_t>(middle.x * t->width), y = static_cast<size_t>(middle.y * t->height);
    return t->pixels.at(y * t->width + x);
  };
  Object& requester = *scene.CreateObject("Requester");

  // Landing: booked at the request, settled whole by its completion, nothing left over.
  Object* made = nullptr;
  assets.Instantiate(requester, "Sheet", nullptr, [&](Object* o) { made = o; });
  EXPECT_EQ(atlas.BookingCount(), 1u);
  Frame(false);
  ASSERT_NE(made, nullptr);
  const Sprite* shown = made->GetComponent<Image>()->GetSprite();
  ASSERT_NE(shown, nullptr);
  EXPECT_EQ(texel(*shown), 0xffff0000u);
  EXPECT_EQ(atlas.BookingCount(), 0u);
  EXPECT_EQ(loader.ReadingsHeld(), 0u);
  // In memory now, so a second request reads nothing ahead.
  Object* again = nullptr;
  assets.Instantiate(requester, "Sheet", nullptr, [&](Object* o) { again = o; });
  EXPECT_EQ(atlas.BookingCount(), 0u);
  Frame(false);
  ASSERT_NE(again, nullptr);
  engine->DestroyNow(*made);
  engine->DestroyNow(*again);
  Frames(2);
  assets.UnloadUnused();
  Frame(false);

  // A load that never lands (its requester gone, as a popup closed at once, or cancelled) gives the room back.
  {
    Object& closed = *scene.CreateObject("Closed");
    bool landed = false;
    assets.Load<Sprite>(closed, "Big", [&](Sprite*) { landed = true; });
    const AssetRequest cancelled = assets.Instantiate(requester, "Sheet", nullptr, [&](Object*) { landed = true; });
    EXPECT_EQ(loader.ReadingsHeld(), 1u);  // one reading for both
    engine->DestroyNow(closed);
    assets.Cancel(cancelled);
    loader.WaitForPrefetch();
    Frames(2);
    EXPECT_FALSE(landed);
    EXPECT_EQ(atlas.BookingCount(), 0u);
    EXPECT_EQ(loader.ReadingsHeld(), 0u);
  }

  // Cancelled while the thread writes: the room stays booked until the thread is done, then goes back.
  {
    std::unique_lock hold(textures.OtherWriters());  // stops the thread before its first rows
    const AssetRequest request = assets.Instantiate(requester, "Sheet", nullptr, [](Object*) {});
    for (int i = 0; i < 2000 && loader.ReadingsUnderWay() == 0; ++i) std::this_thread::sleep_for(1ms);
    ASSERT_EQ(loader.ReadingsUnderWay(), 1u);
    assets.Cancel(request);
    Frame(false);
    EXPECT_EQ(atlas.BookingCount(), 1u);
    // Meanwhile another picture of that size lands elsewhere on the page.
    Sprite other;
    const std::vector<uint32_t> red(300 * 300, 0xff0000ffu);
    atlas.Place(300, 300, red.data(), other);
    hold.unlock();
    loader.WaitForPrefetch();
    Frame(false);
    EXPECT_EQ(atlas.BookingCount(), 0u);
    EXPECT_EQ(loader.ReadingsHeld(), 0u);
    EXPECT_EQ(texel(other), 0xff0000ffu);
  }
  EXPECT_EQ(Log::ErrorCount(), 0);
}
