// DebugConsoleRestaurantVariablesHandler: the console's restaurant commands: reload the current restaurant, list
// the restaurants' looks, and give the current one another's look (swapping the two, in memory only).
#pragma once
#include "engine/assets/Asset.h"
#include "framework/locations/MultiManagementModule.h"
#include "services/console/DebugConsoleVariables.h"

namespace bw {

class DebugConsoleRestaurantVariablesHandler : public DebugConsoleHandler {
 public:
  void Describe(Fields& f) override { f.Required("_multiManagementModule", _multiManagementModule); }
  void ReloadCurrentLocation();
  void PrintAvailableRestaurantViewKeys();
  void SetViewKey(const std::string& value);

 protected:
  void Start() override;

 private:
  MultiManagementLocation* CurrentLocation() const;
  AssetRef<MultiManagementModule> _multiManagementModule;
};

}  // namespace bw
