// FeatureModule: the one shape of a feature's module. It owns the module's save file manager and its parts (the
// controllers), makes them at set-up, starts them at initialisation and lets them go at stop in one order: a
// pending save is written while the parts it fills from still exist, and only then are the parts disposed.
#pragma once
#include <memory>
#include <tuple>
#include <type_traits>
#include <utility>

#include "framework/modules/Module.h"

namespace bw {

// The save file manager of a module that keeps none.
struct NoSaveFile {};

// TSelf is the module itself; each part is made from it, in the order listed, and is set up, initialised and
// disposed through its own Setup, Init and Dispose where it has them. A part whose Setup takes a callback is
// waited for: the module's set-up ends once every such part has called back.
template <class TSelf, class TSettings, class TPersistence = NoSaveFile, class... TParts>
class FeatureModule : public SettingsModule<TSettings> {
  static constexpr bool kSaves = !std::is_same_v<TPersistence, NoSaveFile>;

 public:
  ~FeatureModule() override { Release(); }

  TPersistence* Persistence() const requires kSaves { return _persistence.get(); }
  template <class TPart>
  TPart* Part() const {
    return std::get<std::unique_ptr<TPart>>(_parts).get();
  }

  std::string SaveFileName() const override {
    if constexpr (kSaves)
      if (auto* settings = this->Settings()) return settings->FileNameOf(*this);
    return {};
  }
  std::unique_ptr<Describable> NewSaveRecord() const override {
    if constexpr (kSaves) return std::make_unique<typename TPersistence::SaveData>();
    return nullptr;
  }

  void Stop() final {
    if constexpr (kSaves)
      if (_persistence) SaveAtStop(*_persistence);
    SettingsModule<TSettings>::Stop();
    Release();
  }

 protected:
  // Whether set-up and initialisation call back a frame later, as most modules do, or in the same frame.
  virtual bool SetupTakesAFrame() const { return true; }
  virtual bool InitTakesAFrame() const { return true; }

  // Makes the parts and sets them up; the save file's manager exists already. Runs only with settings.
  virtual void SetupParts(TSettings&) { SetupEachPart(); }
  virtual void InitParts() { InitEachPart(); }
  // A save the module writes at every stop, before the pending one; by default only a pending save is written.
  virtual void SaveAtStop(std::conditional_t<kSaves, TPersistence, NoSaveFile>&) {}
  virtual void DisposeParts() { DisposeEachPart(); }

  void SetupEachPart() {
    auto& self = static_cast<TSelf&>(*this);
    (MakePart<TParts>(self), ...);
  }
  void InitEachPart() { (InitPart(Part<TParts>()), ...); }
  void DisposeEachPart() { (DisposePart(Part<TParts>()), ...); }

 private:
  void RunSetup(Callback callback) final {
    _setupDone = std::move(callback);
    _pendingSetups = 1;  // the set-up's own share, released below
    if (auto* settings = this->Settings()) {
      if constexpr (kSaves) _persistence = std::make_shared<TPersistence>(static_cast<TSelf&>(*this), *settings);
      _built = true;
      SetupParts(*settings);
    }
    PartSetUp();
  }
  void PartSetUp() {
    if (_pendingSetups <= 0 || --_pendingSetups > 0) return;
    Finish(SetupTakesAFrame(), std::exchange(_setupDone, {}));
  }
  void RunInit(Callback callback) final {
    if (this->Settings()) InitParts();
    Finish(InitTakesAFrame(), std::move(callback));
  }
  void Finish(bool nextFrame, Callback callback) {
    if (nextFrame) {
      this->CallNextFrame(std::move(callback));
    } else {
      callback();
    }
  }
  // The fixed order of every stop and of the destructor.
  void Release() {
    if constexpr (kSaves)
      if (_persistence) _persistence->Dispose();
    if (_built) DisposeParts();
    _built = false;
    _pendingSetups = 0;
    _setupDone = {};
    _parts = {};
    if constexpr (kSaves) _persistence.reset();
  }

  template <class TPart>
  void MakePart(TSelf& self) {
    auto& part = std::get<std::unique_ptr<TPart>>(_parts);
    part = std::make_unique<TPart>(self);
    if constexpr (requires { part->Setup(); }) {
      part->Setup();
    } else if constexpr (requires { part->Setup(Callback{}); }) {
      ++_pendingSetups;
      part->Setup([this, watch = this->Watch()] {
        if (watch.Alive()) PartSetUp();
      });
    }
  }
  template <class TPart>
  static void InitPart(TPart* part) {
    if constexpr (requires { part->Init(); })
      if (part) part->Init();
  }
  template <class TPart>
  static void DisposePart(TPart* part) {
    if constexpr (requires { part->Dispose(); })
      if (part) part->Dispose();
  }

  // Shared, so a save the manager left pending may keep it alive past the stop.
  std::shared_ptr<std::conditional_t<kSaves, TPersistence, NoSaveFile>> _persistence;
  std::tuple<std::unique_ptr<TParts>...> _parts;
  bool _built = false;  // set-up ran with settings, so the parts are to be disposed
  int _pendingSetups = 0;
  Callback _setupDone;
};

}  // namespace bw
