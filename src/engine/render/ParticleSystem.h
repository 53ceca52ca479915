// ParticleSystem: emits sprite particles at a rate and in bursts, with lifetime, speed and size ranges, gravity,
// size over life, and three colours (at birth, by speed, over life) each in any of the ParticleColor modes,
// simulated in the world or in the object's own space.
#pragma once
#include <random>
#include <vector>

#include "engine/render/ParticleColor.h"
#include "engine/render/SpriteGraphic.h"

namespace bw {

enum class SimulationSpace { Local, World };
BW_ENUM_NAMES(SimulationSpace, "Local", "World");

struct ParticleBurst : Describable {
  float time = 0;  // seconds into each cycle
  int32_t count = 10;
  void Describe(Fields& fields) override {
    fields("time", time);
    fields("count", count);
  }
};

class ParticleSystem : public Graphic {
 public:
  void Describe(Fields& fields) override;

  void Play();
  // Stops emitting; the living particles fade out as usual unless clear is set.
  void Stop(bool clear = false);
  void Clear() { _particles.clear(); }
  // Emits count particles now, playing or not.
  void Emit(int count);
  bool IsPlaying() const { return _playing; }
  // Playing, or still showing particles.
  bool IsAlive() const { return _playing || !_particles.empty(); }
  size_t ParticleCount() const { return _particles.size(); }

  // Settings for code (content sets the same through Describe).
  void SetSprite(Sprite* sprite) { _sprite.Set(sprite); }
  void SetEmissionRate(float perSecond) { _rate = perSecond; }
  void SetBursts(std::vector<ParticleBurst> bursts) { _bursts = std::move(bursts); }
  void SetLifetime(float min, float max) { _lifetime = {min, max}; }
  void SetStartSpeed(float min, float max) { _speed = {min, max}; }
  void SetStartSize(float min, float max) { _size = {min, max}; }
  void SetStartColor(Color min, Color max) { _startColor = ParticleColor::Between(min, max); }
  void SetGravity(glm::vec2 gravity) { _gravity = gravity; }
  // Multipliers at birth and at death, interpolated over each particle's life.
  void SetSizeOverLife(float start, float end) { _sizeOverLife = {start, end}; }
  void SetColorOverLife(Color start, Color end) {
    _colorOverLifetime = ParticleColor::Along(Gradient::Between(start, end));
  }
  // Each colour's current value, and a new one; a particle already born keeps its start colour.
  const ParticleColor& StartColor() const { return _startColor; }
  void SetStartColor(ParticleColor color) { _startColor = std::move(color); }
  const ParticleColor& ColorBySpeed() const { return _colorBySpeed; }
  void SetColorBySpeed(ParticleColor color) { _colorBySpeed = std::move(color); }
  const ParticleColor& ColorOverLifetime() const { return _colorOverLifetime; }
  void SetColorOverLifetime(ParticleColor color) { _colorOverLifetime = std::move(color); }
  void SetSimulationSpace(SimulationSpace space) { _space = space; }
  void SetDuration(float seconds, bool loop) {
    _duration = seconds;
    _loop = loop;
  }
  // Emission direction (degrees from +x) and the spread around it.
  void SetDirection(float degrees, float spread) {
    _direction = degrees;
    _spread = spread;
  }
  void SetSortingOrder(int order) { _sortingOrder = order; }
  int SortingOrder() const override { return _sortingOrder; }
  void SetSortingLayer(int layer) { _sortingLayer = layer; }
  int SortingLayer() const override { return _sortingLayer; }
  void SetBlend(BlendMode blend) { _blend = blend; }

  void Draw(DrawContext& context) override;
  bool DrawBounds(Rect& out) const override;
  bool HitRect(Rect&) const override { return false; }
  bool TakesRays() const override { return false; }

 protected:
  void Awake() override;
  void Update() override;

 private:
  struct Particle {
    glm::vec2 position, velocity;  // in the simulation space
    float age, lifetime, size, rotation;
    Color color;
    float random;  // picks between two colours or gradients over the particle's life
  };
  float Range(glm::vec2 range);
  void Spawn();
  void Step(float dt);
  // The most particles that can live at once, and room for them taken ahead, so a running emitter never grows.
  size_t MostAlive() const;
  void Reserve();

  AssetRef<Sprite> _sprite;
  float _duration = 5;
  bool _loop = true;
  bool _playOnAwake = true;
  float _rate = 10;
  std::vector<ParticleBurst> _bursts;
  glm::vec2 _lifetime{1, 1}, _speed{1, 1}, _size{0.2f, 0.2f};
  ParticleColor _startColor;
  ParticleColor _colorBySpeed;
  glm::vec2 _colorBySpeedRange{0, 1};  // the speeds that walk the colour by speed from its start to its end
  ParticleColor _colorOverLifetime;
  glm::vec2 _gravity{0, 0};
  glm::vec2 _sizeOverLife{1, 1};
  float _direction = 90, _spread = 30, _radius = 0;
  SimulationSpace _space = SimulationSpace::Local;
  int32_t _maxParticles = 500;
  int32_t _seed = 1;
  int _sortingOrder = 0;
  int _sortingLayer = 0;
  BlendMode _blend = BlendMode::Alpha;

  std::mt19937 _random{1};
  std::vector<Particle> _particles;
  bool _playing = false;
  float _time = 0, _emitDebt = 0;
  size_t _nextBurst = 0;
  Rect _bounds;
};

}  // namespace bw
