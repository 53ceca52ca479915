// CurrencyExplossionEffect and its pool: the burst of coins that hop aside and fly to a HUD counter; the
// counter is credited when the last one lands.
#pragma once
#include <functional>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/assets/Asset.h"
#include "framework/behaviours/Behaviours.h"
#include "framework/locations/MultiManagementModule.h"
#include "framework/pools/ObjectPool.h"

namespace bw {

class CurrencyExplossionEffect : public WorldBehaviour {
 public:
  void Describe(Fields& fields) override;
  // Flies to a point in the parent's space and calls back when landed.
  void Play(glm::vec3 destinyLocalPosition, std::function<void()> onComplete);

 protected:
  void OnEnable() override;

 private:
  float _startMinScale = 0.5f, _startMaxScale = 1;
  glm::vec2 _minEndOffset{-1, 0.5f}, _maxEndOffset{1, 1.5f};
  float _minTotalRotation = 90, _maxTotalRotation = 720;
};

class CurrencyExplossionEffectPool : public WorldObjectPool<CurrencyExplossionEffect> {
 public:
  void Describe(Fields& fields) override;
  // Starts one burst of up to _maxObjects coins from a world position; onComplete runs once, when the last coin
  // lands, when the pool first fails to give one, or at once when the amount flies no coin.
  void Activate(double currency, Object* parent, glm::vec3 position, std::function<void()> onComplete);
  void SetDestiny(Object* destiny) { _currencyDestiny.Set(destiny); }
  int MaxObjects() const { return _maxObjects; }
  // A pool that takes its coin from the current restaurant: the location's view key + the currency key names it.
  void SetRestaurantCoin(MultiManagementModule* module, std::string currencyKey) {
    _getFromRestaurantViewKey = true;
    _multiManagementModule.Set(module);
    _currencyKey = std::move(currencyKey);
  }

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  void SetupCurrencyAndInitialize();
  bool _getFromRestaurantViewKey = false;
  AssetRef<MultiManagementModule> _multiManagementModule;
  Subscription _locationsInitialized;
  std::string _currencyKey;
  Ref<Object> _currencyDestiny;
  int _maxObjects = 30;
};

}  // namespace bw
