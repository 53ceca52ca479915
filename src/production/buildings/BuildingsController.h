// The buildings of a restaurant at run time: one controller per authored building, in settings order, their
// upgrade timers ticked every frame on real time, the spending they report, and their saves.
#pragma once
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "framework/frameloop/UpdateManager.h"

namespace bw {

class BuildingController;
class BuildingModel;
class BuildingsModule;
class CurrencyController;
struct BuildingData;

class BuildingsController : public Owner, public IUpdatable {
 public:
  explicit BuildingsController(BuildingsModule& context);
  ~BuildingsController() override;

  // A building purchase paid this amount; the HUD counters follow it.
  Event<CurrencyController&, double> OnSpend;

  BuildingsModule* Module() const { return _context.Get(); }
  const std::vector<BuildingController*>& Buildings() const { return _buildings; }
  std::string Name() const override;

  void Setup();
  void Init();
  void OnUpdate() override;
  void Dispose();
  void SaveBuildings();
  void SaveEconomy();
  void SendSpend(CurrencyController& currency, double amount) { OnSpend.Raise(currency, amount); }
  // The first record with the model's key, or null.
  const BuildingData* GetBuildingSaveData(const BuildingModel& model) const;

 private:
  Handle<BuildingsModule> _context;
  std::vector<BuildingController*> _buildings;
  std::vector<BuildingController*> _updating;
  bool _disposed = false;
};

}  // namespace bw
