// Particle emission, simulation and drawing.
#include "engine/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>
#include <glm/common.hpp>
#include <glm/geometric.hpp>

#include "engine/scene/Engine.h"
#include "engine/scene/Object.h"

namespace bw {

// Emits, moves and draws sprite particles as a component. Awake seeds the random numbers, reserves
// room and may start playing. Update puts the bursts in time order and runs Step, which moves the
// living particles before it emits new ones and then refreshes the bounds that DrawBounds reports.
// Draw turns the particles into quads in a mesh shared by the emitters of a thread, so its
// contents matter only within one call.
BW_COMPONENT(ParticleSystem, "ParticleSystem");

void ParticleSystem::Describe(Fields& fields) {
  Graphic::Describe(fields);
  fields("sprite", _sprite);
  fields("duration", _duration);
  fields("loop", _loop);
  fields("playOnAwake", _playOnAwake);
  fields("emissionRate", _rate);
  fields("bursts", _bursts);
  fields("lifetime", _lifetime);
  fields("startSpeed", _speed);
  fields("startSize", _size);
  fields("startColor", _startColor);
  fields("colorBySpeed", _colorBySpeed);
  fields("colorBySpeedRange", _colorBySpeedRange);
  fields("gravity", _gravity);
  fields("sizeOverLife", _sizeOverLife);
  fields("colorOverLifetime", _colorOverLifetime);
  fields("direction", _direction);
  fields("spread", _spread);
  fields("radius", _radius);
  fields("simulationSpace", _space);
  fields("maxParticles", _maxParticles);
  fields("seed", _seed);
  fields("sortingOrder", _sortingOrder);
  fields("sortingLayer", _sortingLayer);
  fields("blend", _blend);
}

namespace {
// One mesh that every emitter's draw fills in turn.
Mesh& DrawMesh() {
  thread_local Mesh mesh;
  return mesh;
}
}  // namespace

void ParticleSystem::Awake() {
  // Equal seeds and equal steps repeat the same particles. Play does not seed again, so a second
  // run continues the sequence.
  _random.seed(static_cast<uint32_t>(_seed));
  // Taken as the emitter is made, not at its first particle, which may come in a frame where nothing else changes.
  Reserve();
  if (_playOnAwake) Play();
}

size_t ParticleSystem::MostAlive() const {
  // Rate times the longest lifetime, plus one, plus every burst: 10 a second living 1 second with
  // a burst of 20 gives 31. The inner max in the clamp below keeps its upper bound from falling
  // under its lower one.
  float most = _rate * std::max(_lifetime.x, _lifetime.y) + 1;
  for (const auto& burst : _bursts) most += static_cast<float>(burst.count);
  return static_cast<size_t>(std::clamp(most, 1.f, static_cast<float>(std::max(_maxParticles, 1))));
}

void ParticleSystem::Reserve() {
  const size_t most = MostAlive();
  _particles.reserve(most);
  Mesh& mesh = DrawMesh();
  // Each particle is one quad, four vertices and six indices. Reserving never shrinks the shared
  // mesh, so it keeps the room of the largest emitter.
  mesh.vertices.reserve(most * 4);
  mesh.indices.reserve(most * 6);
  Mesh::ReserveEmitting(mesh.vertices.capacity());
}

void ParticleSystem::Play() {
  // Playing again while already playing does not restart the cycle; after Stop it begins again at
  // time zero.
  if (_playing) return;
  _playing = true;
  _time = 0;
  _emitDebt = 0;
  _nextBurst = 0;
}

void ParticleSystem::Stop(bool clear) {
  _playing = false;
  if (clear) Clear();
}

float ParticleSystem::Range(glm::vec2 range) {
  return range.x + (range.y - range.x) * std::uniform_real_distribution<float>(0, 1)(_random);
}

void ParticleSystem::Emit(int count) {
  for (int i = 0; i < count; ++i) Spawn();
}

void ParticleSystem::Spawn() {
  // At the limit a new particle is dropped, not postponed.
  if (static_cast<int32_t>(_particles.size()) >= _maxParticles) return;
  // Settings changed since the emitter was made may call for more room.
  if (_particles.size() == _particles.capacity()) Reserve();
  constexpr float kRadians = 3.14159265f / 180;
  // The spread is centred on the direction: 90 with a spread of 30 gives angles from 75 to 105
  // degrees.
  const float angle = (_direction + Range({-_spread / 2, _spread / 2})) * kRadians;
  const glm::vec2 dir{std::cos(angle), std::sin(angle)};
  Particle p;
  // The start point lies along the particle's own direction of travel, so a radius moves births
  // outward within the spread rather than over a full disc.
  p.position = dir * Range({0, _radius});
  p.velocity = dir * Range(_speed);
  if (_space == SimulationSpace::World) {
    // Born where the emitter is now, moving along its current orientation; the emitter's later moves leave it.
    const Affine& world = GetObject().LocalToWorld();
    p.position = world.Apply(p.position);
    p.velocity = world.ApplyVector(p.velocity);
  }
  p.age = 0;
  // The floor keeps the division of age by lifetime in Draw defined.
  p.lifetime = std::max(Range(_lifetime), 1e-3f);
  p.size = Range(_size);
  p.rotation = 0;
  // A gradient start colour follows the emitter's cycle.
  const float cycle = _duration > 0 ? _time / _duration : 0;
  p.color = _startColor.Evaluate(cycle, Range({0, 1}));
  p.random = Range({0, 1});
  _particles.push_back(p);
}

void ParticleSystem::Step(float dt) {
  // Velocity changes before position, so gravity acts within the same step. Particles born later
  // in this call stay at age zero until the next one.
  for (auto& p : _particles) {
    p.age += dt;
    p.velocity += _gravity * dt;
    p.position += p.velocity * dt;
  }
  std::erase_if(_particles, [](const Particle& p) { return p.age >= p.lifetime; });

  if (_playing) {
    _time += dt;
    _emitDebt += _rate * dt;
    // Only whole particles are emitted and the fraction is carried over: 10 a second at steps of
    // 0.016 adds 0.16 each time, so the seventh step reaches 1.12, emits one and keeps 0.12.
    // Dropping the fraction would emit nothing at all at this rate.
    const int whole = static_cast<int>(_emitDebt);
    _emitDebt -= static_cast<float>(whole);
    Emit(whole);
    // _nextBurst remembers how far the cycle has come, so a burst fires once in it. Stopping at
    // the first later burst relies on the order Update sets up.
    for (; _nextBurst < _bursts.size(); ++_nextBurst) {
      if (_bursts[_nextBurst].time > _time) break;
      Emit(_bursts[_nextBurst].count);
    }
    if (_time >= _duration) {
      if (_loop && _duration > 0) {
        // Keeps the overshoot so cycles do not drift: with a duration of 5, time 5.01 becomes
        // 0.01, and a burst at time 0 fires in this same step.
        _time = std::fmod(_time, _duration);
        _nextBurst = 0;
        for (; _nextBurst < _bursts.size() && _bursts[_nextBurst].time <= _time; ++_nextBurst)
          Emit(_bursts[_nextBurst].count);
      } else {
        _playing = false;
      }
    }
  }

  // The old bounds stay in place here, but DrawBounds reports nothing while there are no
  // particles.
  if (_particles.empty()) return;
  const Affine local = _space == SimulationSpace::Local ? GetObject().LocalToWorld() : Affine{};
  const float scale = _space == SimulationSpace::Local ? std::max(local.Scale().x, std::abs(local.Scale().y)) : 1;
  _bounds = {local.Apply(_particles[0].position), local.Apply(_particles[0].position)};
  float biggest = 0;
  for (auto& p : _particles) {
    const glm::vec2 w = local.Apply(p.position);
    _bounds.min = glm::min(_bounds.min, w);
    _bounds.max = glm::max(_bounds.max, w);
    biggest = std::max(biggest, p.size * std::max(_sizeOverLife.x, _sizeOverLife.y));
  }
  // Positions are particle centres, so the box grows by the largest size. A quad reaches only half
  // its size to each side, which leaves a margin.
  _bounds.min -= glm::vec2(biggest * scale);
  _bounds.max += glm::vec2(biggest * scale);
}

void ParticleSystem::Update() {
  // Bursts are sorted once, so each cycle walks them in time order.
  if (!std::is_sorted(_bursts.begin(), _bursts.end(), [](auto& a, auto& b) { return a.time < b.time; }))
    std::stable_sort(_bursts.begin(), _bursts.end(), [](auto& a, auto& b) { return a.time < b.time; });
  Step(GetEngine().GetTime().deltaTime);
}

bool ParticleSystem::DrawBounds(Rect& out) const {
  if (_particles.empty()) return false;
  out = _bounds;
  return true;
}

void ParticleSystem::Draw(DrawContext& context) {
  if (_particles.empty()) return;
  const Sprite* sprite = _sprite.Get();
  const Rect uv = sprite ? sprite->uv : Rect{{0, 0}, {1, 1}};
  const Affine transform = _space == SimulationSpace::Local ? GetObject().LocalToWorld() : Affine{};
  Mesh& mesh = DrawMesh();
  mesh.Clear();
  for (auto& p : _particles) {
    const float t = std::clamp(p.age / p.lifetime, 0.f, 1.f);
    // Half the edge of the quad: size 0.2 with size over life from 1 to 0 gives 0.2 * 0.5 / 2 =
    // 0.05 at mid-life.
    const float half = p.size * (_sizeOverLife.x + (_sizeOverLife.y - _sizeOverLife.x) * t) / 2;
    const float span = _colorBySpeedRange.y - _colorBySpeedRange.x;
    // Speeds 2 to 6 map speed 3 to 0.25. An empty range stays at the start colour, and values
    // outside 0 to 1 are clamped when the colour is evaluated.
    const float speed = span > 0 ? (glm::length(p.velocity) - _colorBySpeedRange.x) / span : 0;
    // Both lookups use the particle's stored random number, so its pick holds steady from frame to
    // frame instead of flickering.
    Color c = p.color * _colorOverLifetime.Evaluate(t, p.random) * _colorBySpeed.Evaluate(speed, p.random) * _color;
    c.a *= context.alpha;
    mesh.Quad({p.position - glm::vec2(half), p.position + glm::vec2(half)}, uv, c);
  }
  // The component's colour and the context's alpha are already in each vertex, so the tint is
  // plain white. Particles simulated in the world already have world positions and take the
  // identity transform.
  mesh.Emit(context.list, transform, sprite ? sprite->texture : 0, _blend, Color{});
}

}  // namespace bw
