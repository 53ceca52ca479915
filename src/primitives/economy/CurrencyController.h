// One currency's amounts: changes go to the pending value and are committed, and announced, once per late frame.
#pragma once
#include "engine/assets/Asset.h"
#include "engine/core/Event.h"
#include "framework/frameloop/UpdateManager.h"
#include "primitives/economy/CurrencyModel.h"

namespace bw {

class EconomyModule;
struct CurrencyData;

class CurrencyController : public Asset, public ILateUpdatable {
 public:
  ~CurrencyController() override { Dispose(); }
  void Describe(Fields& f) override { f.Required("_model", _model); }
  CurrencyModel* Model() const { return _model.Get(); }
  void SetModel(CurrencyModel* model) { _model.Set(model); }
  const std::string& Key() const;
  std::string Name() const override { return ".CurrencyController." + Key(); }
  EconomyModule* Context() const { return _context.Get(); }

  double Value() const { return _value; }                            // committed: what everybody reads this frame
  double FrameCurrencyValue() const { return _frameCurrencyValue; }  // pending
  // Raised by a commit that changed the value, with new minus old.
  Event<double> OnChange;
  // Raised when a set-up currency joins the frame list again; unlike OnChange it survives Dispose, so that a
  // watcher that outlives one module list (a restaurant's price) can watch again in the next.
  Event<> OnRegister;

  void Setup(EconomyModule& context);
  void Setup(EconomyModule& context, const CurrencyData& data);
  void Init();  // joins the late-frame list once
  // Inside an open SavedTogether, a change makes the economy's save part of it.
  void Add(double value) {
    if (!(value > 0)) return;
    _frameCurrencyValue += value;
    JoinOpenChange();
  }
  void Substract(double value) {
    if (!(value > 0)) return;
    _frameCurrencyValue -= value;
    JoinOpenChange();
  }
  void Set(double value) {
    _frameCurrencyValue = value;
    JoinOpenChange();
  }
  void Sync();
  void SyncSilent() { _value = _frameCurrencyValue; }
  void OnLateUpdate() override { Sync(); }
  void Dispose();
  bool Initialized() const { return _initialized; }

 private:
  void JoinOpenChange();
  AssetRef<CurrencyModel> _model;
  Handle<EconomyModule> _context;
  double _value = 0;
  double _frameCurrencyValue = 0;
  bool _initialized = false;
};

}  // namespace bw
