// The merge-gift module: settings and the gifts controller; it keeps no save file, so every initialisation starts
// waiting afresh.
#pragma once
#include <memory>

#include "framework/modules/Module.h"
#include "production/gifts/MergeableGeneratorGiftsController.h"
#include "production/gifts/MergeableGeneratorGiftsSettings.h"

namespace bw {

class MergeableGeneratorGiftsModule : public SettingsModule<MergeableGeneratorGiftsSettings> {
 public:
  MergeableGeneratorGiftsModule();
  ~MergeableGeneratorGiftsModule() override;
  MergeableGeneratorGiftsController* GiftsController() const { return _giftsController.get(); }
  void Stop() override;

 protected:
  void RunSetup(Callback callback) override;
  void RunInit(Callback callback) override;

 private:
  std::unique_ptr<MergeableGeneratorGiftsController> _giftsController;
};

}  // namespace bw
