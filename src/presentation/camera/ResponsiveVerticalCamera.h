// ResponsiveVerticalCamera: fits the world camera's orthographic size to the screen's shape, so the visible width
// stays that of the reference resolution on tall phones and wide tablets alike.
#pragma once
#include <glm/vec2.hpp>

#include "engine/assets/Asset.h"
#include "engine/render/Camera.h"
#include "engine/scene/Component.h"

namespace bw {

class ResponsiveVerticalCamera : public Component {
 public:
  void Describe(Fields& fields) override {
    fields("_camera", _camera);
    fields("_defaultResolution", _defaultResolution);
    fields("_defaultOrthographicSize", _defaultOrthographicSize);
  }
  // The size for a screen of this shape (width over height).
  float SizeFor(float pixelWidth, float pixelHeight) const;
  void Set(glm::vec2 defaultResolution, float defaultOrthographicSize) {
    _defaultResolution = defaultResolution;
    _defaultOrthographicSize = defaultOrthographicSize;
    Fit();
  }

 protected:
  void Awake() override;

 private:
  void Fit();
  Ref<Camera> _camera;
  glm::vec2 _defaultResolution{1080, 1920};
  float _defaultOrthographicSize = 10;
};

}  // namespace bw
