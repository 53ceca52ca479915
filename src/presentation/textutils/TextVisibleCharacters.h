// Text components of the screens: a trailing run of characters that appears one by one (a typing ellipsis), a
// panel that grows with its label, and tapped links opened with the system.
#pragma once
#include "engine/routines/Routine.h"
#include "engine/scene/Engine.h"
#include "engine/text/Text.h"
#include "framework/frameloop/UpdateManager.h"

namespace bw {

class TextVisibleCharacters : public Component {
 public:
  void Describe(Fields& fields) override {
    fields("_hiddenLength", _hiddenLength);
    fields("_period", _period);
  }
  int CurrentHide() const { return _currentHide; }

 protected:
  void OnEnable() override;
  void OnDisable() override { _timer.Stop(); }

 private:
  void ShowCount();
  Text* Label();
  int _hiddenLength = 3;
  float _period = 0.4f;
  Handle<Text> _text;
  RoutineHandle _timer;
  int _currentHide = 0;
};

class TextAutoSizePanel : public Component {
 public:
  void Describe(Fields& fields) override {
    fields.Required("_text", _text);
    fields("_extraSize", _extraSize);
    fields.Action("Refresh", [this] { Refresh(); });
  }
  // The panel's width becomes the label's preferred width plus the extra; its height stays.
  void Refresh();

 private:
  Ref<Text> _text;
  float _extraSize = 100;
};

class LinkOpener;

// How the game reaches the system's link opener; the application adds it with the platform's opener.
class LinkOpenerService : public EngineService {
 public:
  explicit LinkOpenerService(LinkOpener& opener) : _opener(opener) {}
  void Open(const std::string& url);

 private:
  LinkOpener& _opener;
};

class OpenHyperlinks : public Component, public ILateUpdatable {
 public:
  void Describe(Fields& fields) override { fields.Required("_text", _text); }
  std::string Name() const override;
  void OnLateUpdate() override;

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  Ref<Text> _text;
};

}  // namespace bw
