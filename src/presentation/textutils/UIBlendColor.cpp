// The five values are pushed when the component wakes, then each when it changes.
#include "presentation/textutils/UIBlendColor.h"

#include "engine/scene/Engine.h"

namespace bw {

// Keeps a blend colour and four offsets in the component and writes them to the graphic's material
// by property name. Awake pushes all five, and later colour changes go through
// SetBlendColor(Color), which the tweens also call at each step. With no graphic or no material a
// push does nothing, but the component still keeps its value.
BW_COMPONENT(UIBlendColor, "UIBlendColor");
BW_COMPONENT(UINormalBlendColor, "UINormalBlendColor");

void UIBlendColor::Awake() {
  // These calls are virtual, so a subclass can replace how a value is pushed.
  SetBlendColor();
  SetBlendOffsetMinX();
  SetBlendOffsetMaxX();
  SetBlendOffsetMinY();
  SetBlendOffsetMaxY();
}

void UIBlendColor::SetBlendColor(Color color) {
  if (color == _blendColor) return;
  _blendColor = color;
  SetBlendColor();
}

void UIBlendColor::SetBlendColor() {
  if (Material* material = GetMaterial()) material->SetColor("_BlendColor", _blendColor);
}
void UIBlendColor::Push(const char* name, float value) {
  if (Material* material = GetMaterial()) material->SetFloat(name, value);
}
void UIBlendColor::SetBlendOffsetMinX() { Push("_BlendOffsetMinX", _blendOffsetMinX); }
void UIBlendColor::SetBlendOffsetMaxX() { Push("_BlendOffsetMaxX", _blendOffsetMaxX); }
void UIBlendColor::SetBlendOffsetMinY() { Push("_BlendOffsetMinY", _blendOffsetMinY); }
void UIBlendColor::SetBlendOffsetMaxY() { Push("_BlendOffsetMaxY", _blendOffsetMaxY); }

Tween& UIBlendColorExtensions::DOBlendColor(UIBlendColor& blender, Color to, float duration) {
  return blender.GetEngine().Service<Tweens>().To(
      blender, [&blender] { return blender.BlendColor(); }, [&blender](Color c) { blender.SetBlendColor(c); }, to,
      duration);
}

Tween& UIBlendColorExtensions::DOBlendFade(UIBlendColor& blender, float to, float duration) {
  // Copied once at the call: fading {1, 0, 0, 0} to 1 passes through {1, 0, 0, 0.5}, and a red,
  // green or blue set meanwhile is overwritten by the next step.
  const Color start = blender.BlendColor();
  return blender.GetEngine().Service<Tweens>().To(
      blender, [&blender] { return blender.BlendColor().a; },
      [&blender, start](float a) { blender.SetBlendColor(start.WithAlpha(a)); }, to, duration);
}

}  // namespace bw
