// Coins of a burst, and the burst.
#include "presentation/flying/CurrencyExplossionEffect.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Object.h"
#include "engine/tween/Tween.h"
#include "primitives/random/RandomHelper.h"

namespace bw {

// Turns an amount of currency into a burst of flying coins and reports back once for the whole
// burst. Activate takes the coins from the pool one by one and starts Play on each, whose tween
// sequence ends by handing the coin back to the pool. The callbacks of one burst share a small
// record that settles which of them calls onComplete. A pool that uses the restaurant's own coin
// is set up later than others: it waits for the locations, builds its key from the current one and
// only then initializes.
BW_COMPONENT(CurrencyExplossionEffect, "CurrencyExplossionEffect");
BW_COMPONENT(CurrencyExplossionEffectPool, "CurrencyExplossionEffectPool");

namespace {
// The game's one random source, so a seeded run is repeatable.
float Uniform(Engine& engine, float a, float b) { return RandomHelper::Source(engine).Range(a, b); }
}  // namespace

void CurrencyExplossionEffect::Describe(Fields& fields) {
  fields("_startMinScale", _startMinScale);
  fields("_startMaxScale", _startMaxScale);
  fields("_minEndOffset", _minEndOffset);
  fields("_maxEndOffset", _maxEndOffset);
  fields("_minTotalRotation", _minTotalRotation);
  fields("_maxTotalRotation", _maxTotalRotation);
}

// Play shrinks the coin to half its size, so a reused coin needs a fresh scale here or it would
// get smaller with every flight.
void CurrencyExplossionEffect::OnEnable() {
  const float s = Uniform(GetEngine(), _startMinScale, _startMaxScale);
  GetObject().SetLocalScale({s, s});
  if (auto* renderer = GetObject().GetComponent<SpriteRenderer>()) renderer->SetColor(Color{1, 1, 1, 1});
}

void CurrencyExplossionEffect::Play(glm::vec3 destinyLocalPosition, std::function<void()> onComplete) {
  Object& object = GetObject();
  const glm::vec3 local = object.LocalPosition();
  const float startAngle = object.Rotation();
  const float dx = Uniform(GetEngine(), _minEndOffset.x, _maxEndOffset.x);
  const float drop = Uniform(GetEngine(), 0.15f, 0.3f);
  const float jump = Uniform(GetEngine(), _minEndOffset.y, _maxEndOffset.y);
  const float spin = Uniform(GetEngine(), _minTotalRotation, _maxTotalRotation);
  // A wider hop ends higher: with a drop of 0.2, dx = 0 lands 0.2 below the start, while dx = 1 or
  // -1 lands 0.1 above it.
  const glm::vec3 hop{local.x + dx, local.y - drop + std::abs(dx) * 0.3f, object.Position().z};
  auto& tweens = GetEngine().Service<Tweens>();
  auto& sequence = tweens.NewSequence(object);
  // Append opens a new step and Join runs beside it, so the hop takes 0.45 s, the flight 0.6 s and
  // the whole sequence 1.05 s.
  sequence.Append(tweens.Rotate(object, spin, 0.45f, RotateMode::FastBeyond360));
  sequence.Join(tweens.Scale(object, object.LocalScale() * 0.5f, 0.45f).SetEase(Ease::InOutQuad));
  sequence.Join(tweens.LocalJump(object, hop, jump, 1, 0.45f));
  sequence.Append(tweens.Rotate(object, startAngle - 90, 0.6f, RotateMode::FastBeyond360));
  // The two axes ease differently to bend the path: halfway through, x has covered about 3% of its
  // way and y half.
  sequence.Join(tweens.LocalMoveX(object, destinyLocalPosition.x, 0.6f).SetEase(Ease::InQuint));
  sequence.Join(tweens.LocalMoveY(object, destinyLocalPosition.y, 0.6f).SetEase(Ease::InOutQuad));
  sequence.OnComplete(std::move(onComplete));
}

void CurrencyExplossionEffectPool::Describe(Fields& fields) {
  WorldObjectPool::Describe(fields);
  fields("_getFromRestaurantViewKey", _getFromRestaurantViewKey);
  fields("_currencyKey", _currencyKey);
  fields("_multiManagementModule", _multiManagementModule);
  fields.Required("_currencyDestiny", _currencyDestiny);
  fields("_maxObjects", _maxObjects);
}

void CurrencyExplossionEffectPool::Awake() {
  // A restaurant's own coin is known only once the locations are: the pool waits for them instead.
  if (!_getFromRestaurantViewKey) WorldObjectPool::Awake();
}

void CurrencyExplossionEffectPool::Start() {
  MultiManagementModule* module = _multiManagementModule.Get();
  if (!_getFromRestaurantViewKey || !module) return;
  module->WhenInitialized(*this, _locationsInitialized, [this] { SetupCurrencyAndInitialize(); });
}

void CurrencyExplossionEffectPool::OnDestroy() {
  // The subscription's callback captures this, so it is dropped before the pool is torn down.
  _locationsInitialized.Remove();
  WorldObjectPool::OnDestroy();
}

void CurrencyExplossionEffectPool::SetupCurrencyAndInitialize() {
  MultiManagementModule* module = _multiManagementModule.Get();
  MultiManagementController* controller = module ? module->Controller() : nullptr;
  const MultiManagementLocation* location = controller ? controller->CurrentLocation() : nullptr;
  if (!location) return;
  // The key must be set before Initialize. A view key "Cafe" and a currency key "Coin" give
  // "CafeCoinExplossionEffect".
  SetObjectKey(location->ViewKey() + _currencyKey + "ExplossionEffect");
  Initialize();
}

void CurrencyExplossionEffectPool::Activate(double currency, Object* parent, glm::vec3 position,
                                            std::function<void()> onComplete) {
  position.z = 1;
  const glm::vec3 parentWorld = parent ? parent->Position() : glm::vec3(0);
  const glm::vec3 start = position - parentWorld;
  // The cap is applied while the amount is still a double, so a huge one cannot overflow the int.
  // With a maximum of 30, 12 gives 12 coins, 5000 gives 30 and 0.5 gives none.
  const int n = static_cast<int>(std::min<double>(currency, _maxObjects));
  if (n < 1) {
    if (onComplete) onComplete();
    return;
  }
  struct Burst {
    bool failed = false;
    std::function<void()> done;
  };
  // Shared by the callbacks because it must outlive this call: coins land long after Activate has
  // returned.
  auto burst = std::make_shared<Burst>();
  burst->done = std::move(onComplete);
  Handle<Object> parentHandle(parent);
  // Counting down makes k == 1 the last coin asked for, and its landing is what completes the
  // burst.
  for (int k = n; k >= 1 && !burst->failed; --k) {
    PickFromPoolAndSetInWorld(parent, start, false, [this, burst, k, parentHandle](CurrencyExplossionEffect* coin) {
      if (burst->failed) {
        // A coin handed over after the burst has failed is not flown, so the k == 1 landing cannot
        // report a second time.
        if (coin) ReturnToPool(coin);
        return;
      }
      if (!coin) {
        // An empty pool that may not grow still credits the whole amount, at once.
        burst->failed = true;
        if (burst->done) burst->done();
        return;
      }
      const glm::vec3 parentNow = parentHandle ? parentHandle->Position() : glm::vec3(0);
      // Worked out anew for each coin, since the parent may have moved or gone. Without a destiny
      // the coins fly to the world's origin.
      const glm::vec3 target = _currencyDestiny ? _currencyDestiny->Position() - parentNow : -parentNow;
      Handle<CurrencyExplossionEffect> flying(coin);
      coin->Play(target, [this, flying, burst, k] {
        if (flying) ReturnToPool(flying.Get());
        if (k == 1 && burst->done) burst->done();
      });
    });
  }
}

}  // namespace bw
