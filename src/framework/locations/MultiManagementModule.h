// Restaurant locations: the index of the last bought and of the current location, buying the next one, and
// travelling between them by changing the scene.
#pragma once
#include <memory>
#include <vector>

#include "framework/gamestate/GameStateModule.h"
#include "framework/modules/FeatureModule.h"
#include "framework/modules/PurchasePrice.h"
#include "framework/persistence/PersistenceManager.h"
#include "framework/remote/RemoteConfig.h"
#include "framework/scenes/ScenesManager.h"

namespace bw {

// Models the restaurants as an ordered list that is bought strictly from front to back, so one
// index is enough to tell which are owned. The settings carry the authored list, the save record
// carries two indices, and the controller works on both through its module. Other systems can
// follow the progress through the module's ILocationsProgress side without knowing the controller.
// Two rings run over the list: one over all locations, for the next to buy or visit, and one over
// the owned ones.
class MultiManagementModule;

// Owns its price through a unique_ptr, so a location cannot be copied.
class MultiManagementLocation : public Describable {
 public:
  void Describe(Fields& fields) override;
  SceneInfoModel* Scene() const { return _scene.Get(); }
  void SetScene(SceneInfoModel* scene) { _scene.Set(scene); }
  // May be null; the pointer stays owned by the location.
  IPurchasePrice* Price() const { return _price.get(); }
  void SetPrice(std::unique_ptr<IPurchasePrice> price) { _price = std::move(price); }
  const std::string& ViewKey() const { return _viewKey; }
  void SetViewKey(std::string key) { _viewKey = std::move(key); }
  // The location's name in the current language.
  std::string LocalizedName(Engine& engine) const;

 private:
  AssetRef<SceneInfoModel> _scene;
  std::unique_ptr<IPurchasePrice> _price;
  std::string _viewKey;
};

// The remote document of the locations: entry i renames location i.
struct MultiManagementLocationConfig : Describable {
  std::string viewKey;
  void Describe(Fields& fields) override { fields("viewKey", viewKey); }
};
struct MultiManagementConfig : Describable {
  std::vector<MultiManagementLocationConfig> multiManagementLocationsConfig;
  void Describe(Fields& fields) override { fields("multiManagementLocationsConfig", multiManagementLocationsConfig); }
};

class MultiManagementSettings : public PersistenceSettings {
 public:
  static constexpr const char* kPreferenceKey = "MultiManagementSettings";
  void Describe(Fields& fields) override;
  // The name ignores the module, so the lists of different scenes share one record and the indices
  // survive travelling.
  std::string GetSaveDataName(const Module&) const override { return "MultiManagement"; }
  std::vector<MultiManagementLocation>& Locations() { return _locations; }
  const std::vector<MultiManagementLocation>& Locations() const { return _locations; }
  bool IsSetup() const { return _isSetup; }
  // Takes effect only before the first Setup, which closes the matter for the run.
  void SetUseRemoteConfig(bool use, RemoteConfig* remote) {
    _useRemoteConfig = use;
    _remoteConfig.Set(remote);
  }
  // Applies the remote names once per run; the document of the very first opening is kept for good when it
  // applied without an error.
  void Setup(MultiManagementModule& module);
  // With the terms given, an entry that names no term fails like any other damage. False when it failed.
  bool ApplyDocument(const std::string& document, const class Localization* terms = nullptr);

 private:
  std::vector<MultiManagementLocation> _locations;
  bool _useRemoteConfig = false;
  AssetRef<RemoteConfig> _remoteConfig;
  AssetRef<GameStateModule> _gameStateModule;
  // Left out of Describe, as it is state of the run and not authored data.
  bool _isSetup = false;
  int32_t _locationsSetup = 0;
};

class MultiManagementSaveData : public ISaveData<MultiManagementModule> {
 public:
  // An index, not a count: the default 0 means that the first location is owned from the start.
  int32_t _lastUnlockedIndex = 0;
  int32_t _currentLocation = 0;
  void Describe(Fields& fields) override {
    fields("_lastUnlockedIndex", _lastUnlockedIndex);
    fields("_currentLocation", _currentLocation);
  }
  void Fill(MultiManagementModule& module) override;
};

using MultiManagementPersistenceManager = PersistenceManager<MultiManagementModule, MultiManagementSaveData>;

class MultiManagementController : public Owner {
 public:
  explicit MultiManagementController(MultiManagementModule& context) : _context(&context) {}
  // Raised with the new index after the purchase has been saved.
  Event<int> OnBuyNewLocation;
  MultiManagementModule* Context() const { return _context.Get(); }
  int LastUnlockedIndex() const { return _lastUnlockedIndex; }
  int CurrentLocationIndex() const { return _currentLocationIndex; }
  // With three locations this turns true at index 2. An empty list also counts as maxed.
  bool Maxed() const { return _lastUnlockedIndex + 1 >= Count(); }
  const MultiManagementLocation* CurrentLocation() const { return Location(_currentLocationIndex); }

  void Setup();
  // Compares only, without checking the range; Location does that.
  bool Owned(int index) const { return _lastUnlockedIndex >= index; }
  bool UnlockedLocation(int index) const { return Owned(index); }
  bool CanBuyNextLocation() const;
  bool TryBuyNextLocation();
  int GetNextLocationIndex() const { return GetNextLocationIndex(_currentLocationIndex); }
  // Wraps over all locations, owned or not: of three, 2 leads to 0 and 1 leads to 2. The empty
  // list is handled apart to avoid a modulo by zero.
  int GetNextLocationIndex(int index) const { return Count() > 0 ? (index + 1) % Count() : 0; }
  // Wraps over the owned ones: with 0 to 2 bought, 2 leads to 0. With one owned it returns the
  // current index, and the divisor is at least 1 because Setup never leaves the last index below
  // 0.
  int GetNextUnlockedLocationIndex() const { return (_currentLocationIndex + 1) % (_lastUnlockedIndex + 1); }
  // From 0 it goes to the last owned location, not to the end of the list. With one owned that is
  // the current location itself.
  int GetPreviousIndex() const {
    return _currentLocationIndex - 1 < 0 ? _lastUnlockedIndex : _currentLocationIndex - 1;
  }
  const MultiManagementLocation* GetPreviousLocation() const { return Location(GetPreviousIndex()); }
  const MultiManagementLocation* GetNextLocation() const { return Location(GetNextLocationIndex()); }
  const MultiManagementLocation* GetNextLocation(int index) const { return Location(GetNextLocationIndex(index)); }
  // Refused while a scene change is under way: a second tap must not travel or save again.
  bool TryGoToNextLocation();
  bool GoToLocation(int index);
  const MultiManagementLocation* Location(int index) const;
  int Count() const;

 private:
  bool Travel(int index);
  Handle<MultiManagementModule> _context;
  // Setup leaves both indices with 0 <= current <= last unlocked, and the index arithmetic above
  // counts on it.
  int _lastUnlockedIndex = 0;
  int _currentLocationIndex = 0;
};

class MultiManagementModule : public FeatureModule<MultiManagementModule, MultiManagementSettings,
                                                   MultiManagementPersistenceManager, MultiManagementController>,
                              public ILocationsProgress {
 public:
  MultiManagementController* Controller() const { return Part<MultiManagementController>(); }

  bool HasLocationsController() const override { return Controller() != nullptr; }
  bool LocationsMaxed() const override { return Controller() && Controller()->Maxed(); }
  // Without a controller this is 0, the same as with only the first location owned;
  // HasLocationsController tells the two apart.
  int LastUnlockedIndex() const override { return Controller() ? Controller()->LastUnlockedIndex() : 0; }
  IPurchasePrice* LocationPrice(int index) const override;
  // Requires a controller, since a reference leaves no way to answer that there is none. Ask
  // HasLocationsController first.
  Event<int>& BuyNewLocationEvent() override { return Controller()->OnBuyNewLocation; }

 protected:
  void SetupParts(MultiManagementSettings& settings) override;
};

}  // namespace bw
