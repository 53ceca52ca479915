// LocationNameText: shows the current restaurant's name, the term of its location's view key, which a remote
// document may have changed since the content was authored.
#pragma once
#include "engine/assets/Asset.h"
#include "framework/behaviours/Behaviours.h"
#include "framework/locations/MultiManagementModule.h"

namespace bw {

class LocalizedText;

class LocationNameText : public UiBehaviour {
 public:
  void Describe(Fields& fields) override {
    fields.Required("_modulesManager", _modulesManager);
    fields.Required("_multiManagementModule", _multiManagementModule);
    fields("_text", _text);
  }

 protected:
  void Start() override;

 private:
  void Refresh();
  AssetRef<ModulesManager> _modulesManager;
  AssetRef<MultiManagementModule> _multiManagementModule;
  Ref<LocalizedText> _text;  // the own object's when left out
  Subscription _loadComplete;
};

}  // namespace bw
