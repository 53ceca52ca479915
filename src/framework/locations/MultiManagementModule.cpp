// Buying and travelling between restaurant locations, and the remote names of the locations.
#include "framework/locations/MultiManagementModule.h"

#include <stdexcept>

#include "engine/core/Log.h"
#include "engine/text/Localization.h"
#include "framework/context/FrameworkContext.h"
#include "framework/persistence/RecordCodec.h"
#include "framework/persistence/SavedTogether.h"

namespace bw {

// Keeps the player's progress along a chain of restaurants and moves them between its scenes. The
// settings hold the authored locations and may rename them from a remote document; the controller
// then takes the saved indices, fits them to that list and answers for buying and travelling. Both
// actions refuse while a scene change runs, alter the index in memory first and save afterwards.
// Fill copies the indices back from the controller into the record.
BW_REGISTER_TYPE(Asset, MultiManagementModule, "MultiManagementModule");
BW_REGISTER_TYPE(Asset, MultiManagementSettings, "MultiManagementSettings");

void MultiManagementLocation::Describe(Fields& fields) {
  fields.Required("_scene", _scene);
  fields("_price", _price);
  fields("_viewKey", _viewKey);
}

std::string MultiManagementLocation::LocalizedName(Engine& engine) const {
  auto* localization = engine.TryService<Localization>();
  return localization ? localization->Translate(_viewKey) : _viewKey;
}

void MultiManagementSettings::Describe(Fields& fields) {
  PersistenceSettings::Describe(fields);
  fields("_locations", _locations);
  fields("_useRemoteConfig", _useRemoteConfig);
  fields("_remoteConfig", _remoteConfig);
  fields.Required("_gameStateModule", _gameStateModule);
  fields("_locationsSetup", _locationsSetup);
}

// A stored document takes precedence, and when it fails the remote one is not tried in the same
// call. The flag is set even with the remote config off, so switching it on after the first call
// changes nothing.
void MultiManagementSettings::Setup(MultiManagementModule& module) {
  if (!_isSetup && _useRemoteConfig) {
    Engine& engine = *module.GetEngine();
    auto& prefs = engine.Service<FrameworkContext>().Prefs();
    // Only a document that applied whole is kept: one that fails would fail again at every start.
    if (prefs.HasKey(kPreferenceKey)) {
      if (!ApplyDocument(prefs.GetString(kPreferenceKey), engine.TryService<Localization>()))
        prefs.DeleteKey(kPreferenceKey);
    } else if (engine.Service<GameStateCounters>().IsFirstTimeOpen() && _remoteConfig) {
      const std::string document = _remoteConfig->GetStringValue(module.Key() + "Settings");
      if (!document.empty() && ApplyDocument(document, engine.TryService<Localization>()))
        prefs.SetString(kPreferenceKey, document);
    }
  }
  _isSetup = true;
}

// Renames entry by entry, checking each just before use. With two locations and three entries, the
// first two are renamed, the third throws and the result is false. A shorter document leaves the
// remaining locations with the keys they had.
bool MultiManagementSettings::ApplyDocument(const std::string& document, const Localization* terms) {
  if (document.empty()) return false;
  MultiManagementConfig config;
  try {
    if (auto error = DecodeJsonRecord(document, config); !error.empty()) throw std::runtime_error(error);
    for (size_t i = 0; i < config.multiManagementLocationsConfig.size(); ++i) {
      if (i >= _locations.size()) throw std::out_of_range("the document names more locations than there are");
      const std::string& key = config.multiManagementLocationsConfig[i].viewKey;
      // A name that is no term would show as its raw key on the travel buttons.
      if (terms && !terms->Has(key)) throw std::invalid_argument("the document names no term \"" + key + "\"");
      _locations[i].SetViewKey(key);
    }
  } catch (const std::exception& e) {
    // What was applied before the failure stays applied.
    Log::Exception("MultiManagementSettings", e);
    return false;
  }
  return true;
}

// Without a controller the record keeps the values it already has.
void MultiManagementSaveData::Fill(MultiManagementModule& module) {
  if (auto* controller = module.Controller()) {
    _lastUnlockedIndex = controller->LastUnlockedIndex();
    _currentLocation = controller->CurrentLocationIndex();
  }
}

// --- controller

int MultiManagementController::Count() const {
  auto* settings = _context ? _context->Settings() : nullptr;
  return settings ? static_cast<int>(settings->Locations().size()) : 0;
}

const MultiManagementLocation* MultiManagementController::Location(int index) const {
  if (index < 0 || index >= Count()) return nullptr;
  return &_context->Settings()->Locations()[static_cast<size_t>(index)];
}

void MultiManagementController::Setup() {
  auto& record = _context->Persistence()->Data();
  // A damaged or older file must not point past the authored locations.
  // Nor may it put the player in a restaurant not bought yet.
  const int last = std::max(0, Count() - 1);
  // The order matters, as the second clamp uses the result of the first. With three locations, a
  // record of 5 bought and current 4 becomes 2 and 2; a record of 1 bought and current 2 becomes 1
  // and 1. An empty list gives 0 and 0, for which Location returns null. The record itself is not
  // rewritten here.
  _lastUnlockedIndex = std::clamp(record._lastUnlockedIndex, 0, last);
  _currentLocationIndex = std::clamp(record._currentLocation, 0, _lastUnlockedIndex);
  if (_lastUnlockedIndex != record._lastUnlockedIndex || _currentLocationIndex != record._currentLocation)
    Log::Warn("MultiManagementController",
              _context->Persistence()->FileName() + ": locations " + std::to_string(record._currentLocation) + " of " +
                  std::to_string(record._lastUnlockedIndex) + " bought do not exist; playing " +
                  std::to_string(_currentLocationIndex) + " of " + std::to_string(_lastUnlockedIndex));
}

// A location without a price cannot be bought, and past the last location there is no next one.
bool MultiManagementController::CanBuyNextLocation() const {
  const auto* next = Location(_lastUnlockedIndex + 1);
  return next && next->Price() && next->Price()->CanPay();
}

bool MultiManagementController::TryBuyNextLocation() {
  if ((*_context->GetEngine()).Service<ScenesManager>().IsChanging()) return false;
  if (!CanBuyNextLocation()) return false;
  const SavedTogether purchase(*_context->GetEngine());
  // Raised before paying, so whatever reacts to the payment already sees the location as owned. It
  // now names the same location that CanBuyNextLocation checked as the last index plus one.
  ++_lastUnlockedIndex;
  Location(_lastUnlockedIndex)->Price()->Pay();
  _context->Persistence()->Save();
  OnBuyNewLocation.Raise(_lastUnlockedIndex);
  return true;
}

// Checks that the location exists and has a scene, but not that it is owned: that is for the
// caller to ensure.
bool MultiManagementController::Travel(int index) {
  const auto* location = Location(index);
  if (!location || !location->Scene()) return false;
  auto& scenes = (*_context->GetEngine()).Service<ScenesManager>();
  if (scenes.IsChanging()) return false;
  const int previous = _currentLocationIndex;
  // Set ahead of the change so that code run by ChangeScene reads the destination; a refused
  // change puts the old index back and saves nothing.
  _currentLocationIndex = index;
  if (!scenes.ChangeScene(location->Scene()->Get())) {
    _currentLocationIndex = previous;
    return false;
  }
  // Written before the next list sets this module up again and reads the file.
  _context->Persistence()->Save();
  return true;
}

bool MultiManagementController::GoToLocation(int index) { return Travel(index); }

bool MultiManagementController::TryGoToNextLocation() {
  // With only the first location owned there is nowhere to go.
  if (_lastUnlockedIndex == 0) return false;
  return Travel(GetNextLocationIndex());
}

// --- module

IPurchasePrice* MultiManagementModule::LocationPrice(int index) const {
  const auto* location = Controller() ? Controller()->Location(index) : nullptr;
  return location ? location->Price() : nullptr;
}

void MultiManagementModule::SetupParts(MultiManagementSettings& settings) {
  // The names are settled before the parts are set up, so the parts start from the final view
  // keys.
  settings.Setup(*this);
  SetupEachPart();
}

}  // namespace bw
